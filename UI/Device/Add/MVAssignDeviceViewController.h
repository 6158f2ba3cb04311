#pragma once

#include "Base/Controller/MVBaseViewController.h"

class MVConfirmButton;
class MVPasswordTextField;
class MVTextField;

// The assign page of the add-device window: a server ID or address, the
// account and the password; Verify tests them by logging in and, on
// success, stores the server, shows the success notice and hides the window.
// A failure shows the failure text in a sheet; the fields keep their texts.
class MVAssignDeviceViewController : public MVBaseViewController
{
    Q_OBJECT
public:
    explicit MVAssignDeviceViewController(QWidget *parent = nullptr);

    static constexpr int kContainerWidth = 230;
    static constexpr int kContainerHeight = 189;

    // The text handed to the device manager: a server ID is upper-cased; an
    // address (it holds "." or ":") goes as typed, so host names and IPv6
    // zone names keep their case.
    static QString infoFromText(const QString &text);

    void confirmButtonClick();
    void verifyingInfo(const QString &info, const QString &account, const QString &passwordDigest);
    void updateConfirmButton();

    MVTextField *idTextField() const { return m_idTextField; }
    MVTextField *accountTextField() const { return m_accountTextField; }
    MVPasswordTextField *passwordTextField() const { return m_passwordTextField; }
    MVConfirmButton *confirmButton() const { return m_confirmButton; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void didBuild() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_containerView = nullptr;
    MVTextField *m_idTextField = nullptr;
    MVTextField *m_accountTextField = nullptr;
    MVPasswordTextField *m_passwordTextField = nullptr;
    MVConfirmButton *m_confirmButton = nullptr;
};
