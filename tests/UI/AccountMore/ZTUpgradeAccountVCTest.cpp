/*
 * Drives the upgrade-to-cloud-account overlay end to end against the cloud service double and the
 * fixture's signed-in local account. Each test opens the form over the fixture's window and fills
 * in the verification form. It then waits through the event loop for the code check, and completes
 * or abandons the account on the pushed password page. Finally it inspects both the live user
 * model and the stored row. The helpers depend on order: open sets the guarded pointer, verify
 * needs an open form and leaves an info page pushed, and finishWithPassword and goBack act on that
 * page. A parameterised suite also checks the older profile window's masked labels and its upgrade
 * notification for three account shapes.
 */
#include "ZTUpgradeAccountFixture.h"

#include "Account/ZTAccountPushView.h"
#include "Account/ZTUpgradeAccountVC.h"
#include "Account/ZTUserInfoViewController.h"
#include "Account/ZTUserWinCtrl.h"
#include "Account/ZTVerifyCodeForm.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTButton.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceRecordLinks.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The signed-in local account and the older main window's content under the form.
class ZTUpgradeAccountVCTest : public ZTUpgradeAccountFixture
{
protected:
    // 900 by 600 is the size the card must centre in; one test later resizes the window to 1000 by
    // 700 to check that the overlay follows.
    ZTUpgradeAccountVCTest()
        : ZTUpgradeAccountFixture({900, 600})
    {
    }

    void TearDown() override
    {
        // Finishing the account destroys the form, so the guarded pointer may be null here, and
        // deleting null does nothing. Deleting before the base TearDown removes the overlay before
        // the signed-in user is cleared and the device links are reset.
        delete form.data();
        ZTUpgradeAccountFixture::TearDown();
    }

    ZTUpgradeAccountVC *open()
    {
        // The overlay becomes a child of main. Draining runs the queued layout and focus work
        // before a test measures anything. The returned raw pointer is only valid while form is
        // non-null.
        form = ZTUpgradeAccountVC::showAtViewController(&main);
        drain();
        return form;
    }

    ZTUserInfoViewController *pushedInfo()
    {
        // The info page sits inside a push carrier that is the card's top view. A missing link
        // anywhere in the chain yields null, which tests read both as "not pushed yet" and as
        // "popped again".
        auto *carrier = form ? qobject_cast<ZTAccountPushView *>(form->bgView()->topView()) : nullptr;
        return carrier ? qobject_cast<ZTUserInfoViewController *>(carrier->page()) : nullptr;
    }

    void verify(const QString &account)
    {
        ZTVerifyCodeForm *codeForm = form->form();
        typeInto(codeForm->accountTextField()->textField(), account);
        codeForm->getCode();
        // The countdown only starts once the code request has succeeded, so waiting for it marks
        // the send as done; on timeout the message shows the top alert's text.
        ASSERT_TRUE(ZTWaitUntil([&] { return codeForm->isCountingDown(); }, 15000)) << qPrintable(topAlert());
        // The double holds a code per account, so this passes the check only for the account the
        // code was sent to.
        typeInto(codeForm->codeTextField()->textField(), m_cloud.verificationCode(account));
        QTest::keyClick(codeForm->codeTextField()->textField(), Qt::Key_Return);
        // Return submits the code, and a pushed info page is the sign that the check passed.
        ASSERT_TRUE(ZTWaitUntil([&] { return pushedInfo() != nullptr; }, 15000)) << qPrintable(topAlert());
    }

    // The password page filled in and confirmed: the form goes once the
    // account is complete.
    void finishWithPassword(ZTUserInfoViewController *info)
    {
        // Both fields get the same text so the confirmation matches. The wait ends when the
        // QPointer clears, which happens when the completed account closes the form.
        ASSERT_NE(info, nullptr);
        typeInto(info->enterPwdTextField()->textField(), QStringLiteral("new"));
        typeInto(info->enterPwdAgainTextField()->textField(), QStringLiteral("new"));
        info->OKButtonClicked();
        ASSERT_TRUE(ZTWaitUntil([&] { return !form; }, 15000)) << qPrintable(topAlert());
    }

    // Back from the password page to the form.
    void goBack()
    {
        // The pop finishes through queued events, so each poll drains before looking. The last
        // drain settles the form once the page is gone.
        ZTAccountPushView::of(pushedInfo())->popView();
        ASSERT_TRUE(ZTWaitUntil([&] {
            drain();
            return pushedInfo() == nullptr;
        }));
        drain();
    }

    QWidget &main = window;
    // Guarded so that it clears itself when finishing or Later destroys the overlay.
    QPointer<ZTUpgradeAccountVC> form;
};

TEST_F(ZTUpgradeAccountVCTest, CoversTheWindowWithTheCardAndFollowsItsSize)
{
    ZTUpgradeAccountVC *vc = open();
    EXPECT_EQ(vc->geometry(), main.rect());
    EXPECT_EQ(vc->bgView()->size(), QSize(ZTUpgradeAccountVC::kCardWidth, ZTUpgradeAccountVC::kCardHeight));
    EXPECT_EQ(vc->bgView()->geometry().center(), vc->rect().center());
    EXPECT_EQ(vc->titleLabel()->text(), text("text_upgrade_to_cloud_account"));
    EXPECT_EQ(vc->form()->codeTextField()->placeholder(), text("tips_enter_verification_code"));
    EXPECT_EQ(vc->form()->countryCodeButton()->text(),
              QStringLiteral("+%1").arg(vc->form()->selectedCountryCode()->code()));
    EXPECT_TRUE(vc->form()->accountTextField()->textField()->hasFocus());
    // The overlay tracks main's size, so the drain below must deliver the resize before the size
    // check.
    main.resize(1000, 700);
    drain();
    EXPECT_EQ(vc->size(), QSize(1000, 700));
    // Later and upgrade end 20 apart at the card's right.
    EXPECT_EQ(vc->upgradeButton()->geometry().right() + 1 + 20, vc->bgView()->width());
    // right() is the last pixel inside the rectangle, so adding 1 gives the right edge. Later
    // therefore ends 20 pixels left of Upgrade, which itself ends 20 pixels short of the card's
    // width.
    EXPECT_EQ(vc->laterButton()->geometry().right() + 1 + 20, vc->upgradeButton()->x());
}

TEST_F(ZTUpgradeAccountVCTest, SixCodeCharactersEnableUpgradeButAnEmptyAccountDoesNothing)
{
    ZTUpgradeAccountVC *vc = open();
    typeInto(vc->form()->codeTextField()->textField(), QStringLiteral("123456"));
    EXPECT_TRUE(vc->upgradeButton()->isEnabled());
    // The account field is still empty, so no verifyCode request may go out even though the button
    // is enabled.
    vc->upgrade();
    drain();
    EXPECT_EQ(m_cloud.requestCount(QStringLiteral("users/verifyCode")), 0);
}

TEST_F(ZTUpgradeAccountVCTest, AWrongCodeShowsTheMessageAndKeepsTheFields)
{
    ZTUpgradeAccountVC *vc = open();
    typeInto(vc->form()->accountTextField()->textField(), QStringLiteral("13800000000"));
    vc->form()->getCode();
    ASSERT_TRUE(ZTWaitUntil([&] { return vc->form()->isCountingDown(); }, 15000));
    typeInto(vc->form()->codeTextField()->textField(), QStringLiteral("000000"));
    vc->upgrade();
    // The button stays disabled while the check is in flight. It is enabled again once the
    // wrong-code alert has shown, and no page is pushed.
    EXPECT_FALSE(vc->upgradeButton()->isEnabled());
    EXPECT_TRUE(waitForAlert(text("tips_code_incorrect"))) << qPrintable(topAlert());
    EXPECT_TRUE(vc->upgradeButton()->isEnabled());
    EXPECT_EQ(pushedInfo(), nullptr);
    EXPECT_TRUE(user->phoneNumber().isEmpty());
}

TEST_F(ZTUpgradeAccountVCTest, AnEmailVerifiedUnderThePhoneTypeIsStoredAsEmailAndTheRowIsConverted)
{
    const qint64 DBID = user->DBID();
    ZTUpgradeAccountVC *vc = open();
    // Selected type 0 is the tab the form opens on. The verified account is an e-mail address
    // anyway, and the stored row must still end up as e-mail.
    ASSERT_EQ(vc->form()->selectedType(), 0);
    verify(QStringLiteral("desk@example.com"));
    ZTUserInfoViewController *info = pushedInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(user->email().isEmpty()) << "the address reaches the account only once it is complete";
    EXPECT_TRUE(user->phoneNumber().isEmpty());
    EXPECT_EQ(info->nicknameTextField()->text(), QStringLiteral("front-desk"));

    ASSERT_NO_FATAL_FAILURE(finishWithPassword(info));
    // The fixture counts synchronisation instead of running it, and completion should trigger
    // exactly one.
    EXPECT_EQ(synchronizations, 1);
    EXPECT_EQ(user->DBID(), DBID);
    // The same row, with the same DBID, has its type changed from 0 (local) to 1.
    EXPECT_EQ(storedText(DBID, QStringLiteral("type")), QStringLiteral("1"));
    EXPECT_EQ(storedText(DBID, QStringLiteral("email")), QStringLiteral("desk@example.com"));
    EXPECT_TRUE(storedText(DBID, QStringLiteral("phoneNumber")).isEmpty());
}

TEST_F(ZTUpgradeAccountVCTest, TheCloudAccountGetsTheAddressVerifiedLast)
{
    const qint64 DBID = user->DBID();
    open();
    qint64 now = 1'000'000'000;
    // Replaces wall time with a variable the test controls, so the countdown can be expired
    // without waiting.
    form->form()->setClock([&now] { return now; });
    verify(QStringLiteral("13800000000"));
    // Back, and an e-mail address instead.
    ASSERT_NO_FATAL_FAILURE(goBack());
    const QString address = QStringLiteral("desk@example.com");
    // This adds one second more than the countdown, in milliseconds. timeout() then lets the form
    // notice that the countdown has ended before a second code is requested.
    now += (ZTVerifyCodeForm::kCountDownSeconds + 1) * 1000; // the phone's countdown is over
    form->form()->timeout();
    // Clearing both fields keeps the second account and code from mixing with the first.
    form->form()->accountTextField()->textField()->clear();
    form->form()->codeTextField()->textField()->clear();
    verify(address);
    ZTUserInfoViewController *info = pushedInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_NO_FATAL_FAILURE(finishWithPassword(info));
    const auto completions = m_cloud.requests(QStringLiteral("users/completeUserInfo"));
    ASSERT_EQ(completions.size(), 1);
    // Exactly one completion goes out, and it carries the address verified second, not the phone
    // verified first.
    EXPECT_EQ(ZTCloudServiceDouble::accountText(completions.last()), address);
    EXPECT_EQ(storedText(DBID, QStringLiteral("email")), address);
    EXPECT_TRUE(storedText(DBID, QStringLiteral("phoneNumber")).isEmpty());
    EXPECT_TRUE(user->phoneNumber().isEmpty());
}

TEST_F(ZTUpgradeAccountVCTest, AFieldChangedWhileTheCodeIsCheckedDoesNotChangeTheAddressUpgraded)
{
    const qint64 DBID = user->DBID();
    const QString verified = QStringLiteral("13800000000");
    ZTUpgradeAccountVC *vc = open();
    ZTVerifyCodeForm *codeForm = vc->form();
    typeInto(codeForm->accountTextField()->textField(), verified);
    codeForm->getCode();
    ASSERT_TRUE(ZTWaitUntil([&] { return codeForm->isCountingDown(); }, 15000)) << qPrintable(topAlert());
    typeInto(codeForm->codeTextField()->textField(), m_cloud.verificationCode(verified));
    vc->upgrade();
    // The check is out (its answer comes through the event loop): the field
    // now holds another address, one no code was sent to.
    codeForm->accountTextField()->textField()->setText(QStringLiteral("13900000000"));
    ASSERT_TRUE(ZTWaitUntil([&] { return pushedInfo() != nullptr; }, 15000)) << qPrintable(topAlert());
    // The check sent the number that was in the field at submit time, not the later text.
    ASSERT_EQ(ZTCloudServiceDouble::accountText(m_cloud.requests(QStringLiteral("users/verifyCode")).last()),
              verified);
    ZTUserInfoViewController *info = pushedInfo();
    ASSERT_NO_FATAL_FAILURE(finishWithPassword(info));
    const auto completions = m_cloud.requests(QStringLiteral("users/completeUserInfo"));
    ASSERT_EQ(completions.size(), 1);
    // Completion and storage both use the account the code was checked for, so editing the field
    // during the check has no effect on them.
    EXPECT_EQ(ZTCloudServiceDouble::accountText(completions.last()), verified);
    EXPECT_EQ(storedText(DBID, QStringLiteral("phoneNumber")), verified);
    EXPECT_EQ(user->phoneNumber(), verified);
}

TEST_F(ZTUpgradeAccountVCTest, LaterAfterAVerifiedAddressLeavesTheSignedInUserAsStored)
{
    const qint64 DBID = user->DBID();
    open();
    verify(QStringLiteral("13800000000"));
    ASSERT_NO_FATAL_FAILURE(goBack());
    // Later is pressed after a verified account and a return to the form; nothing may be
    // synchronised or written.
    QTest::mouseClick(form->laterButton(), Qt::LeftButton);
    drain();
    EXPECT_EQ(synchronizations, 0);
    EXPECT_EQ(user->type(), quint64(ZTUserModel::TypeLocal));
    EXPECT_TRUE(user->phoneNumber().isEmpty()) << "an address left by later is no account's";
    EXPECT_TRUE(storedText(DBID, QStringLiteral("phoneNumber")).isEmpty());
    EXPECT_EQ(storedText(DBID, QStringLiteral("type")), QStringLiteral("0"));
}

TEST_F(ZTUpgradeAccountVCTest, LaterStopsTheCountdownAndWritesNothing)
{
    const qint64 DBID = user->DBID();
    ZTUpgradeAccountVC *vc = open();
    typeInto(vc->form()->accountTextField()->textField(), QStringLiteral("13800000000"));
    vc->form()->getCode();
    ASSERT_TRUE(ZTWaitUntil([&] { return vc->form()->isCountingDown(); }, 15000));
    QTest::mouseClick(vc->laterButton(), Qt::LeftButton);
    drain();
    // Either outcome passes: the overlay destroyed, or still alive but hidden with its countdown
    // stopped.
    EXPECT_TRUE(!form || !form->form()->isCountingDown());
    EXPECT_TRUE(!form || !form->isVisible());
    EXPECT_EQ(synchronizations, 0);
    EXPECT_EQ(storedText(DBID, QStringLiteral("type")), QStringLiteral("0"));
}

// --- The older profile window

struct ProfileCase
{
    // The user type set on the account, the raw phone and e-mail, whether Upgrade should show, and
    // the expected view height.
    quint64 type;
    const char *phone;
    const char *email;
    bool upgrade;
    // The view is 170 tall when the upgrade row shows and 130 when it does not.
    int height;
};

class ZTUserWinCtrlTest : public ZTAccountMoreFixture, public ::testing::WithParamInterface<ProfileCase>
{
};

TEST_P(ZTUserWinCtrlTest, ShowsTheMaskedValuesAndTheUpgradeOnlyForALocalAccount)
{
    const ProfileCase &param = GetParam();
    auto user = localAccount(QStringLiteral("Ann"), QStringLiteral("pw"));
    user->setType(param.type);
    // fromLatin1 of an empty C string gives an empty QString, which models an account with no
    // phone or e-mail.
    user->setPhoneNumber(QString::fromLatin1(param.phone));
    user->setEmail(QString::fromLatin1(param.email));
    m_db.dao().setUser(user);
    auto *window = KKMake<ZTUserWinCtrl>();
    window->showWindow();
    drain();
    EXPECT_EQ(window->view()->height(), param.height);
    // isVisibleTo checks visibility relative to the window itself, whether or not it is on screen.
    EXPECT_EQ(window->upgradeButton()->isVisibleTo(window), param.upgrade);
    EXPECT_EQ(window->nicknameLabel()->text(), QStringLiteral("Ann"));
    // The labels are compared with the model's own masked texts, so the test does not fix the
    // masking pattern.
    EXPECT_EQ(window->phoneLabel()->text(), user->getSecurePhoneNumberText());
    EXPECT_EQ(window->emailLabel()->text(), user->getSecureEmailText());
    EXPECT_EQ(window->windowTitle(), text("text_user_profile"));
    int posted = 0;
    // The context object scopes the observer to this test's stack frame.
    QObject context;
    ZTObject::observeNotification(&context, kZTUpgradeToCloudAccountNotification,
                                  [&](const ZTNotification &) { ++posted; });
    window->upgradeButtonClick();
    // Calling the slot directly posts the notification exactly once, including in the type-1 case
    // where the button is hidden.
    EXPECT_EQ(posted, 1);
    // The signed-in user is cleared before the window is deleted.
    m_db.dao().setUser(nullptr);
    delete window;
}

// The cases are named from their index: Case0, Case1 and Case2.
INSTANTIATE_TEST_SUITE_P(Accounts, ZTUserWinCtrlTest,
                         ::testing::Values(ProfileCase{0, "", "", true, 170},
                                           ProfileCase{1, "13812345678", "", false, 130},
                                           ProfileCase{0, "123456", "ann@example.com", true, 170}),
                         [](const auto &info) { return "Case" + std::to_string(info.index); });

} // namespace
