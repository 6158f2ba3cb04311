/*
 * Exercises the verification page, which collects a phone number or email, asks the cloud-service
 * double for a code, and checks that code before passing the account on through a completion
 * callback. open builds a fresh page of the given type, pins both code fields to a test clock, and
 * records whatever the callback reports. requestCode and waitForVerification wrap the two network
 * round trips in waits. Tests drive the page with typed keys, clicks or direct handler calls, then
 * read visibility, button state, alerts and the requests the double recorded.
 */
#include "ZTAccountScreensFixture.h"

#include "Account/MVVerificationViewController.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/TextField/MVNumberTextField.h"
#include "Base/TextField/MVNumberTextFieldControl.h"
#include "Base/TextField/MVSMSCodeTextField.h"
#include "HUD/KKProgressHUD.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"

#include <QPointer>
#include <QPushButton>
#include <optional>

namespace {

// What the completion callback delivered: the kind number it passed and the account text.
struct Completed
{
    unsigned kind;
    QString account;
};

// Owns at most one page at a time, through a guarded pointer that turns null if the page is
// deleted elsewhere.
class MVVerificationViewControllerTest : public ZTAccountScreensFixture
{
protected:
    // Deletes any page still open; deleting a null pointer does nothing, so tests that never
    // opened a page are fine.
    void TearDown() override
    {
        delete m_page.data();
        ZTAccountScreensFixture::TearDown();
    }

    // Replaces any earlier page, so a test may call open several times in a row. The window must
    // be active for key clicks to reach its fields. Pinning the clocks makes the countdown depend
    // only on now, which the tests advance by hand.
    MVVerificationViewController *open(unsigned type)
    {
        delete m_page.data();
        m_page = KKMake<MVVerificationViewController>(type, [this](unsigned kind, const QString &account) {
            completed = Completed{kind, account};
        });
        m_page->resize(450, 400);
        m_page->show();
        m_page->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_page));
        m_page->smsCodeTextField()->setClock([this] { return now; });
        m_page->emailCodeTextField()->setClock([this] { return now; });
        drain();
        return m_page;
    }

    // Waits until either the countdown starts (the request succeeded) or an alert appears (it
    // failed). Either way, exactly one more code request must have reached the double.
    void requestCode(MVSMSCodeTextField *field)
    {
        const int before = m_cloud.requestCount(QStringLiteral("users/getVerificationCode"));
        QTest::mouseClick(field->sendButton(), Qt::LeftButton);
        ASSERT_TRUE(ZTWaitUntil([&] { return field->isCountingDown() || ZTAlertCenter::shared().top(); }, 15000));
        EXPECT_EQ(m_cloud.requestCount(QStringLiteral("users/getVerificationCode")), before + 1);
    }

    // Verification is over once the confirm button leaves its loading state, whatever the answer
    // was.
    bool waitForVerification(MVVerificationViewController *page)
    {
        return ZTWaitUntil([page] { return !page->confirmButton()->isLoading(); }, 15000);
    }

    QPointer<MVVerificationViewController> m_page;
    // Stays empty until the page calls back, so a test can tell "never called" apart from any
    // reported value.
    std::optional<Completed> completed;
    // Fixed starting time for both code fields' clocks. Tests add milliseconds to it and then call
    // countDown themselves.
    qint64 now = 1'700'000'000'000;
};

// Type 0 opens on the phone tab with nothing to send or confirm, and the first country code in the
// list is preselected. Types 0 and 1 have their own titles, and type 5 has none.
TEST_F(MVVerificationViewControllerTest, StartsOnThePhoneTabWithEverythingOff)
{
    MVVerificationViewController *page = open(0);
    EXPECT_TRUE(page->phoneContainerView()->isVisible());
    EXPECT_FALSE(page->emailContainerView()->isVisible());
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    EXPECT_FALSE(page->smsCodeTextField()->isEnabledSendButton());
    EXPECT_EQ(page->phoneTextField()->countryCode(), ZTCountryCodeModel::countryCodes().value(0));
    EXPECT_EQ(page->title(), text("action_register_cloud_account"));
    EXPECT_EQ(open(1)->title(), text("text_change_password"));
    EXPECT_TRUE(open(5)->title().isEmpty());
}

// Picks the row with calling code 86 in the selector popover, sends an SMS code, then switches to
// email and sends again by pressing Return. The phone request carries countryCode 86; the email
// request has no countryCode field at all.
TEST_F(MVVerificationViewControllerTest, ThePhoneRequestCarriesTheCallingCodeTheEmailRequestNone)
{
    MVVerificationViewController *page = open(0);
    const QList<ZTCountryCodeModelPtr> codes = ZTCountryCodeModel::countryCodes();
    qint64 china = -1;
    // Finds the row index of calling code 86, leaving -1 if the list lacks it.
    for (qint64 row = 0; row < codes.size(); ++row) {
        if (codes.at(row)->code() == 86)
            china = row;
    }
    ASSERT_GE(china, 0);
    // The calling code is chosen in the popover at the field's code button.
    QTest::mouseClick(page->phoneTextField()->countryCodeButton(), Qt::LeftButton);
    ASSERT_NE(page->countryCodeSelector(), nullptr);
    EXPECT_EQ(page->countryCodeSelector()->selectedIndex(), 0);
    page->countryCodeSelector()->chooseRow(china);
    EXPECT_EQ(page->phoneTextField()->countryCode()->code(), 86);
    typeInto(page->phoneTextField()->textField(), QStringLiteral("13800000000"));
    ASSERT_TRUE(page->smsCodeTextField()->isEnabledSendButton());
    requestCode(page->smsCodeTextField());
    auto requests = m_cloud.requests(QStringLiteral("users/getVerificationCode"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.last().formValue(QStringLiteral("countryCode")), QStringLiteral("86"));
    EXPECT_EQ(ZTCloudServiceDouble::accountText(requests.last()), QStringLiteral("13800000000"));

    // Selects the email segment and then runs the click handler, as a user's click would.
    page->segmentedControl()->setSelectedSegment(1);
    page->segmentedControlClick();
    typeInto(page->emailTextField()->textField(), QStringLiteral("ann@example.com"));
    // Return in the email field sends the code without any click on the send button.
    QTest::keyClick(page->emailTextField()->textField(), Qt::Key_Return);
    ASSERT_TRUE(ZTWaitUntil([page] { return page->emailCodeTextField()->isCountingDown(); }, 15000));
    requests = m_cloud.requests(QStringLiteral("users/getVerificationCode"));
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests.last().formValue(QStringLiteral("countryCode")).isNull());
    EXPECT_EQ(ZTCloudServiceDouble::accountText(requests.last()), QStringLiteral("ann@example.com"));
}

// With the clock pinned, the button text depends only on now. It reads 60s at the start and 1s
// after 59 000 ms. After 61 000 ms in total the countdown has ended and the send text is back.
TEST_F(MVVerificationViewControllerTest, TheResendCountdownRunsFrom60sTo1sOnTheTestClock)
{
    MVVerificationViewController *page = open(0);
    MVSMSCodeTextField *code = page->smsCodeTextField();
    typeInto(page->phoneTextField()->textField(), QStringLiteral("13800000000"));
    requestCode(code);
    ASSERT_TRUE(code->isCountingDown());
    EXPECT_EQ(code->sendButton()->text(), QStringLiteral("60s"));
    EXPECT_FALSE(code->isEnabledSendButton());
    // A successful request moves focus into the code field.
    EXPECT_TRUE(code->textField()->hasFocus());

    now += 59'000;
    code->countDown();
    EXPECT_EQ(code->sendButton()->text(), QStringLiteral("1s"));
    // Emptying the phone field meanwhile: the button stays off after the end.
    page->phoneTextField()->setText(QString());
    // Runs the change handler by hand after the programmatic setText, as typing would have done.
    page->textFieldTextDidChange(page->phoneTextField());
    now += 2'000;
    code->countDown();
    EXPECT_FALSE(code->isCountingDown());
    EXPECT_EQ(code->sendButton()->text(), text("text_send_code"));
    // Send stays off at the end because the phone field is now empty. One typed digit turns it
    // back on.
    EXPECT_FALSE(code->isEnabledSendButton());
    typeInto(page->phoneTextField()->textField(), QStringLiteral("1"));
    EXPECT_TRUE(code->isEnabledSendButton());
}

// The double is told to fail code sending. The page shows the failure alert, starts no countdown,
// keeps send enabled for a retry, and has no progress HUD left once events are drained.
TEST_F(MVVerificationViewControllerTest, AFailedRequestShowsTheMessageAndStartsNoCountdown)
{
    m_cloud.setCodeSendingFails(true);
    MVVerificationViewController *page = open(0);
    typeInto(page->phoneTextField()->textField(), QStringLiteral("13800000000"));
    requestCode(page->smsCodeTextField());
    EXPECT_EQ(topAlert(), text("tips_code_failed_to_sent"));
    EXPECT_FALSE(page->smsCodeTextField()->isCountingDown());
    EXPECT_TRUE(page->smsCodeTextField()->isEnabledSendButton());
    drain();
    EXPECT_EQ(KKProgressHUD::HUDForView(page), nullptr);
}

// Code fields hold at most six characters, whether typed one key at a time or pasted at once. The
// paste goes through insert and then the change handler, called by hand.
TEST_F(MVVerificationViewControllerTest, ASeventhCodeCharacterIsCut)
{
    MVVerificationViewController *page = open(0);
    typeInto(page->smsCodeTextField()->textField(), QStringLiteral("1234567"));
    EXPECT_EQ(page->smsCodeTextField()->text(), QStringLiteral("123456"));
    page->emailCodeTextField()->textField()->setFocus();
    page->emailCodeTextField()->textField()->insert(QStringLiteral("abcdefgh")); // a paste
    page->textFieldTextDidChange(page->emailCodeTextField());
    EXPECT_EQ(page->emailCodeTextField()->text(), QStringLiteral("abcdef"));
    // Six code characters without an account: nothing to confirm.
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    // Return in a code field with no account entered sends no verify request.
    QTest::keyClick(page->smsCodeTextField()->textField(), Qt::Key_Return);
    EXPECT_EQ(m_cloud.requestCount(QStringLiteral("users/verifyCode")), 0);
}

// The confirm button follows the visible tab. The filled phone pair enables it, the empty email
// tab disables it, and switching back restores it without retyping.
TEST_F(MVVerificationViewControllerTest, EachTabKeepsItsOwnPairAndButtonState)
{
    MVVerificationViewController *page = open(0);
    typeInto(page->phoneTextField()->textField(), QStringLiteral("13800000000"));
    typeInto(page->smsCodeTextField()->textField(), QStringLiteral("123456"));
    EXPECT_TRUE(page->confirmButton()->isEnabled());
    page->segmentedControl()->setSelectedSegment(1);
    page->segmentedControlClick();
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    EXPECT_FALSE(page->phoneContainerView()->isVisible());
    page->segmentedControl()->setSelectedSegment(0);
    page->segmentedControlClick();
    EXPECT_TRUE(page->confirmButton()->isEnabled());
}

// Reads the code the double generated for this number, types it in and confirms. The callback
// reports kind 1 with the phone number, and the page stays alive; moving on is left to the
// callback's owner.
TEST_F(MVVerificationViewControllerTest, TheServicesCodeLeadsOnWithThePhoneKindAndNumber)
{
    MVVerificationViewController *page = open(0);
    typeInto(page->phoneTextField()->textField(), QStringLiteral("13800000000"));
    requestCode(page->smsCodeTextField());
    const QString code = m_cloud.verificationCode(QStringLiteral("13800000000"));
    ASSERT_EQ(code.size(), 6);
    typeInto(page->smsCodeTextField()->textField(), code);
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForVerification(page));
    ASSERT_TRUE(completed);
    EXPECT_EQ(completed->kind, 1u);
    EXPECT_EQ(completed->account, QStringLiteral("13800000000"));
    EXPECT_TRUE(m_page) << "the page never pops itself";
}

// On the reset page (type 1), a wrong email code raises the incorrect-code alert and makes no
// callback. The typed code and an editable email field are both left in place.
TEST_F(MVVerificationViewControllerTest, AWrongCodeShowsTheMessageAndKeepsTheTexts)
{
    MVVerificationViewController *page = open(1);
    page->segmentedControl()->setSelectedSegment(1);
    page->segmentedControlClick();
    typeInto(page->emailTextField()->textField(), QStringLiteral("ann@example.com"));
    requestCode(page->emailCodeTextField());
    typeInto(page->emailCodeTextField()->textField(), QStringLiteral("000000"));
    QTest::keyClick(page->emailCodeTextField()->textField(), Qt::Key_Return);
    ASSERT_TRUE(waitForVerification(page));
    EXPECT_FALSE(completed);
    EXPECT_EQ(topAlert(), text("tips_code_incorrect"));
    EXPECT_EQ(page->emailCodeTextField()->text(), QStringLiteral("000000"));
    EXPECT_TRUE(page->emailTextField()->textField()->isEnabled());
}

// One row of the answer table: the page type, the result code the verify endpoint returns, and
// whether the page should call back.
struct RegisteredCase
{
    unsigned type;
    int answer;
    bool leadsOn;
};

// Adds a parameter to the page fixture, so each case gets its own page and its own double.
class MVVerificationAnswerTest : public MVVerificationViewControllerTest,
                                 public ::testing::WithParamInterface<RegisteredCase>
{
};

// Checks the static leadsOn rule first, then the same case end to end through the page. From the
// table: on the register page (0), answers 1003 and 1009 stop the page. On the reset page (1),
// 1003, 1009 and 0 lead on, while 1004 stops it. When the page stops, the alert shows the user
// model's error text for that answer.
TEST_P(MVVerificationAnswerTest, AnExistingAccountLeadsOnOnlyOnTheResetPage)
{
    const RegisteredCase c = GetParam();
    EXPECT_EQ(MVVerificationViewController::leadsOn(c.type, c.answer), c.leadsOn);
    const int answer = c.answer;
    // Replaces the verify endpoint, so every verify request gets this case's answer code.
    m_cloud.addEndpoint(QStringLiteral("users/verifyCode"),
                        [answer](const ZTHttpsTestRequest &) { return ZTCloudServiceDouble::reply(answer); });
    MVVerificationViewController *page = open(c.type);
    typeInto(page->phoneTextField()->textField(), QStringLiteral("13900000000"));
    typeInto(page->smsCodeTextField()->textField(), QStringLiteral("654321"));
    page->confirmButtonClick();
    ASSERT_TRUE(waitForVerification(page));
    EXPECT_EQ(completed.has_value(), c.leadsOn);
    if (c.leadsOn) {
        EXPECT_EQ(completed->kind, 1u);
        EXPECT_EQ(completed->account, QStringLiteral("13900000000"));
    } else {
        EXPECT_EQ(topAlert(), ZTUserModel::errorString(quint64(c.answer)));
    }
}

// Case names join the page kind and the answer, for example Register1003 or Reset0, so each pair
// must be unique.
INSTANTIATE_TEST_SUITE_P(Answers, MVVerificationAnswerTest,
                         ::testing::Values(RegisteredCase{0, 1003, false}, RegisteredCase{1, 1003, true},
                                           RegisteredCase{1, 1009, true}, RegisteredCase{0, 1009, false},
                                           RegisteredCase{1, 0, true}, RegisteredCase{1, 1004, false}),
                         [](const auto &info) {
                             return std::string(info.param.type == 0 ? "Register" : "Reset")
                                 + std::to_string(info.param.answer);
                         });

// Deletes the page right after confirming, while the verify request is still out. The server-error
// reply that follows must neither call back nor raise an alert.
TEST_F(MVVerificationViewControllerTest, AnAnswerAfterThePageIsGoneDoesNothing)
{
    m_cloud.setFault(ZTCloudServiceDouble::Fault::ServerError, QStringLiteral("users/verifyCode"));
    MVVerificationViewController *page = open(0);
    typeInto(page->phoneTextField()->textField(), QStringLiteral("13900000000"));
    typeInto(page->smsCodeTextField()->textField(), QStringLiteral("654321"));
    page->confirmButtonClick();
    delete page;
    // The first wait lets the request go out. The page then waits for the double to count it, and
    // the last short wait lets the reply be delivered before the checks.
    QTest::qWait(300);
    ZTWaitUntil([this] { return m_cloud.requestCount(QStringLiteral("users/verifyCode")) == 1; });
    QTest::qWait(100);
    EXPECT_FALSE(completed);
    EXPECT_EQ(ZTAlertCenter::shared().top(), nullptr);
}

} // namespace
