// The older login window's pushed pages: the verification step, the new
// password, the local registration and the user info form.
#include "ZTAccountMoreFixture.h"

#include "Account/MVLoginViewController.h"
#include "Account/ZTRegisterViewController.h"
#include "Account/ZTResetPasswordViewController.h"
#include "Account/ZTUserInfoViewController.h"
#include "Account/ZTVerifyCodeForm.h"
#include "Account/ZTVerifyViewController.h"
#include "Base/Alert/ZTAlertView.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTButton.h"
#include "Base/ZTLabel.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"

#include <QPushButton>
#include <QLabel>
#include <optional>

namespace {

using ZTOlderAccountPagesTest = ZTAccountMoreFixture;

// Returns the first visible alert overlay anywhere under the page, or nullptr; hidden overlays
// left from earlier messages are passed over.
ZTAlertView *overlayOn(QWidget *page)
{
    const auto overlays = page->findChildren<ZTAlertView *>();
    for (ZTAlertView *overlay : overlays) {
        if (overlay->isVisible())
            return overlay;
    }
    return nullptr;
}

// --- Verification step

struct AcceptCase
{
    // One row: the page's mode, the service's answer code, and whether the step goes on.
    bool isChangePassword;
    int code;
    bool accepted;
};

class ZTVerifyAcceptTest : public ::testing::TestWithParam<AcceptCase>
{
};

TEST_P(ZTVerifyAcceptTest, AnExistingAccountCountsOnlyForAPasswordReset)
{
    // From the cases: 0 passes in both modes; 1003 and 1009 pass only when resetting a password,
    // so an existing account counts there but not for registration; 1004 and 2 fail.
    EXPECT_EQ(ZTVerifyViewController::accepts(GetParam().isChangePassword, GetParam().code), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Codes, ZTVerifyAcceptTest,
                         ::testing::Values(AcceptCase{false, 0, true}, AcceptCase{true, 0, true},
                                           AcceptCase{true, 1003, true}, AcceptCase{true, 1009, true},
                                           AcceptCase{false, 1003, false}, AcceptCase{false, 1009, false},
                                           AcceptCase{true, 1004, false}, AcceptCase{true, 2, false}));

TEST_F(ZTOlderAccountPagesTest, TheVerifyStepAsksWithTheCallingCodeCountsDownAndHandsOnTheAccount)
{
    std::optional<QString> verified;
    // Registration mode; the callback records the account the step hands on.
    auto *page = pushOlder(ZTVerifyViewController::createWithTitleKey(
        QStringLiteral("action_register_cloud_account"), false, [&](const QString &account) { verified = account; }));
    ZTVerifyCodeForm *form = page->form();
    // A hand-driven clock in milliseconds: the countdown advances only when the test moves now and
    // calls timeout().
    qint64 now = 1'700'000'000'000;
    form->setClock([&] { return now; });
    EXPECT_EQ(page->title(), text("action_register_cloud_account"));
    // The form starts on the first calling code in the model's list, and shows the calling-code
    // button for a phone number.
    EXPECT_EQ(form->selectedCountryCode(), ZTCountryCodeModel::countryCodes().value(0));
    EXPECT_TRUE(form->countryCodeButton()->isVisibleTo(form));
    EXPECT_FALSE(page->nextButton()->isEnabled());

    const QString number = QStringLiteral("13800000000");
    typeInto(form->accountTextField()->textField(), number);
    // Return in the account field asks for a code, sending the selected calling code, and starts
    // the countdown.
    QTest::keyClick(form->accountTextField()->textField(), Qt::Key_Return);
    ASSERT_TRUE(ZTWaitUntil([&] { return form->isCountingDown(); }, 15000));
    const auto requests = m_cloud.requests(QStringLiteral("users/getVerificationCode"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.last().formValue(QStringLiteral("countryCode")),
              QString::number(form->selectedCountryCode()->code()));
    // Right after sending, the button reads 60s and is disabled.
    EXPECT_EQ(form->getCodeButton()->title(), QStringLiteral("60s"));
    EXPECT_FALSE(form->getCodeButton()->isEnabled());
    // Return in the account field while counting down asks nothing.
    QTest::keyClick(form->accountTextField()->textField(), Qt::Key_Return);
    drain();
    EXPECT_EQ(m_cloud.requestCount(QStringLiteral("users/getVerificationCode")), 1);

    // Five or seven characters keep next off.
    const QString code = m_cloud.verificationCode(number);
    typeInto(form->codeTextField()->textField(), code.left(5));
    EXPECT_FALSE(page->nextButton()->isEnabled());
    // The field now holds seven characters, the first five plus the last character and a 9;
    // Backspace drops the 9, leaving the whole six-character code.
    typeInto(form->codeTextField()->textField(), code.right(1) + QStringLiteral("9"));
    EXPECT_FALSE(page->nextButton()->isEnabled());
    QTest::keyClick(form->codeTextField()->textField(), Qt::Key_Backspace);
    EXPECT_TRUE(page->nextButton()->isEnabled());

    // At 60 000 ms the button reads 0s yet still counts down; only the tick a second later ends
    // it, re-enables the button and restores the send title.
    now += 60'000;
    form->timeout();
    EXPECT_EQ(form->getCodeButton()->title(), QStringLiteral("0s"));
    now += 1'000;
    form->timeout();
    EXPECT_FALSE(form->isCountingDown());
    EXPECT_TRUE(form->getCodeButton()->isEnabled());
    EXPECT_EQ(form->getCodeButton()->title(), text("text_send_code"));

    // Return in the code field acts as next and hands the typed number to the callback.
    QTest::keyClick(form->codeTextField()->textField(), Qt::Key_Return);
    ASSERT_TRUE(ZTWaitUntil([&] { return verified.has_value(); }, 15000));
    EXPECT_EQ(*verified, number);
}

TEST_F(ZTOlderAccountPagesTest, ChangingTheTypeEmptiesTheFieldsButKeepsTheCountdown)
{
    // Password-change mode with no callback, to look only at the form's fields and countdown.
    auto *page = pushOlder(ZTVerifyViewController::createWithTitleKey(QStringLiteral("text_change_password"), true, {}));
    ZTVerifyCodeForm *form = page->form();
    typeInto(form->accountTextField()->textField(), QStringLiteral("13800000000"));
    form->getCode();
    ASSERT_TRUE(ZTWaitUntil([&] { return form->isCountingDown(); }, 15000));
    typeInto(form->codeTextField()->textField(), QStringLiteral("12"));
    // Switching to e-mail empties both fields and hides the calling-code button but leaves the
    // running countdown and the disabled button.
    form->typeSelector()->setSelectedSegment(1);
    form->typeSelectorValueChanged();
    EXPECT_TRUE(form->accountTextField()->text().isEmpty());
    EXPECT_TRUE(form->codeTextField()->text().isEmpty());
    EXPECT_FALSE(form->countryCodeButton()->isVisibleTo(form));
    EXPECT_EQ(form->accountTextField()->placeholder(), text("text_email"));
    EXPECT_TRUE(form->isCountingDown());
    EXPECT_FALSE(form->getCodeButton()->isEnabled());
    // Leaving the page stops the countdown.
    page->notifyDidDisappear();
    EXPECT_FALSE(form->isCountingDown());
}

TEST_F(ZTOlderAccountPagesTest, TheVerifyStepShowsRefusalsAndKeepsItsFields)
{
    // Code sending fails at the double from here on.
    m_cloud.setCodeSendingFails(true);
    auto *page = pushOlder(ZTVerifyViewController::createWithTitleKey(QStringLiteral("text_change_password"), true, {}));
    ZTVerifyCodeForm *form = page->form();
    typeInto(form->accountTextField()->textField(), QStringLiteral("ann@example.com"));
    form->typeSelector()->setSelectedSegment(1);
    // The type change empties the field: type again.
    form->typeSelectorValueChanged();
    typeInto(form->accountTextField()->textField(), QStringLiteral("ann@example.com"));
    form->getCode();
    EXPECT_TRUE(waitForAlert(text("tips_code_failed_to_sent"))) << qPrintable(topAlert());
    EXPECT_FALSE(form->isCountingDown());
    // The request still goes out, carrying no countryCode because the account is an e-mail
    // address.
    EXPECT_TRUE(m_cloud.requests(QStringLiteral("users/getVerificationCode")).last()
                    .formValue(QStringLiteral("countryCode")).isNull());
    ZTAlertCenter::shared().answerTop(true);

    typeInto(form->codeTextField()->textField(), QStringLiteral("000000"));
    // With no code sent, next turns its button off while it checks, then back on after the
    // please-get-a-code alert; the typed code is kept.
    page->nextButtonClicked();
    EXPECT_FALSE(page->nextButton()->isEnabled());
    EXPECT_TRUE(waitForAlert(text("tips_please_get_verification_code"))) << qPrintable(topAlert());
    EXPECT_TRUE(page->nextButton()->isEnabled());
    EXPECT_EQ(form->code(), QStringLiteral("000000"));
}

// --- New password

TEST_F(ZTOlderAccountPagesTest, TheNewPasswordGoesToTheServiceAndTheResultFollowsTheTick)
{
    m_cloud.addAccount({.number = QStringLiteral("13800000000"), .password = QStringLiteral("old")});
    // verifyAccount leaves a sent and checked code at the double, which the reset needs before it
    // accepts the new password.
    verifyAccount(QStringLiteral("13800000000"));
    std::optional<QString> done;
    auto *page = KKMake<ZTResetPasswordViewController>();
    page->setAccount(QStringLiteral("13800000000"));
    page->setResult([&](const QString &account) { done = account; });
    pushOlder(page);
    EXPECT_EQ(page->title(), text("text_change_password"));
    EXPECT_FALSE(page->OKButton()->isEnabled());
    typeInto(page->enterPwdTextField()->textField(), QStringLiteral("new"));
    typeInto(page->enterPwdAgainTextField()->textField(), QStringLiteral("new"));
    // Return in the repeat field submits; OK stays off until the service answers.
    QTest::keyClick(page->enterPwdAgainTextField()->textField(), Qt::Key_Return);
    EXPECT_FALSE(page->OKButton()->isEnabled());
    ASSERT_TRUE(ZTWaitUntil([&] { return page->OKButton()->isEnabled(); }, 15000));
    EXPECT_EQ(m_cloud.accountWithNumberOrEmail(QStringLiteral("13800000000"))->password, QStringLiteral("new"));
    // The password is already changed, but the result is only reported once the manual alert clock
    // passes 1.6 s.
    EXPECT_FALSE(done);
    ZTAlertClock::advance(1.6);
    drain();
    ASSERT_TRUE(done);
    EXPECT_EQ(*done, QStringLiteral("13800000000"));
}

TEST_F(ZTOlderAccountPagesTest, ARefusedNewPasswordShowsOnTheOverlayAndThePageStays)
{
    auto *page = KKMake<ZTResetPasswordViewController>();
    page->setAccount(QStringLiteral("nobody@example.com"));
    bool done = false;
    page->setResult([&](const QString &) { done = true; });
    pushOlder(page);
    typeInto(page->enterPwdTextField()->textField(), QStringLiteral("a"));
    typeInto(page->enterPwdAgainTextField()->textField(), QStringLiteral("A"));
    // "a" against "A" differs only in case and is refused locally, with no request sent.
    page->OKButtonClicked();
    EXPECT_EQ(topAlert(), text("tips_twice_password_incorrect"));
    EXPECT_EQ(m_cloud.requestCount(QStringLiteral("users/resetPassword")), 0);
    ZTAlertCenter::shared().answerTop(true);

    page->enterPwdAgainTextField()->setText(QStringLiteral("a"));
    page->OKButtonClicked();
    // Once the passwords match the request goes out; the address was never verified, and the
    // refusal shows on an overlay inside the page.
    ASSERT_TRUE(ZTWaitUntil([&] { return page->OKButton()->isEnabled(); }, 15000));
    ZTAlertView *overlay = overlayOn(page);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->findChildren<QLabel *>().size() > 0);
    bool shown = false;
    for (QLabel *label : overlay->findChildren<QLabel *>())
        shown = shown || label->text() == text("tips_please_get_verification_code");
    EXPECT_TRUE(shown);
    ZTAlertClock::advance(1.6);
    drain();
    // After the overlay's time passes the result is still unreported and the page stays on the
    // host.
    EXPECT_FALSE(done);
    EXPECT_TRUE(isOnOlderHost(page));
}

// --- Local registration

TEST_F(ZTOlderAccountPagesTest, ALocalAccountIsStoredAnnouncedAndThePageLeaves)
{
    ZTUserModelPtr announced;
    QObject context;
    ZTObject::observeNotification(&context, kZTUserDidCreateNotification, [&](const ZTNotification &n) {
        announced = n.object.value<ZTUserModelPtr>();
    });
    auto *page = pushOlder(KKMake<ZTRegisterViewController>());
    // The guard goes null if the page is destroyed, so the last check covers the page either being
    // removed or being deleted.
    QPointer<ZTRegisterViewController> guard(page);
    EXPECT_EQ(page->title(), text("action_create_local_account"));
    typeInto(page->accountNameTextField()->textField(), QStringLiteral("Front Desk"));
    typeInto(page->enterPwdTextField()->textField(), QStringLiteral("pw"));
    // Tab from the repetition goes back to the name.
    typeInto(page->enterPwdAgainTextField()->textField(), QStringLiteral("pw"));
    QTest::keyClick(page->enterPwdAgainTextField()->textField(), Qt::Key_Tab);
    EXPECT_EQ(page->window()->focusWidget(), page->accountNameTextField()->textField());
    // Return in the name field submits the whole form, not only from the last field.
    QTest::keyClick(page->accountNameTextField()->textField(), Qt::Key_Return);
    drain();
    ASSERT_NE(announced, nullptr);
    EXPECT_EQ(announced->name(), QStringLiteral("Front Desk"));
    EXPECT_GT(announced->DBID(), 0);
    // A new local account is stored with remember off, and it is the first entry the database
    // returns.
    EXPECT_FALSE(announced->isRememberPassword());
    EXPECT_EQ(m_db.dao().userList().value(0), announced);
    EXPECT_FALSE(guard && isOnOlderHost(guard));
}

TEST_F(ZTOlderAccountPagesTest, ATakenNameOrDifferentPasswordsAreRefused)
{
    // A stored "front desk" makes "Front Desk" a taken name once case is ignored.
    localAccount(QStringLiteral("front desk"), QStringLiteral("x"));
    auto *page = pushOlder(KKMake<ZTRegisterViewController>());
    typeInto(page->accountNameTextField()->textField(), QStringLiteral("Front Desk"));
    typeInto(page->enterPwdTextField()->textField(), QStringLiteral("pw"));
    typeInto(page->enterPwdAgainTextField()->textField(), QStringLiteral("PW"));
    // Different passwords are caught first, as an alert; only after they match does the name check
    // run and show its overlay.
    page->OKButtonClicked();
    EXPECT_EQ(topAlert(), text("tips_twice_password_incorrect"));
    ZTAlertCenter::shared().answerTop(true);
    page->enterPwdAgainTextField()->setText(QStringLiteral("pw"));
    page->OKButtonClicked();
    ZTAlertView *overlay = overlayOn(page);
    ASSERT_NE(overlay, nullptr);
    ZTAlertClock::advance(1.6);
    drain();
    EXPECT_TRUE(isOnOlderHost(page));
    EXPECT_EQ(page->accountNameTextField()->text(), QStringLiteral("Front Desk"));
    // After the overlay's time passes, the page, its typed name and the single stored account all
    // remain.
    EXPECT_EQ(m_db.dao().userList().size(), 1);
}

TEST_F(ZTOlderAccountPagesTest, AStoreThatCannotTakeTheAccountIsNotCalledATakenName)
{
    auto *page = pushOlder(KKMake<ZTRegisterViewController>());
    typeInto(page->accountNameTextField()->textField(), QStringLiteral("Front Desk"));
    typeInto(page->enterPwdTextField()->textField(), QStringLiteral("pw"));
    typeInto(page->enterPwdAgainTextField()->textField(), QStringLiteral("pw"));
    m_db.dao().close(); // every statement fails from here on
    page->OKButtonClicked();
    ZTAlertView *overlay = overlayOn(page);
    ASSERT_NE(overlay, nullptr);
    // The overlay says the account was not stored, a different message from a taken name.
    EXPECT_EQ(overlay->titleLabel()->text(), text("tips_account_not_stored"));
    ZTAlertClock::advance(1.6);
    drain();
    EXPECT_TRUE(isOnOlderHost(page));
}

// --- User info form

TEST_F(ZTOlderAccountPagesTest, TheUserInfoFormCompletesUnderThePhoneNumberAndCanBeRetried)
{
    auto user = std::make_shared<ZTUserModel>();
    // The user has both a phone number and an e-mail; the completion request is sent under the
    // phone number.
    user->setPhoneNumber(QStringLiteral("13800000000"));
    user->setEmail(QStringLiteral("ann@example.com"));
    QList<ZTUserModelPtr> results;
    auto *form = pushOlder(
        ZTUserInfoViewController::createWithUser(user, [&](const ZTUserModelPtr &done) { results << done; }));
    EXPECT_EQ(form->title(), text("text_complete_info"));
    EXPECT_EQ(form->window()->focusWidget(), form->nicknameTextField()->textField());
    typeInto(form->enterPwdTextField()->textField(), QStringLiteral("pw"));
    typeInto(form->enterPwdAgainTextField()->textField(), QStringLiteral("pw"));
    // No nickname: OK stays off and Return does nothing.
    EXPECT_FALSE(form->OKButton()->isEnabled());
    QTest::keyClick(form->enterPwdAgainTextField()->textField(), Qt::Key_Return);
    drain();
    EXPECT_EQ(m_cloud.requestCount(QStringLiteral("users/completeUserInfo")), 0);

    typeInto(form->nicknameTextField()->textField(), QStringLiteral("Ann"));
    form->OKButtonClicked();
    // Before verification the service refuses, shown as the alert for error 1001, and no result is
    // reported.
    ASSERT_TRUE(ZTWaitUntil([&] { return form->OKButton()->isEnabled(); }, 15000));
    EXPECT_EQ(topAlert(), ZTUserModel::errorString(1001));
    ZTAlertCenter::shared().answerTop(true);
    EXPECT_TRUE(results.isEmpty());

    verifyAccount(QStringLiteral("13800000000"));
    // After verifying the number OK succeeds, and the same model comes back as a cloud account
    // named Ann with a database row.
    form->OKButtonClicked();
    ASSERT_TRUE(ZTWaitUntil([&] { return !results.isEmpty(); }, 15000));
    EXPECT_EQ(results.first(), user);
    EXPECT_EQ(user->type(), quint64(ZTUserModel::TypeCloud));
    EXPECT_EQ(user->name(), QStringLiteral("Ann"));
    EXPECT_GT(user->DBID(), 0);
    EXPECT_EQ(ZTCloudServiceDouble::accountText(m_cloud.requests(QStringLiteral("users/completeUserInfo")).last()),
              QStringLiteral("13800000000"));
    // The form stays: its caller removes it.
    EXPECT_TRUE(isOnOlderHost(form));
}

TEST_F(ZTOlderAccountPagesTest, TheUserInfoFormRefusesDifferentPasswords)
{
    auto user = std::make_shared<ZTUserModel>();
    user->setEmail(QStringLiteral("ann@example.com"));
    auto *form = pushOlder(ZTUserInfoViewController::createWithUser(user, {}));
    typeInto(form->nicknameTextField()->textField(), QStringLiteral("Ann"));
    typeInto(form->enterPwdTextField()->textField(), QStringLiteral("secret"));
    // "secret" against "secreT" differs only in case, and the form refuses it before any request.
    typeInto(form->enterPwdAgainTextField()->textField(), QStringLiteral("secreT"));
    form->OKButtonClicked();
    EXPECT_EQ(topAlert(), text("tips_twice_password_incorrect"));
    EXPECT_EQ(m_cloud.requestCount(QStringLiteral("users/completeUserInfo")), 0);
}

TEST_F(ZTOlderAccountPagesTest, TheUserInfoFormKeepsANameTypedBeforeItAppears)
{
    auto user = std::make_shared<ZTUserModel>();
    user->setEmail(QStringLiteral("ann@example.com"));
    auto *form = ZTUserInfoViewController::createWithUser(user, {});
    // A name set before the page is pushed must survive its appearing.
    form->nicknameTextField()->setText(QStringLiteral("Ann"));
    pushOlder(form);
    form->notifyDidAppear();
    EXPECT_EQ(form->nicknameTextField()->text(), QStringLiteral("Ann"));

    // An empty field takes the account's own name.
    user->setName(QStringLiteral("Ann Lindqvist"));
    form->nicknameTextField()->setText(QString());
    // On a later appearance an empty field is filled from the user's own name.
    form->notifyDidAppear();
    EXPECT_EQ(form->nicknameTextField()->text(), QStringLiteral("Ann Lindqvist"));
}

} // namespace
