/*
 * Drives the older login window end to end against the fixture's database and cloud double: saved
 * accounts filling the form, signing in, a refused password, the remember and automatic-login
 * switches, deleting and choosing accounts, and the register and password-reset chains pushed over
 * the form. Each test opens a fresh window with open(), and SetUp swaps the shell's main-window
 * hook for a counter so a successful sign-in shows as kernelWindows rising instead of a real
 * window appearing. topPage reads whichever page is currently pushed on the form's right view. A
 * separate parameterised suite checks the account list's height rule without any window.
 */
#include "ZTAccountMoreFixture.h"

#include "Account/MVUserListTableViewCell.h"
#include "Account/ZTLoginViewController.h"
#include "Account/ZTLoginWinCtrl.h"
#include "Account/ZTRegisterViewController.h"
#include "Account/ZTResetPasswordViewController.h"
#include "Account/ZTUserInfoViewController.h"
#include "Account/ZTUserListTableViewCell.h"
#include "Account/ZTUserListView.h"
#include "Base/Table/ZTTableView.h"
#include "Account/ZTVerifyCodeForm.h"
#include "Account/ZTVerifyViewController.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTButton.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include "Base/Button/ZTSegmentedControl.h"

namespace {

class ZTLoginViewControllerTest : public ZTAccountMoreFixture
{
protected:
    void SetUp() override
    {
        ZTAccountMoreFixture::SetUp();
        // The hook is replaced after the base setup; a successful sign-in then only increments the
        // counter, so tests can tell whether the main window would have opened.
        MVAccountShell::shared().showKernelWindow = [this] { ++kernelWindows; };
    }

    void TearDown() override
    {
        // Deleting through data() is a no-op when the QPointer has already gone null, so a window
        // that went away during the test is not deleted twice.
        delete m_window.data();
        ZTAccountMoreFixture::TearDown();
    }

    ZTLoginViewController *open()
    {
        // Any earlier window is deleted first, so calling open again still leaves only one login
        // window for the notifications to reach.
        delete m_window.data();
        m_window = ZTLoginWinCtrl::createByStoryboard();
        m_window->showWindow();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window));
        drain();
        return m_window->loginViewController();
    }

    // The page pushed over the form, if any.
    template<class Page>
    Page *topPage(ZTLoginViewController *login)
    {
        // Pushed pages sit inside a ZTAccountPushView carrier at the top of the right view; a
        // hidden carrier or a page of another type gives nullptr, so a page that has left reads as
        // gone.
        auto *carrier = qobject_cast<ZTAccountPushView *>(login->rightView()->topView());
        return carrier && carrier->isVisible() ? qobject_cast<Page *>(carrier->page()) : nullptr;
    }

    QPointer<ZTLoginWinCtrl> m_window;
    // Calls to the shell's main-window hook; it stays 0 as long as no sign-in has succeeded.
    int kernelWindows = 0;
};

// One row of the height table: how many saved accounts, and the list height expected in pixels.
struct LoginViewControllerListHeightCase
{
    qsizetype count;
    int height;
};

class ZTLoginListHeightTest : public ::testing::TestWithParam<LoginViewControllerListHeightCase>
{
};

TEST_P(ZTLoginListHeightTest, ThreeRowsShowWholeMoreScroll)
{
    // From the cases: 55 px per row up to three rows (3 gives 165), then the list stops growing at
    // 185 whether there are 4 or 9 accounts, and scrolls.
    EXPECT_EQ(ZTLoginViewController::userListHeight(GetParam().count), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Counts, ZTLoginListHeightTest,
                         ::testing::Values(LoginViewControllerListHeightCase{1, 55},
                                           LoginViewControllerListHeightCase{3, 165},
                                           LoginViewControllerListHeightCase{4, 185},
                                           LoginViewControllerListHeightCase{9, 185}));

// With no saved accounts the form opens blank with sign-in disabled, and the list stays hidden
// until its button is pressed, then shows no rows.
TEST_F(ZTLoginViewControllerTest, WithoutSavedAccountsTheFormIsEmptyAndTheListHasNoRows)
{
    ZTLoginViewController *login = open();
    EXPECT_TRUE(login->accountNameTextField()->text().isEmpty());
    EXPECT_FALSE(login->rememberPwdButton()->isChecked());
    EXPECT_FALSE(login->loginAutoButton()->isChecked());
    EXPECT_FALSE(login->loginButton()->isEnabled());
    EXPECT_TRUE(login->userListView()->isHidden());
    login->showUserListButtonClicked();
    EXPECT_TRUE(login->userListView()->isVisible());
    EXPECT_TRUE(login->userListView()->userList().isEmpty());
}

TEST_F(ZTLoginViewControllerTest, ARememberedLocalAccountLogsInWithItsStoredPasswordAndOpensTheMainWindow)
{
    // Saved with remember on, so the form fills itself on open.
    const ZTUserModelPtr saved = localAccount(QStringLiteral("Front Desk"), QStringLiteral("pw"), true);
    ZTLoginViewController *login = open();
    EXPECT_EQ(login->accountNameTextField()->text(), QStringLiteral("Front Desk"));
    // The password field shows a fixed mask of six bullets (U+2022), not the stored value: the
    // password here is only two characters.
    EXPECT_EQ(login->pwdTextField()->text(), QString(6, QChar(0x2022)));
    EXPECT_TRUE(login->rememberPwdButton()->isChecked());
    // One saved account gives one 55 px row, matching the height table.
    EXPECT_EQ(login->userListView()->height(), 55);
    // A separate guard because the window may be destroyed after sign-in; a null guard then counts
    // as hidden.
    QPointer<ZTLoginWinCtrl> window(m_window);
    // Return in the name field signs in with the stored password, without the password ever being
    // typed.
    QTest::keyClick(login->accountNameTextField()->textField(), Qt::Key_Return);
    // On failure the top alert is printed, which usually says why sign-in stopped.
    ASSERT_TRUE(ZTWaitUntil([&] { return kernelWindows == 1; }, 15000)) << qPrintable(topAlert());
    drain();
    EXPECT_TRUE(!window || window->isHidden());
    // Hiding the login window after sign-in does not quit the application, unlike closing it by
    // hand in the last test.
    EXPECT_EQ(terminations, 0);
    ASSERT_NE(m_db.dao().user(), nullptr);
    // The signed-in user recorded in the database is the saved row, matched by DBID rather than by
    // pointer.
    EXPECT_EQ(m_db.dao().user()->DBID(), saved->DBID());
}

TEST_F(ZTLoginViewControllerTest, AWrongPasswordShowsTheMessageAndKeepsTheForm)
{
    localAccount(QStringLiteral("front-desk"), QStringLiteral("pw"));
    // With the cloud double failing users/login, this sign-in ends in the account-or-password
    // message.
    m_cloud.setFault(ZTCloudServiceDouble::Fault::ServerError, QStringLiteral("users/login"));
    ZTLoginViewController *login = open();
    ASSERT_EQ(login->accountNameTextField()->text(), QStringLiteral("front-desk"));
    typeInto(login->pwdTextField()->textField(), QStringLiteral("wrong"));
    login->loginButtonClicked();
    EXPECT_TRUE(waitForAlert(text("tips_account_or_password_error"))) << qPrintable(topAlert());
    EXPECT_EQ(kernelWindows, 0);
    // The typed password stays in the field, no main window opens and no user is recorded as
    // signed in.
    EXPECT_EQ(login->pwdTextField()->text(), QStringLiteral("wrong"));
    EXPECT_EQ(m_db.dao().user(), nullptr);
}

TEST_F(ZTLoginViewControllerTest, TypingASavedNameInOtherCaseSwitchesToItAndAnUnknownNameClearsThePassword)
{
    localAccount(QStringLiteral("Front Desk"), QStringLiteral("pw"), true, true);
    const ZTUserModelPtr other = localAccount(QStringLiteral("Back Office"), QStringLiteral("pw"), true);
    ZTLoginViewController *login = open();
    // The form opens on Back Office, the later of the two saved accounts.
    ASSERT_EQ(login->user()->DBID(), other->DBID());
    login->accountNameTextField()->setText(QString());
    // The field is emptied first because typeInto appends; "front desk" then matches the saved
    // "Front Desk" ignoring case, and the form takes the saved spelling, its mask and its
    // automatic-login flag.
    typeInto(login->accountNameTextField()->textField(), QStringLiteral("front desk"));
    EXPECT_EQ(login->accountNameTextField()->text(), QStringLiteral("Front Desk"));
    EXPECT_TRUE(login->loginAutoButton()->isChecked());
    EXPECT_EQ(login->pwdTextField()->text(), QString(6, QChar(0x2022)));
    // Appending makes "Front Deskx", which matches nothing: the password clears and the form's
    // user has DBID 0, while remember stays on and automatic login goes off.
    typeInto(login->accountNameTextField()->textField(), QStringLiteral("x"));
    EXPECT_TRUE(login->pwdTextField()->text().isEmpty());
    EXPECT_TRUE(login->rememberPwdButton()->isChecked());
    EXPECT_FALSE(login->loginAutoButton()->isChecked());
    EXPECT_EQ(login->user()->DBID(), 0);
}

TEST_F(ZTLoginViewControllerTest, RememberOffClearsAutomaticLoginAndWritesOnlyItsColumn)
{
    const ZTUserModelPtr saved = localAccount(QStringLiteral("Front Desk"), QStringLiteral("pw"), true, true);
    ZTLoginViewController *login = open();
    ASSERT_TRUE(login->loginAutoButton()->isChecked());
    QTest::mouseClick(login->rememberPwdButton(), Qt::LeftButton);
    EXPECT_FALSE(login->rememberPwdButton()->isChecked());
    EXPECT_FALSE(login->loginAutoButton()->isChecked());
    // Turning remember off also clears automatic login on screen, but only isRememberPassword is
    // written; the stored isAutoLogin column is still 1.
    EXPECT_EQ(storedText(saved->DBID(), QStringLiteral("isRememberPassword")), QStringLiteral("0"));
    EXPECT_EQ(storedText(saved->DBID(), QStringLiteral("isAutoLogin")), QStringLiteral("1"));
    // Automatic login on turns remember on again, and writes nothing yet.
    QTest::mouseClick(login->loginAutoButton(), Qt::LeftButton);
    EXPECT_TRUE(login->rememberPwdButton()->isChecked());
    EXPECT_EQ(storedText(saved->DBID(), QStringLiteral("isRememberPassword")), QStringLiteral("0"));
}

TEST_F(ZTLoginViewControllerTest, DeletingTheShownAccountEmptiesTheFormAnotherKeepsIt)
{
    const ZTUserModelPtr first = localAccount(QStringLiteral("Front Desk"), QStringLiteral("pw"), true);
    const ZTUserModelPtr shown = localAccount(QStringLiteral("Back Office"), QStringLiteral("pw"), true);
    ZTLoginViewController *login = open();
    ASSERT_EQ(login->user()->DBID(), shown->DBID());
    // Deletion is requested through the notification a list row posts, and it asks for
    // confirmation before anything is removed.
    ZTObject::postNotificationName(kZTDeleteUserNotification, QVariant::fromValue(first));
    EXPECT_EQ(topAlert(), text("tips_ask_delete_the_account"));
    ZTAlertCenter::shared().answerTop(true);
    drain();
    EXPECT_FALSE(rowExists(first->DBID()));
    // Removing an account that is not the shown one leaves the form on Back Office with one list
    // entry left.
    EXPECT_EQ(login->accountNameTextField()->text(), QStringLiteral("Back Office"));
    EXPECT_EQ(login->userListView()->userList().size(), 1);

    ZTObject::postNotificationName(kZTDeleteUserNotification, QVariant::fromValue(shown));
    // The same confirmation is answered yes again, this time for the shown account.
    ZTAlertCenter::shared().answerTop(true);
    drain();
    EXPECT_FALSE(rowExists(shown->DBID()));
    // Removing the shown account empties the name, and the now empty list is hidden.
    EXPECT_TRUE(login->accountNameTextField()->text().isEmpty());
    EXPECT_TRUE(login->userListView()->isHidden());
}

TEST_F(ZTLoginViewControllerTest, ChoosingAnAccountInTheListShowsIt)
{
    const ZTUserModelPtr first = localAccount(QStringLiteral("Front Desk"), QStringLiteral("pw"), true);
    localAccount(QStringLiteral("Back Office"), QStringLiteral("pw"));
    ZTLoginViewController *login = open();
    login->showUserListButtonClicked();
    ASSERT_TRUE(login->userListView()->isVisible());
    // Two saved accounts give a 110 px list, two rows of 55.
    EXPECT_EQ(login->userListView()->height(), 110);
    // Choosing is announced by the same selected-user notification a row click posts.
    ZTObject::postNotificationName(kZTSelectedUserNotification, QVariant::fromValue(first));
    EXPECT_EQ(login->accountNameTextField()->text(), QStringLiteral("Front Desk"));
    EXPECT_EQ(login->user()->DBID(), first->DBID());
    // The form holds its own model: same DBID, but a different object from the one posted.
    EXPECT_NE(login->user(), first);
}

TEST_F(ZTLoginViewControllerTest, ALocalAccountMadeOnItsPageBecomesTheShownAccount)
{
    ZTLoginViewController *login = open();
    // The local-account page is pushed over the form; making Pia there pops it and shows the new
    // name with an empty password and remember off.
    QTest::mouseClick(login->createLocalAccountButton(), Qt::LeftButton);
    drain();
    auto *page = topPage<ZTRegisterViewController>(login);
    ASSERT_NE(page, nullptr);
    typeInto(page->accountNameTextField()->textField(), QStringLiteral("Pia"));
    typeInto(page->enterPwdTextField()->textField(), QStringLiteral("pw"));
    typeInto(page->enterPwdAgainTextField()->textField(), QStringLiteral("pw"));
    page->OKButtonClicked();
    drain();
    EXPECT_EQ(topPage<ZTRegisterViewController>(login), nullptr);
    EXPECT_EQ(login->accountNameTextField()->text(), QStringLiteral("Pia"));
    EXPECT_TRUE(login->pwdTextField()->text().isEmpty());
    EXPECT_FALSE(login->rememberPwdButton()->isChecked());
}

TEST_F(ZTLoginViewControllerTest, TheCloudRegistrationChainEndsWithTheNewAccountShown)
{
    ZTLoginViewController *login = open();
    login->createAccountButtonClicked();
    drain();
    auto *verify = topPage<ZTVerifyViewController>(login);
    ASSERT_NE(verify, nullptr);
    EXPECT_FALSE(verify->isChangePassword());
    const QString email = QStringLiteral("pia@example.com");
    // Segment 1 switches the form to e-mail; the change handler is called by hand after setting
    // it.
    verify->form()->typeSelector()->setSelectedSegment(1);
    verify->form()->typeSelectorValueChanged();
    typeInto(verify->form()->accountTextField()->textField(), email);
    verify->form()->getCode();
    ASSERT_TRUE(ZTWaitUntil([&] { return verify->form()->isCountingDown(); }, 15000));
    // The double reports the code it sent for this address, so the test types the right code.
    typeInto(verify->form()->codeTextField()->textField(), m_cloud.verificationCode(email));
    verify->nextButtonClicked();
    // After next, the user-info page takes the verify page's place; the wait also covers the
    // service round trip.
    ASSERT_TRUE(ZTWaitUntil([&] { return topPage<ZTUserInfoViewController>(login) != nullptr; }, 15000));
    drain();
    EXPECT_EQ(topPage<ZTVerifyViewController>(login), nullptr);

    auto *info = topPage<ZTUserInfoViewController>(login);
    EXPECT_EQ(info->user()->email(), email);
    typeInto(info->nicknameTextField()->textField(), QStringLiteral("Pia"));
    typeInto(info->enterPwdTextField()->textField(), QStringLiteral("pw"));
    typeInto(info->enterPwdAgainTextField()->textField(), QStringLiteral("pw"));
    info->OKButtonClicked();
    ASSERT_TRUE(ZTWaitUntil([&] { return login->accountNameTextField()->text() == QStringLiteral("Pia"); }, 15000))
        << qPrintable(topAlert());
    drain();
    EXPECT_EQ(topPage<ZTUserInfoViewController>(login), nullptr);
    // The chain stores a cloud account and shows it with remember on, but signs nobody in.
    EXPECT_EQ(login->user()->type(), quint64(ZTUserModel::TypeCloud));
    EXPECT_TRUE(login->rememberPwdButton()->isChecked());
    EXPECT_EQ(kernelWindows, 0);
}

TEST_F(ZTLoginViewControllerTest, ThePasswordResetChainSetsTheNewPasswordAndLeavesTheFormAlone)
{
    // The account exists at the double with password "old", registered under its number.
    m_cloud.addAccount({.number = QStringLiteral("13800000000"), .password = QStringLiteral("old")});
    ZTLoginViewController *login = open();
    login->findPwdButtonClicked();
    drain();
    auto *verify = topPage<ZTVerifyViewController>(login);
    ASSERT_NE(verify, nullptr);
    // Opened from the find-password button the verify page is in change-password mode, unlike the
    // registration chain above.
    EXPECT_TRUE(verify->isChangePassword());
    typeInto(verify->form()->accountTextField()->textField(), QStringLiteral("13800000000"));
    verify->form()->getCode();
    ASSERT_TRUE(ZTWaitUntil([&] { return verify->form()->isCountingDown(); }, 15000));
    typeInto(verify->form()->codeTextField()->textField(), m_cloud.verificationCode(QStringLiteral("13800000000")));
    verify->nextButtonClicked();
    ASSERT_TRUE(ZTWaitUntil([&] { return topPage<ZTResetPasswordViewController>(login) != nullptr; }, 15000));
    auto *reset = topPage<ZTResetPasswordViewController>(login);
    EXPECT_EQ(reset->account(), QStringLiteral("13800000000"));
    typeInto(reset->enterPwdTextField()->textField(), QStringLiteral("new"));
    typeInto(reset->enterPwdAgainTextField()->textField(), QStringLiteral("new"));
    reset->OKButtonClicked();
    // OK is disabled while the request runs and comes back on when the service has answered.
    ASSERT_TRUE(ZTWaitUntil([&] { return reset->OKButton()->isEnabled(); }, 15000));
    // The reset page leaves only once the manual alert clock passes 1.6 s; the login form is left
    // empty throughout.
    ZTAlertClock::advance(1.6);
    drain();
    EXPECT_EQ(topPage<ZTResetPasswordViewController>(login), nullptr);
    EXPECT_EQ(m_cloud.accountWithNumberOrEmail(QStringLiteral("13800000000"))->password, QStringLiteral("new"));
    EXPECT_TRUE(login->accountNameTextField()->text().isEmpty());
}

TEST_F(ZTLoginViewControllerTest, TheListsRowsAnnounceAChoiceAndADeletion)
{
    // The list is tested alone, outside the login window, with a cloud account in row 0 and a
    // local one in row 1, in the order given to setUserList.
    const ZTUserModelPtr cloud =
        storedCloudAccount(QStringLiteral("13800000000"), QStringLiteral("Avery"), QStringLiteral("pw"));
    const ZTUserModelPtr local = localAccount(QStringLiteral("front-desk"), QStringLiteral("pw"));
    auto *list = KKMake<ZTUserListView>();
    list->resize(261, 110);
    list->setUserList({cloud, local});
    list->show();
    drain();
    QList<ZTUserModelPtr> chosen, deleted;
    QObject context;
    ZTObject::observeNotification(&context, kZTSelectedUserNotification,
                                  [&](const ZTNotification &n) { chosen << n.object.value<ZTUserModelPtr>(); });
    ZTObject::observeNotification(&context, kZTDeleteUserNotification,
                                  [&](const ZTNotification &n) { deleted << n.object.value<ZTUserModelPtr>(); });
    auto *first = qobject_cast<ZTUserListTableViewCell *>(list->tableView()->cellForRowAtIndexPath(KKIndexPathForRow(0, 0)));
    auto *second = qobject_cast<ZTUserListTableViewCell *>(list->tableView()->cellForRowAtIndexPath(KKIndexPathForRow(1, 0)));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The cloud badge only on the cloud account's row.
    EXPECT_TRUE(first->cloudImageView()->isVisibleTo(first));
    EXPECT_FALSE(second->cloudImageView()->isVisibleTo(second));
    // Delete only announces the deletion: nothing is chosen and the list stays open.
    QTest::mouseClick(second->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(deleted, QList<ZTUserModelPtr>{local});
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(list->isVisible());
    // Clicking the row's centre, clear of its delete button, chooses the cloud account and hides
    // the list.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(first->width() / 2, first->height() / 2));
    EXPECT_EQ(chosen, QList<ZTUserModelPtr>{cloud});
    EXPECT_FALSE(list->isVisible());
    delete list;
}

TEST_F(ZTLoginViewControllerTest, ClosingTheWindowByHandQuits)
{
    open();
    // Closing the login window by hand quits the application exactly once, while the hide after a
    // sign-in does not.
    m_window->close();
    drain();
    EXPECT_EQ(terminations, 1);
}

} // namespace
