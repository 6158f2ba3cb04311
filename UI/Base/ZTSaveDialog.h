#pragma once

#include <QFileDialog>
#include <QStringList>

// The save sheet's dialog: the name it accepts is the name written. A name
// without one of the allowed extensions gets the first one before the
// dialog accepts, and a file of that final name is replaced only after the
// user says so, in a question of the alert service (never Qt's own blocking
// box, which would ask about the typed name, not the final one).
class ZTSaveDialog : public QFileDialog
{
public:
    ZTSaveDialog(QWidget *parent, const QStringList &allowedTypes);

    // The path a click on Save would write now.
    QString finalPath() const;

    void accept() override;

private:
    QStringList m_allowedTypes;
    bool m_asking = false;
};
