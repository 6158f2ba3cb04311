#pragma once

#include "Base/Alert/ZTAlertPanel.h"

#include <QColor>
#include <functional>

class ZTAlert;
class ZTButton;
class ZTLabel;

// Yes/no questions and messages over a window. The present... operations
// open a standard sheet (ZTAlert); presentPanel and unableToConnectToServer
// show the overlay form. Handlers hear YES for OK or Retry, NO for Cancel,
// exactly once.
class ZTAskAlert : public ZTAlertPanel
{
    Q_OBJECT
public:
    using Handler = std::function<void(bool)>;

    explicit ZTAskAlert(QWidget *parent = nullptr);

    // Sheets. A null key takes "action_cancel" / "action_ok".
    static ZTAlert *presentToWindow(QWidget *window, const QString &titleKey); // OK only, no handler
    static ZTAlert *presentToWindow(QWidget *window, const QString &titleKey, Handler handler);
    static ZTAlert *presentToWindow(QWidget *window, const QString &titleKey, bool hasCancel, bool hasOK,
                                    Handler handler);
    static ZTAlert *presentToWindow(QWidget *window, const QString &titleKey, const QString &cancelTextKey,
                                    const QString &okTextKey, Handler handler);
    // A ready text, OK only.
    static ZTAlert *presentToWindowWithTitle(QWidget *window, const QString &title, Handler handler = {});
    // An error text with Cancel and Retry: YES for Retry.
    static ZTAlert *presentToWindowWithError(QWidget *window, const QString &error, Handler retry);
    // The sheet builder the operations above call: a title key wins over the ready text.
    static ZTAlert *presentSheet(QWidget *window, const QString &titleKey, const QString &title,
                                 const QString &cancelTextKey, const QString &okTextKey, bool hasCancel, bool hasOK,
                                 Handler handler);

    // The overlay form. Invalid colours: dark grey in light mode, white in dark mode.
    static ZTAskAlert *presentPanel(QWidget *window, const QString &titleKey, const QString &cancelTextKey,
                                    const QString &okTextKey, const QColor &titleColor, const QColor &cancelColor,
                                    const QColor &okColor, bool hasCancel, bool hasOK, Handler handler);
    static ZTAskAlert *presentPanel(QWidget *window, const QString &titleKey, Handler handler)
    {
        return presentPanel(window, titleKey, {}, {}, {}, {}, {}, true, true, std::move(handler));
    }
    // "tips_connect_server_failed" with Cancel and Retry.
    static ZTAskAlert *unableToConnectToServer(QWidget *window, Handler handler);

    ZTLabel *titleLabel() const { return m_titleLabel; }
    ZTButton *cancelButton() const { return m_cancelButton; }
    ZTButton *okButton() const { return m_okButton; }
    bool hasCancel() const { return m_hasCancel; }
    bool hasOK() const { return m_hasOK; }

    void cancelButtonClicked();
    void okButtonClicked();

protected:
    void layoutBox() override;
    void dimmedAreaClicked() override;
    void setUpLocalizableStrings() override;

private:
    void setupSubviews(const QColor &titleColor, const QColor &cancelColor, const QColor &okColor);
    void reply(bool yes);

    QString m_titleKey;
    QString m_cancelTextKey;
    QString m_okTextKey;
    Handler m_handler;
    ZTLabel *m_titleLabel = nullptr;
    ZTButton *m_cancelButton = nullptr;
    ZTButton *m_okButton = nullptr;
    bool m_hasCancel = false;
    bool m_hasOK = false;
    bool m_answered = false;
};
