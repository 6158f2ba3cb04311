#pragma once

#include <QMessageBox>
#include <QPointer>
#include <functional>

// The standard message box of the older screens as a window-modal sheet,
// opened with open(): its texts are localisation keys, relocalised on a
// language change; its handler hears YES for OK (or Retry) and NO for
// everything else, once.
class ZTAlert : public QMessageBox
{
    Q_OBJECT
public:
    using Handler = std::function<void(bool)>;

    explicit ZTAlert(QWidget *parent = nullptr);
    ~ZTAlert() override;

    // Adds the OK (first, default) and Cancel buttons as asked; a nil key
    // takes "action_ok" / "action_cancel".
    void configure(const QString &titleKey, const QString &title, const QString &cancelTextKey,
                   const QString &okTextKey, bool hasCancel, bool hasOK, Handler handler);
    // Shows the sheet on `window` and registers it with the alert centre.
    void beginSheet(QWidget *window);
    // Makes Cancel the default button, for a question whose OK cannot be
    // undone: Enter (or a hasty click on the focused button) keeps things.
    void setCancelAsDefault();

    void setUpLocalizableStrings();

    QString titleKey() const { return m_titleKey; }
    QAbstractButton *okButton() const { return m_okButton; }
    QAbstractButton *cancelButton() const { return m_cancelButton; }
    // Replies as the button would.
    void answer(bool yes);

private:
    void finishWith(bool yes);

    QString m_titleKey;
    QString m_cancelTextKey;
    QString m_okTextKey;
    Handler m_handler;
    QPointer<QAbstractButton> m_okButton;
    QPointer<QAbstractButton> m_cancelButton;
    bool m_answered = false;
};
