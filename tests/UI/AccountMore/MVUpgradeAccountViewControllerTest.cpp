/*
 * Exercises the sheet that upgrades the signed-in local account to a cloud account. The panel
 * opens over the fixture's home window, and its first page verifies a phone number or an e-mail
 * address, chosen with a segmented control. A correct code pushes MVUserInfoViewController, where
 * name and password complete the upgrade on the same database row, count one device
 * synchronisation and end the sheet. Both code fields read a fixed clock so their countdowns are
 * predictable. requestCode() and verifyPhone() carry the shared steps, and each waits on m_cloud's
 * request counts or on the page's HUD before continuing.
 */
#include "ZTUpgradeAccountFixture.h"

#include "Account/MVUpgradeAccountPanel.h"
#include "Account/MVUpgradeAccountViewController.h"
#include "Account/MVUserInfoViewController.h"
#include "Base/Button/MVCancelButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/TextField/MVNumberTextField.h"
#include "Base/TextField/MVNumberTextFieldControl.h"
#include "Base/TextField/MVSMSCodeTextField.h"
#include "Expand/Language/ZTHelper.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"
#include "Model/Device/ZTDeviceRecordLinks.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The signed-in local account, the home window the sheet hangs on, and the
// device synchronisation counted instead of run.
class MVUpgradeAccountViewControllerTest : public ZTUpgradeAccountFixture
{
protected:
    // The home window is 800 by 600, the size the sheet hangs on.
    MVUpgradeAccountViewControllerTest()
        : ZTUpgradeAccountFixture({800, 600})
    {
    }

    void TearDown() override
    {
        // The QPointer is null when the panel has already been deleted, so the delete is then a
        // no-op; otherwise the panel is removed before the fixture's window goes.
        delete panel.data();
        ZTUpgradeAccountFixture::TearDown();
    }

    MVUpgradeAccountViewController *open()
    {
        // The panel is created on the home window and events are drained so its first page is
        // built before it is read.
        panel = MVUpgradeAccountPanel::beginSheetModalForWindow(&home);
        drain();
        MVUpgradeAccountViewController *page = panel->upgradeAccountViewController();
        // Both code fields read the shared fixed time instead of the wall clock.
        page->smsCodeTextField()->setClock([this] { return now; });
        page->emailCodeTextField()->setClock([this] { return now; });
        return page;
    }

    // Sets the segment and then calls the page's click handler itself, the way a user's click
    // would reach it.
    static void chooseSegment(MVUpgradeAccountViewController *page, int segment)
    {
        page->segmentedControl()->setSelectedSegment(segment);
        page->segmentedControlClick();
    }

    // Counts code requests before the click and waits up to 15 seconds for exactly one more, then
    // for the HUD to show text so the answer has been handled.
    void requestCode(MVSMSCodeTextField *field)
    {
        const int before = m_cloud.requestCount(QStringLiteral("users/getVerificationCode"));
        QTest::mouseClick(field->sendButton(), Qt::LeftButton);
        ASSERT_TRUE(ZTWaitUntil(
            [&] { return m_cloud.requestCount(QStringLiteral("users/getVerificationCode")) == before + 1; }, 15000));
        ASSERT_TRUE(ZTWaitUntil([&] { return hudText(field->window()).size() > 0; }, 15000));
    }

    // The text of the HUD over the page (the spinner has none).
    static QString hudText(QWidget *window)
    {
        // The HUD is looked up on the upgrade page inside the window; without page, HUD or label
        // the result is an empty string.
        auto *page = window->findChild<MVUpgradeAccountViewController *>();
        KKProgressHUD *hud = page ? KKProgressHUD::HUDForView(page) : nullptr;
        return hud && hud->label() ? hud->label()->text() : QString();
    }

    // Phone verified on the first page; the user info page on top.
    MVUserInfoViewController *verifyPhone(MVUpgradeAccountViewController *page, const QString &number)
    {
        typeInto(page->phoneTextField()->textField(), number);
        requestCode(page->smsCodeTextField());
        // The code typed is the one m_cloud issued for this number.
        typeInto(page->smsCodeTextField()->textField(), m_cloud.verificationCode(number));
        EXPECT_TRUE(page->confirmButton()->isEnabled());
        QTest::keyClick(page->smsCodeTextField()->textField(), Qt::Key_Return);
        EXPECT_TRUE(waitForAnswer(page->confirmButton()));
        drain();
        // qobject_cast gives null when the top page is not the user info page, which callers
        // check.
        return qobject_cast<MVUserInfoViewController *>(panel->upgradeAccountNavigationController()->topViewController());
    }

    // An alias for the fixture's window.
    QWidget &home = window;
    QPointer<MVUpgradeAccountPanel> panel;
    // The fixed time both code fields read; it never advances in these tests.
    qint64 now = 1'700'000'000'000;
};

TEST_F(MVUpgradeAccountViewControllerTest, OpensOnThePhoneMethodWithEverythingOff)
{
    MVUpgradeAccountViewController *page = open();
    // The panel takes its fixed kWidth by kHeight size.
    EXPECT_EQ(panel->size(), QSize(MVUpgradeAccountPanel::kWidth, MVUpgradeAccountPanel::kHeight));
    EXPECT_EQ(panel->parentWindowWeakRef(), &home);
    EXPECT_EQ(page->title(), text("text_upgrade_to_cloud_account"));
    EXPECT_EQ(page->noteLabel()->text(), text("text_cloud_account_description"));
    EXPECT_TRUE(page->phoneContainerView()->isVisible());
    EXPECT_FALSE(page->emailContainerView()->isVisible());
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    EXPECT_TRUE(page->laterButton()->isEnabled());
    EXPECT_FALSE(page->smsCodeTextField()->isEnabledSendButton());
    // The country code starts at the first entry of the list.
    EXPECT_EQ(page->phoneTextField()->countryCode(), ZTCountryCodeModel::countryCodes().value(0));
    // Later and upgrade share the form's row under the fields.
    EXPECT_EQ(page->laterButton()->y(), page->confirmButton()->y());
    EXPECT_EQ(page->laterButton()->x(), page->segmentedControl()->x());
    EXPECT_EQ(page->confirmButton()->geometry().right(), page->segmentedControl()->geometry().right());
    // The row also lies below the bottom edge of the code field, measured in page coordinates.
    EXPECT_GT(page->laterButton()->y(), page->smsCodeTextField()->mapTo(page, QPoint(0, 0)).y()
                                            + page->smsCodeTextField()->height());
}

// Language id to set, and the expected widths of the form's fields and of the later button.
struct WidthCase
{
    quint64 language;
    int form;
    int later;
};

class MVUpgradeAccountWidthTest : public MVUpgradeAccountViewControllerTest,
                                  public ::testing::WithParamInterface<WidthCase>
{
protected:
    void TearDown() override
    {
        // Language 0 is restored so the following tests see the default texts.
        ZTHelper::setUserLanguage(0);
        MVUpgradeAccountViewControllerTest::TearDown();
    }
};

TEST_P(MVUpgradeAccountWidthTest, TheFormIsWiderForLongTextLanguages)
{
    ZTHelper::setUserLanguage(GetParam().language);
    MVUpgradeAccountViewController *page = open();
    EXPECT_EQ(page->phoneTextField()->width(), GetParam().form);
    EXPECT_EQ(page->laterButton()->width(), GetParam().later);
}

// Languages 6 and 7 get a 350-wide form with a 100-wide later button; 1 and 4 keep 280 and 135.
INSTANTIATE_TEST_SUITE_P(Languages, MVUpgradeAccountWidthTest,
                         ::testing::Values(WidthCase{1, 280, 135}, WidthCase{6, 350, 100}, WidthCase{7, 350, 100},
                                           WidthCase{4, 280, 135}),
                         [](const auto &info) { return "Language" + std::to_string(info.param.language); });

TEST_F(MVUpgradeAccountViewControllerTest, CodesAreCutToSixAndConfirmNeedsExactlySix)
{
    MVUpgradeAccountViewController *page = open();
    typeInto(page->phoneTextField()->textField(), QStringLiteral("13800000000"));
    // Five digits leave confirm off, and Return then sends no verifyCode request.
    typeInto(page->smsCodeTextField()->textField(), QStringLiteral("12345"));
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    QTest::keyClick(page->smsCodeTextField()->textField(), Qt::Key_Return);
    drain();
    EXPECT_EQ(m_cloud.requestCount(QStringLiteral("users/verifyCode")), 0);
    page->smsCodeTextField()->textField()->clear();
    typeInto(page->smsCodeTextField()->textField(), QStringLiteral("12345678"));
    // Eight typed digits are cut to the first six, and six enable confirm.
    EXPECT_EQ(page->smsCodeTextField()->text(), QStringLiteral("123456"));
    EXPECT_TRUE(page->confirmButton()->isEnabled());
    // The e-mail method has its own pair; what was typed stays in both.
    chooseSegment(page, 1);
    // The e-mail pair is still empty, so confirm is off there.
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    typeInto(page->emailTextField()->textField(), QStringLiteral("desk@example.com"));
    chooseSegment(page, 0);
    EXPECT_EQ(page->phoneTextField()->text(), QStringLiteral("13800000000"));
    // Back on the phone method, its complete pair turns confirm on again.
    EXPECT_TRUE(page->confirmButton()->isEnabled());
    chooseSegment(page, 1);
    EXPECT_EQ(page->emailTextField()->text(), QStringLiteral("desk@example.com"));
}

TEST_F(MVUpgradeAccountViewControllerTest, RequestsCarryTheCallingCodeOnlyForPhonesAndCountDownOnlyWhereAsked)
{
    MVUpgradeAccountViewController *page = open();
    const QList<ZTCountryCodeModelPtr> codes = ZTCountryCodeModel::countryCodes();
    // Finds the row whose calling code is 86, staying at -1 if none has it.
    qint64 china = -1;
    for (qint64 row = 0; row < codes.size(); ++row) {
        if (codes.at(row)->code() == 86)
            china = row;
    }
    ASSERT_GE(china, 0);
    QTest::mouseClick(page->phoneTextField()->countryCodeButton(), Qt::LeftButton);
    ASSERT_NE(page->countryCodeSelector(), nullptr);
    // Picks that row in the selector opened by the code button.
    page->countryCodeSelector()->chooseRow(china);
    typeInto(page->phoneTextField()->textField(), QStringLiteral("13800000000"));
    requestCode(page->smsCodeTextField());
    EXPECT_EQ(hudText(page->window()), text("tips_code_sent"));
    auto requests = m_cloud.requests(QStringLiteral("users/getVerificationCode"));
    // The phone request carries the chosen calling code as "86".
    EXPECT_EQ(requests.last().formValue(QStringLiteral("countryCode")), QStringLiteral("86"));
    EXPECT_TRUE(page->smsCodeTextField()->isCountingDown());
    // With the clock fixed, the send button reads "60s" right after a successful send.
    EXPECT_EQ(page->smsCodeTextField()->sendButton()->text(), QStringLiteral("60s"));

    chooseSegment(page, 1);
    typeInto(page->emailTextField()->textField(), QStringLiteral("desk@example.com"));
    // The e-mail field has its own countdown, untouched by the phone one.
    EXPECT_FALSE(page->emailCodeTextField()->isCountingDown());
    EXPECT_TRUE(page->emailCodeTextField()->isEnabledSendButton());
    // Return in the address field sends an e-mail code; the wait is for its countdown to start.
    QTest::keyClick(page->emailTextField()->textField(), Qt::Key_Return);
    ASSERT_TRUE(ZTWaitUntil([page] { return page->emailCodeTextField()->isCountingDown(); }, 15000));
    requests = m_cloud.requests(QStringLiteral("users/getVerificationCode"));
    ASSERT_EQ(requests.size(), 2);
    // The e-mail request has no countryCode field at all and carries the address as its account.
    EXPECT_TRUE(requests.last().formValue(QStringLiteral("countryCode")).isNull());
    EXPECT_EQ(ZTCloudServiceDouble::accountText(requests.last()), QStringLiteral("desk@example.com"));
}

TEST_F(MVUpgradeAccountViewControllerTest, FailedRequestsShowTheMessageAndKeepEverything)
{
    // Code sending fails, so the first request shows the failure message and starts no countdown.
    m_cloud.setCodeSendingFails(true);
    MVUpgradeAccountViewController *page = open();
    typeInto(page->phoneTextField()->textField(), QStringLiteral("13800000000"));
    requestCode(page->smsCodeTextField());
    EXPECT_EQ(hudText(page->window()), text("tips_code_failed_to_sent"));
    EXPECT_FALSE(page->smsCodeTextField()->isCountingDown());
    EXPECT_TRUE(page->smsCodeTextField()->isEnabledSendButton());

    m_cloud.setCodeSendingFails(false);
    requestCode(page->smsCodeTextField());
    // A wrong code: while it is checked, the button shows loading and the method segments are
    // locked.
    typeInto(page->smsCodeTextField()->textField(), QStringLiteral("000000"));
    page->confirmButtonClick();
    EXPECT_TRUE(page->confirmButton()->isLoading());
    EXPECT_FALSE(page->segmentedControl()->isEnabled());
    ASSERT_TRUE(waitForAnswer(page->confirmButton()));
    EXPECT_EQ(hudText(page->window()), text("tips_code_incorrect"));
    EXPECT_TRUE(page->segmentedControl()->isEnabled());
    EXPECT_TRUE(page->phoneTextField()->textField()->isEnabled());
    EXPECT_EQ(page->smsCodeTextField()->text(), QStringLiteral("000000"));
    // After the refusal the page stays on top with everything typed, and the user still has no
    // phone number.
    EXPECT_EQ(panel->upgradeAccountNavigationController()->topViewController(), page);
    EXPECT_TRUE(user->phoneNumber().isEmpty());
}

TEST_F(MVUpgradeAccountViewControllerTest, ASuccessfulUpgradeConvertsTheSameRowSynchronisesAndEndsTheSheet)
{
    // Kept to show that the upgrade converts the existing row instead of adding one.
    const qint64 DBID = user->DBID();
    MVUpgradeAccountViewController *page = open();
    MVUserInfoViewController *info = verifyPhone(page, QStringLiteral("13800000000"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->user(), user);
    EXPECT_EQ(info->type(), unsigned(MVUserInfoViewController::TypeUpgrade));
    // The address goes with the page, not onto the account, until the account is complete.
    EXPECT_TRUE(user->phoneNumber().isEmpty());
    EXPECT_EQ(info->account(), QStringLiteral("13800000000"));
    EXPECT_TRUE(storedText(DBID, QStringLiteral("phoneNumber")).isEmpty());

    typeInto(info->nameTextField()->textField(), QStringLiteral("Front Desk"));
    typeInto(info->passwordTextField()->textField(), QStringLiteral("new"));
    typeInto(info->confirmPasswordTextField()->textField(), QStringLiteral("new"));
    info->confirmButtonClick();
    ASSERT_TRUE(waitForAnswer(info->confirmButton()));
    // Only the sheet stays on the alert stack, so no error alert was raised.
    EXPECT_EQ(ZTAlertCenter::shared().top(), panel.data()) << qPrintable(topAlert());
    EXPECT_EQ(synchronizations, 0);
    runHUDs();
    // Synchronisation runs once, and only after the success HUD has run.
    EXPECT_EQ(synchronizations, 1);
    EXPECT_TRUE(!panel || panel->isEnded());
    EXPECT_EQ(user->DBID(), DBID);
    EXPECT_EQ(user->type(), quint64(ZTUserModel::TypeCloud));
    // Stored type "1" is the cloud type; "0" below is local.
    EXPECT_EQ(storedText(DBID, QStringLiteral("type")), QStringLiteral("1"));
    EXPECT_EQ(storedText(DBID, QStringLiteral("phoneNumber")), QStringLiteral("13800000000"));
    EXPECT_EQ(storedText(DBID, QStringLiteral("name")), QStringLiteral("Front Desk"));
}

TEST_F(MVUpgradeAccountViewControllerTest, LaterAfterGoingBackWritesNothing)
{
    const qint64 DBID = user->DBID();
    MVUpgradeAccountViewController *page = open();
    ASSERT_NE(verifyPhone(page, QStringLiteral("13800000000")), nullptr);
    // Going back from the info page leaves the verified phone only on the discarded page.
    panel->upgradeAccountNavigationController()->popViewControllerAnimated(false);
    drain();
    EXPECT_EQ(panel->upgradeAccountNavigationController()->topViewController(), page);
    QTest::mouseClick(page->laterButton(), Qt::LeftButton);
    drain();
    EXPECT_TRUE(!panel || panel->isEnded());
    EXPECT_EQ(synchronizations, 0);
    EXPECT_EQ(user->type(), quint64(ZTUserModel::TypeLocal));
    EXPECT_TRUE(user->phoneNumber().isEmpty()) << "an address left by later is no account's";
    EXPECT_TRUE(storedText(DBID, QStringLiteral("phoneNumber")).isEmpty());
    EXPECT_EQ(storedText(DBID, QStringLiteral("type")), QStringLiteral("0"));
}

TEST_F(MVUpgradeAccountViewControllerTest, EscapeOrAnAnswerFromOutsideIsLater)
{
    open();
    EXPECT_EQ(ZTAlertCenter::shared().top(), panel.data());
    // Answering the sheet from outside ends it like later, without any verification request.
    EXPECT_TRUE(ZTAlertCenter::shared().answerTop(true));
    drain();
    EXPECT_TRUE(!panel || panel->isEnded());
    EXPECT_EQ(m_cloud.requestCount(QStringLiteral("users/verifyCode")), 0);
}

TEST_F(MVUpgradeAccountViewControllerTest, TheCloudAccountGetsTheAddressVerifiedLast)
{
    const qint64 DBID = user->DBID();
    MVUpgradeAccountViewController *page = open();
    ASSERT_NE(verifyPhone(page, QStringLiteral("13800000000")), nullptr);
    // Back, and the e-mail method instead.
    panel->upgradeAccountNavigationController()->popViewControllerAnimated(false);
    drain();
    chooseSegment(page, 1);
    const QString address = QStringLiteral("desk@example.com");
    typeInto(page->emailTextField()->textField(), address);
    requestCode(page->emailCodeTextField());
    typeInto(page->emailCodeTextField()->textField(), m_cloud.verificationCode(address));
    QTest::keyClick(page->emailCodeTextField()->textField(), Qt::Key_Return);
    ASSERT_TRUE(waitForAnswer(page->confirmButton()));
    drain();
    auto *info =
        qobject_cast<MVUserInfoViewController *>(panel->upgradeAccountNavigationController()->topViewController());
    ASSERT_NE(info, nullptr);
    typeInto(info->nameTextField()->textField(), QStringLiteral("Front Desk"));
    typeInto(info->passwordTextField()->textField(), QStringLiteral("new"));
    typeInto(info->confirmPasswordTextField()->textField(), QStringLiteral("new"));
    info->confirmButtonClick();
    ASSERT_TRUE(waitForAnswer(info->confirmButton()));
    runHUDs();
    // Exactly one completion is sent, and it carries the address verified last, so the earlier
    // phone never reaches the account.
    const auto completions = m_cloud.requests(QStringLiteral("users/completeUserInfo"));
    ASSERT_EQ(completions.size(), 1);
    EXPECT_EQ(ZTCloudServiceDouble::accountText(completions.last()), address);
    EXPECT_EQ(storedText(DBID, QStringLiteral("email")), address);
    EXPECT_TRUE(storedText(DBID, QStringLiteral("phoneNumber")).isEmpty());
}

} // namespace
