#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The window-modal sheet that follows a deletion on the servers: "deleting
// n of m", a bar (indeterminate until the first progress) and Cancel. Only
// Cancel (the button, Escape, closing the sheet, or the alert centre's NO) calls the cancel handler;
// ending the sheet when the deletion completes never does.
class MVFaxDeleteProgressSheet : public QDialog
{
    Q_OBJECT
public:
    explicit MVFaxDeleteProgressSheet(QWidget *window, qint64 total, std::function<void()> onCancel);
    ~MVFaxDeleteProgressSheet() override;

    void setProgress(qint64 done, qint64 total);
    // Closes the sheet without cancelling anything.
    void end();
    void cancel();
    // Escape or the window's close button: the deletion stops with the sheet,
    // never runs on unseen.
    void reject() override;

    QString informativeText() const;
    QProgressBar *progressBar() const { return m_progressBar; }
    QPushButton *cancelButton() const { return m_cancelButton; }

private:
    void setCounts(qint64 done, qint64 total);
    // Tells the deletion to stop, once; the sheet stays for its caller to close.
    void stopDeletion();

    QLabel *m_label = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QPushButton *m_cancelButton = nullptr;
    std::function<void()> m_cancel;
    bool m_ended = false;
};
