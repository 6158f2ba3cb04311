#pragma once

#include "Base/Controller/ZTViewController.h"

#include <functional>

class ZTButton;
class ZTVerifyCodeForm;

// The older login window's proof of a phone number or e-mail address before
// a cloud registration or a password reset: the code form and a next
// button. When the service accepts the code (for a password reset also when
// it answers that the account exists, 1003 or 1009) the result block gets the
// account text; the login screen then puts the next page in its place.
class ZTVerifyViewController : public ZTViewController
{
    Q_OBJECT
public:
    using Result = std::function<void(const QString &account)>;

    explicit ZTVerifyViewController(QWidget *parent = nullptr);

    static ZTVerifyViewController *createWithTitleKey(const QString &titleKey, bool isChangePassword,
                                                      Result result);
    // Whether a check's answer proves the account, in either use.
    static bool accepts(bool isChangePassword, int code);

    bool isChangePassword() const { return m_isChangePassword; }
    QString titleKey() const { return m_titleKey; }

    void nextButtonClicked();

    ZTVerifyCodeForm *form() const { return m_form; }
    ZTButton *nextButton() const { return m_nextButton; }

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateNextButton();
    void actionFailedWithCode(int code);
    void verifyAccountSuccess(const QString &account);

    QString m_titleKey;
    bool m_isChangePassword = false;
    Result m_result;
    ZTVerifyCodeForm *m_form = nullptr;
    ZTButton *m_nextButton = nullptr;
};
