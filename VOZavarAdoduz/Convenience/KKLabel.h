#pragma once

#include <QLabel>

// A one-line label that truncates its tail with an ellipsis when it is given
// less room than its text needs, and so never holds a layout wider than the
// room there is (a plain QLabel asks for its whole text as its minimum).
class KKLabel : public QLabel
{
    Q_OBJECT
public:
    explicit KKLabel(QWidget *parent = nullptr);
    explicit KKLabel(const QString &text, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    // What is drawn for the current width.
    QString displayedText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
