#pragma once

#include "Base/Alert/ZTAlertPanel.h"

#include <functional>

class ZTTextField;
class ZTButton;
class ZTLabel;

// One line of text asked over a window: a title, a plain or secure field and
// Cancel / OK. The handler hears (OK pressed, text) and answers whether the
// panel may close; a refusal shakes it. Return in the field is OK.
class ZTEditTextPanel : public ZTAlertPanel
{
    Q_OBJECT
public:
    using Handler = std::function<bool(bool ok, const QString &text)>;

    explicit ZTEditTextPanel(QWidget *parent = nullptr);

    static ZTEditTextPanel *showAtWindow(QWidget *window, const QString &titleKey, const QString &text,
                                         bool isSecure, Handler handler);
    static ZTEditTextPanel *showAtWindow(QWidget *window, const QString &titleKey, const QString &text,
                                         Handler handler)
    {
        return showAtWindow(window, titleKey, text, false, std::move(handler));
    }

    // The box height for a measured title height (0 for none).
    static int boxHeight(int titleHeight) { return 38 + (titleHeight + 20) + 20 + 40; }

    bool isSecure() const { return m_isSecure; }
    // The field in use: a ZTSecureTextField for secure entry, else a ZTTextField.
    ZTTextField *editTextField() const { return m_field; }
    ZTLabel *titleLabel() const { return m_titleLabel; }
    ZTButton *cancelButton() const { return m_cancelButton; }
    ZTButton *okButton() const { return m_okButton; }
    void setOkKey(const QString &key);
    void setCancelKey(const QString &key);

    void okButtonClicked();
    void cancelButtonClicked();

protected:
    void layoutBox() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;

private:
    void setupSubviews();
    void finish(bool ok);
    void styleForMode(bool dark);

    bool m_isSecure = false;
    Handler m_handler;
    QString m_titleKey;
    QString m_okKey = QStringLiteral("action_ok");
    QString m_cancelKey = QStringLiteral("action_cancel");
    ZTLabel *m_titleLabel = nullptr;
    ZTTextField *m_field = nullptr;
    ZTButton *m_cancelButton = nullptr;
    ZTButton *m_okButton = nullptr;
    bool m_closed = false;
};
