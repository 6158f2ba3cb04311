#pragma once

#include "Account/MVNamePasswordFields.h"
#include "Base/Controller/MVBaseViewController.h"
#include "TextField/KKTextFieldDelegate.h"

#include <functional>
#include <memory>

class MVConfirmButton;
class MVTextField;
class ZTUserModel;
using ZTUserModelPtr = std::shared_ptr<ZTUserModel>;

// The last step that makes a cloud account: a name and a password typed
// twice, sent to the cloud service, which completes the account; the account
// is then stored here as a cloud account. Type 0 completes a new account for
// the phone number or e-mail address just verified (a new account object at
// every try); type 1 turns the given local account into a cloud account,
// keeping its row. On success a tick shows for a moment, the completion gets
// the stored account and the page pops itself. Nobody is logged in by it.
class MVUserInfoViewController : public MVBaseViewController, public KKTextFieldDelegate
{
    Q_OBJECT
public:
    using Completion = std::function<void(const ZTUserModelPtr &user)>;
    enum Type : unsigned { TypeNewAccount = 0, TypeUpgrade = 1 };

    MVUserInfoViewController(unsigned type, const ZTUserModelPtr &user, const QString &account, Completion completion,
                             QWidget *parent = nullptr);

    // A page completing a new account for a verified phone number or e-mail address.
    static MVUserInfoViewController *initWithAccount(const QString &account, Completion completion);
    // A page turning a local account into a cloud account.
    // `account`: the address just verified, the one the cloud account gets.
    static MVUserInfoViewController *initWithUpgradeUser(const ZTUserModelPtr &user, const QString &account,
                                                         Completion completion);

    static constexpr int kFieldWidth = 230;
    static constexpr int kFieldHeight = 36;

    bool hasNavigationBar() const override { return true; }
    unsigned type() const { return m_type; }
    ZTUserModelPtr user() const { return m_user; }
    QString account() const { return m_account; }
    // The account text sent to the service: the phone number when there is one.
    static QString accountOf(const ZTUserModel &user);

    void confirmButtonClick();
    // Also enables or disables typing in the three fields.
    void setUserInteractionEnabled(bool enabled);

    MVTextField *nameTextField() const { return m_fields->nameTextField(); }
    MVTextField *passwordTextField() const { return m_fields->passwordTextField(); }
    MVTextField *confirmPasswordTextField() const { return m_fields->confirmPasswordTextField(); }
    MVConfirmButton *confirmButton() const { return m_confirmButton; }

    void textFieldTextDidChange(KKTextField *textField) override;
    bool textFieldShouldReturn(KKTextField *textField) override;

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void didBuild() override;
    void viewDidAppear() override;
    void resizeEvent(QResizeEvent *event) override;
    void navigationBarDidLoad() override;

private:
    void registerDidFinish(int result);

    unsigned m_type = TypeNewAccount;
    ZTUserModelPtr m_user;
    QString m_account;
    Completion m_completion;
    MVNamePasswordFields *m_fields = nullptr;
    MVConfirmButton *m_confirmButton = nullptr;
};
