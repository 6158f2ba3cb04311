/*
 * Exercises the login window end to end. Each test seeds accounts in the fixture's database or in
 * the cloud service double, opens the window with openLoginWindow and drives the login page by
 * typing, clicking, Return and posted notifications. Checks read back the page's fields and
 * options, the stored user rows, the requests the double received, the alert on top, and the
 * fixture's home-window and termination counters. A parameterised suite covers the account list
 * height per account count. Two plain tests call static helpers for name wrapping and option width
 * without any window. Cloud logins finish asynchronously, so tests poll with ZTWaitUntil for up to
 * 15 seconds instead of draining once.
 */
#include "ZTAccountScreensFixture.h"

#include "Account/MVLoginRootViewController.h"
#include "Account/MVLoginViewController.h"
#include "Account/MVLoginWindowController.h"
#include "Account/MVUserListTableViewCell.h"
#include "Account/MVUserListView.h"
#include "Base/Button/MVCheckBox.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/TextField/MVPasswordTextField.h"
#include "Base/TextField/MVTextField.h"
#include "Account/MVVerificationViewController.h"
#include "Base/Button/MVButton.h"
#include "Expand/Language/ZTHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Navigation/KKNavigationController.h"
#include "SectionTable/KKPrivateTableView.h"
#include "SectionTable/KKTableView.h"

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace {

using Fault = ZTCloudServiceDouble::Fault;

// Six bullet characters: what the password field shows in place of a remembered password, compared
// against in several tests.
const QString kBullets = QString(6, QChar(0x2022));

class MVLoginViewControllerTest : public ZTAccountScreensFixture
{
protected:
    void TearDown() override
    {
        // Null when a login already closed and destroyed the window.
        if (m_window)
            m_window->closeController();
        ZTAccountScreensFixture::TearDown();
    }

    // Makes a new window on every call and overwrites m_window, so a test that opens twice closes
    // the old window first. drain runs before returning so the page has already filled in any
    // recently used account.
    MVLoginViewController *openLoginWindow()
    {
        m_window = KKMake<MVLoginWindowController>();
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window));
        drain();
        return m_window->loginRootViewController()->loginViewController();
    }

    bool waitForLoginEnd(MVLoginViewController *page)
    {
        // Polls isLoggingIn for up to 15000 ms and returns false on timeout, which is why callers
        // wrap it in ASSERT_TRUE.
        return ZTWaitUntil([page] { return !page->isLoggingIn(); }, 15000);
    }

    QPointer<MVLoginWindowController> m_window;
};

TEST_F(MVLoginViewControllerTest, WindowIsFixedAtItsSizeWithTheLoginPageAtTheRight)
{
    MVLoginViewController *page = openLoginWindow();
    // Size, minimum and maximum are all 700x400, so the window cannot be resized; the 250-wide
    // left pane plus the 450-wide page fill its width.
    EXPECT_EQ(m_window->size(), QSize(700, 400));
    EXPECT_EQ(m_window->minimumSize(), QSize(700, 400));
    EXPECT_EQ(m_window->maximumSize(), QSize(700, 400));
    EXPECT_EQ(m_window->loginRootViewController()->leftView()->width(), 250);
    EXPECT_EQ(page->width(), 450);
    // The logo pane keeps the brand colour; the page is the light background.
    const QImage shot = m_window->grab().toImage();
    // The point (10, 390) lies inside the 250-wide left pane, near its bottom edge.
    EXPECT_EQ(shot.pixelColor(10, 390).rgb(), QColor(0xCC0072).rgb());
}

TEST_F(MVLoginViewControllerTest, CloudLoginOpensTheHomeWindowAndClosesTheLoginWindow)
{
    m_cloud.addAccount({.number = QStringLiteral("13800000000"), .password = QStringLiteral("pw"),
                        .nickname = QStringLiteral("Ann")});
    MVLoginViewController *page = openLoginWindow();
    typeInto(page->accountTextField()->textField(), QStringLiteral("13800000000"));
    typeInto(page->passwordTextField()->textField(), QStringLiteral("pw"));
    ASSERT_TRUE(page->loginButton()->isEnabled());

    QTest::mouseClick(page->loginButton(), Qt::LeftButton);
    // homeWindows is the fixture's counter of opened home windows; reaching 1 marks the end of a
    // successful login.
    ASSERT_TRUE(ZTWaitUntil([this] { return homeWindows == 1; }, 15000));
    drain();

    // The window is either already destroyed, which nulls the QPointer, or in the middle of
    // closing.
    EXPECT_TRUE(m_window.isNull() || m_window->isClosing());
    ASSERT_NE(m_db.dao().user(), nullptr);
    EXPECT_EQ(m_db.dao().user()->name(), QStringLiteral("Ann"));
    EXPECT_EQ(m_db.dao().user()->type(), quint64(ZTUserModel::TypeCloud));
    EXPECT_EQ(terminations, 0) << "closing after a login does not quit";
}

TEST_F(MVLoginViewControllerTest, WrongPasswordShowsTheMessageAndKeepsTheFields)
{
    m_cloud.addAccount({.number = QStringLiteral("13800000000"), .password = QStringLiteral("pw")});
    MVLoginViewController *page = openLoginWindow();
    typeInto(page->accountTextField()->textField(), QStringLiteral("13800000000"));
    typeInto(page->passwordTextField()->textField(), QStringLiteral("wrong"));
    // Remember is ticked before the failed login to show the failure does not reset it.
    page->rememberButton()->click();
    ASSERT_TRUE(page->rememberButton()->isChecked());

    // Return in the password field starts the login, as the button would.
    QTest::keyClick(page->passwordTextField()->textField(), Qt::Key_Return);
    ASSERT_TRUE(waitForLoginEnd(page));

    EXPECT_EQ(topAlert(), text("tips_account_or_password_error"));
    EXPECT_EQ(page->accountTextField()->text(), QStringLiteral("13800000000"));
    EXPECT_EQ(page->passwordTextField()->text(), QStringLiteral("wrong"));
    EXPECT_TRUE(page->rememberButton()->isChecked()) << "options stay as the user left them";
    EXPECT_TRUE(page->accountTextField()->textField()->isEnabled());
    EXPECT_FALSE(page->loginButton()->isLoading());
    EXPECT_EQ(homeWindows, 0);
    EXPECT_EQ(m_db.dao().user(), nullptr);
}

TEST_F(MVLoginViewControllerTest, AReturnOrClickDuringALoginStartsNoSecondOne)
{
    // The stall fault keeps the login request pending, so the page stays in its logging-in state
    // for the rest of the test.
    m_cloud.setFault(Fault::Stall, QStringLiteral("users/login"));
    MVLoginViewController *page = openLoginWindow();
    typeInto(page->accountTextField()->textField(), QStringLiteral("13800000000"));
    typeInto(page->passwordTextField()->textField(), QStringLiteral("pw"));

    page->loginButtonClick();
    ASSERT_TRUE(page->isLoggingIn());
    // The test waits until the first request has reached the double, so any later count above 1
    // can only come from a second start.
    ASSERT_TRUE(ZTWaitUntil([this] { return m_cloud.requestCount(QStringLiteral("users/login")) == 1; }));
    // Four more entry points follow: a mouse click, Return on the window, the enter-key
    // notification and a direct call. None of them may add a request.
    QTest::mouseClick(page->loginButton(), Qt::LeftButton);
    QTest::keyClick(m_window, Qt::Key_Return);
    ZTObject::postNotificationName(kMVLoginViewControllerClickEnterKeyNotification);
    page->loginButtonClick();
    // Gives any second request 200 ms to reach the double before counting.
    QTest::qWait(200);

    EXPECT_EQ(m_cloud.requestCount(QStringLiteral("users/login")), 1);
    EXPECT_TRUE(page->isLoggingIn());
    EXPECT_TRUE(page->loginButton()->isLoading());
    EXPECT_FALSE(page->passwordTextField()->textField()->isEnabled());
}

TEST_F(MVLoginViewControllerTest, EmptyFieldsKeepTheButtonOffAndReturnDoesNothing)
{
    MVLoginViewController *page = openLoginWindow();
    EXPECT_FALSE(page->loginButton()->isEnabled());
    typeInto(page->accountTextField()->textField(), QStringLiteral("alice"));
    // An account alone is not enough; the button also needs a password.
    EXPECT_FALSE(page->loginButton()->isEnabled());
    // Return with the button off must not start a login or send a request.
    QTest::keyClick(m_window, Qt::Key_Return);
    EXPECT_FALSE(page->isLoggingIn());
    EXPECT_EQ(m_cloud.requestCount(QStringLiteral("users/login")), 0);
}

TEST_F(MVLoginViewControllerTest, ARememberedAccountShowsBulletsAndLogsInWithItsStoredPassword)
{
    // The stored account and the double's account share the number, so the login made with the
    // stored password succeeds.
    storedCloudAccount(QStringLiteral("13800000001"), QStringLiteral("Bea"), QStringLiteral("secret"));
    m_cloud.addAccount({.number = QStringLiteral("13800000001"), .password = QStringLiteral("secret"),
                        .nickname = QStringLiteral("Bea")});
    listed(QStringLiteral("Bea"))->setToRecentUsed();
    MVLoginViewController *page = openLoginWindow();

    // The field shows the stored nickname, yet the request below sends the number, and the stored
    // password rather than the bullets.
    EXPECT_EQ(page->accountTextField()->text(), QStringLiteral("Bea"));
    EXPECT_EQ(page->passwordTextField()->text(), kBullets);
    // The eye button is hidden while the field shows only the placeholder.
    EXPECT_TRUE(page->passwordTextField()->isSecureButtonHidden());
    EXPECT_TRUE(page->rememberButton()->isChecked());

    page->loginButtonClick();
    ASSERT_TRUE(ZTWaitUntil([this] { return homeWindows == 1; }, 15000));
    const auto requests = m_cloud.requests(QStringLiteral("users/login"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().formValue(QStringLiteral("password")), QStringLiteral("secret"));
    EXPECT_EQ(requests.first().formValue(QStringLiteral("number")), QStringLiteral("13800000001"));
}

TEST_F(MVLoginViewControllerTest, ARememberedLocalAccountLogsInWithoutTyping)
{
    localAccount(QStringLiteral("carol"), QStringLiteral("pw3"), true)->setToRecentUsed();
    MVLoginViewController *page = openLoginWindow();
    ASSERT_EQ(page->passwordTextField()->text(), kBullets);
    // Return reaches the page through the window, whatever has the focus.
    QTest::keyClick(m_window, Qt::Key_Return);
    ASSERT_TRUE(ZTWaitUntil([this] { return homeWindows == 1; }, 15000));
    EXPECT_EQ(m_db.dao().user()->name(), QStringLiteral("carol"));
}

TEST_F(MVLoginViewControllerTest, ClickingIntoThePlaceholderClearsItAndShowsTheEye)
{
    localAccount(QStringLiteral("carol"), QStringLiteral("pw3"), true)->setToRecentUsed();
    MVLoginViewController *page = openLoginWindow();
    ASSERT_EQ(page->passwordTextField()->text(), kBullets);

    // The first click into the placeholder empties the field, shows the eye, switches the account
    // to the typed password and turns the button off.
    QTest::mouseClick(page->passwordTextField()->textField(), Qt::LeftButton);

    EXPECT_TRUE(page->passwordTextField()->text().isEmpty());
    EXPECT_FALSE(page->passwordTextField()->isSecureButtonHidden());
    EXPECT_TRUE(page->user()->isUseDisplayPwd());
    EXPECT_FALSE(page->loginButton()->isEnabled());
    // Typed text is now the password: a wrong one fails.
    QTest::keyClicks(page->passwordTextField()->textField(), QStringLiteral("nope"));
    page->loginButtonClick();
    ASSERT_TRUE(waitForLoginEnd(page));
    EXPECT_EQ(topAlert(), text("tips_account_or_password_error"));
}

TEST_F(MVLoginViewControllerTest, UntickingRememberStoresItAtOnceAndUnticksAutomaticLogin)
{
    // The account is stored with remember and automatic login both ticked.
    const ZTUserModelPtr dave = localAccount(QStringLiteral("dave"), QStringLiteral("pw4"), true, true);
    dave->setToRecentUsed();
    MVLoginViewController *page = openLoginWindow();
    ASSERT_TRUE(page->autoLoginButton()->isChecked());

    // Unticking remember also unticks automatic login on the page, but only the remember flag is
    // written at once.
    QTest::mouseClick(page->rememberButton(), Qt::LeftButton);

    EXPECT_FALSE(page->rememberButton()->isChecked());
    EXPECT_FALSE(page->autoLoginButton()->isChecked());
    EXPECT_EQ(storedText(dave->DBID(), QStringLiteral("isRememberPassword")), QStringLiteral("0"));
    EXPECT_EQ(storedText(dave->DBID(), QStringLiteral("isAutoLogin")), QStringLiteral("1"))
        << "only the remember flag is saved";
    EXPECT_FALSE(storedText(dave->DBID(), QStringLiteral("password")).isEmpty())
        << "a local account keeps its own password";

    // Ticking automatic login ticks remember, saved only by a login.
    QTest::mouseClick(page->autoLoginButton(), Qt::LeftButton);
    EXPECT_TRUE(page->rememberButton()->isChecked());
    EXPECT_EQ(storedText(dave->DBID(), QStringLiteral("isRememberPassword")), QStringLiteral("0"));
}

TEST_F(MVLoginViewControllerTest, UntickingRememberForgetsAStoredCloudPassword)
{
    const ZTUserModelPtr bea =
        storedCloudAccount(QStringLiteral("13800000001"), QStringLiteral("Bea"), QStringLiteral("secret"));
    bea->setToRecentUsed();
    ASSERT_FALSE(storedText(bea->DBID(), QStringLiteral("password")).isEmpty());
    MVLoginViewController *page = openLoginWindow();

    // For a cloud account, unticking remember erases the stored password in the store and in the
    // listed model, and blanks the field.
    QTest::mouseClick(page->rememberButton(), Qt::LeftButton);

    EXPECT_TRUE(storedText(bea->DBID(), QStringLiteral("password")).isEmpty());
    EXPECT_EQ(storedText(bea->DBID(), QStringLiteral("isRememberPassword")), QStringLiteral("0"));
    EXPECT_TRUE(bea->password().isEmpty()) << "the listed account forgets it too";
    EXPECT_TRUE(page->passwordTextField()->text().isEmpty()) << "the placeholder goes with it";
    EXPECT_FALSE(page->passwordTextField()->isSecureButtonHidden());
    EXPECT_FALSE(page->loginButton()->isEnabled());
}

TEST_F(MVLoginViewControllerTest, ACloudLoginWithoutRememberStoresNoPassword)
{
    m_cloud.addAccount({.number = QStringLiteral("13800000002"), .password = QStringLiteral("pw"),
                        .nickname = QStringLiteral("Cy")});
    MVLoginViewController *page = openLoginWindow();
    typeInto(page->accountTextField()->textField(), QStringLiteral("13800000002"));
    typeInto(page->passwordTextField()->textField(), QStringLiteral("pw"));
    // An account typed by hand starts with remember off, so the successful login below must not
    // store the password.
    ASSERT_FALSE(page->rememberButton()->isChecked()) << "a typed account starts without remember";
    page->loginButtonClick();
    ASSERT_TRUE(ZTWaitUntil([this] { return homeWindows == 1; }, 15000));
    const ZTUserModelPtr cy = m_db.dao().user();
    ASSERT_NE(cy, nullptr);
    EXPECT_TRUE(storedText(cy->DBID(), QStringLiteral("password")).isEmpty());
}

TEST_F(MVLoginViewControllerTest, TypingASavedNameInOtherCaseSwitchesToThatAccount)
{
    localAccount(QStringLiteral("Erin"), QStringLiteral("pw5"), true);
    MVLoginViewController *page = openLoginWindow();
    ASSERT_EQ(page->user()->name(), QStringLiteral("Erin")) << "the newest account is the recently used one";
    // The page's change handler is called by hand after setText; the empty name then gives a blank
    // account with DBID 0.
    page->accountTextField()->setText(QString());
    page->textFieldTextDidChange(page->accountTextField());
    ASSERT_EQ(page->user()->DBID(), 0);

    // The typed name matches a saved one regardless of case, so the field takes the saved spelling
    // and the page takes that account with its placeholder.
    typeInto(page->accountTextField()->textField(), QStringLiteral("eRIN"));

    EXPECT_EQ(page->accountTextField()->text(), QStringLiteral("Erin")) << "the name as saved";
    EXPECT_EQ(page->user()->DBID(), listed(QStringLiteral("Erin"))->DBID());
    EXPECT_EQ(page->passwordTextField()->text(), kBullets);

    // One more character: a blank account of that name.
    QTest::keyClicks(page->accountTextField()->textField(), QStringLiteral("X"));
    EXPECT_EQ(page->accountTextField()->text(), QStringLiteral("ErinX"));
    EXPECT_EQ(page->user()->DBID(), 0);
    EXPECT_TRUE(page->passwordTextField()->text().isEmpty());
    // A typed name that matches no account comes with remember ticked and automatic login off,
    // unlike the page with no recent account below, where both are off.
    EXPECT_TRUE(page->rememberButton()->isChecked());
    EXPECT_FALSE(page->autoLoginButton()->isChecked());
    QTest::keyClicks(page->accountTextField()->textField(), QStringLiteral("Y"));
    EXPECT_EQ(page->accountTextField()->text(), QStringLiteral("ErinXY"));
}

TEST_F(MVLoginViewControllerTest, WithoutARecentlyUsedAccountThePageOpensEmptyWithBothOptionsOff)
{
    // With no account marked recently used, nothing is preselected when the page opens.
    localAccount(QStringLiteral("finn"), QStringLiteral("pw"))->setIsRecentUsed(false);
    MVLoginViewController *page = openLoginWindow();
    EXPECT_TRUE(page->accountTextField()->text().isEmpty());
    EXPECT_FALSE(page->rememberButton()->isChecked());
    EXPECT_FALSE(page->autoLoginButton()->isChecked());
}

// One parameter row: how many accounts are stored and the list height in pixels expected for them.
struct ListHeightCase
{
    int accounts;
    int height;
};

class MVUserListHeightTest : public MVLoginViewControllerTest, public ::testing::WithParamInterface<ListHeightCase>
{
};

TEST_P(MVUserListHeightTest, FollowsTheNumberOfAccounts)
{
    const ListHeightCase c = GetParam();
    // The static formula is checked first. The shown list must then have that height, sit 2 px
    // below the account field's bottom and match its width.
    EXPECT_EQ(MVUserListView::heightForCount(c.accounts), c.height);
    for (int i = 0; i < c.accounts; ++i)
        localAccount(QStringLiteral("user%1").arg(i), QStringLiteral("pw"));
    MVLoginViewController *page = openLoginWindow();
    QTest::mouseClick(page->showUserListButton(), Qt::LeftButton);
    ASSERT_TRUE(page->userListView()->isVisible());
    EXPECT_EQ(page->userListView()->height(), c.height);
    EXPECT_EQ(page->userListView()->y(), page->accountTextField()->geometry().bottom() + 2);
    EXPECT_EQ(page->userListView()->width(), page->accountTextField()->width());
}

// Heights rise by 50 per account, from 70 at one account to 170 at three, and stop at 195 from
// four on, so six accounts also give 195. The name generator uses the count, so a case is reported
// as Accounts/MVUserListHeightTest.FollowsTheNumberOfAccounts/4.
INSTANTIATE_TEST_SUITE_P(Accounts, MVUserListHeightTest,
                         ::testing::Values(ListHeightCase{1, 70}, ListHeightCase{2, 120}, ListHeightCase{3, 170},
                                           ListHeightCase{4, 195}, ListHeightCase{6, 195}),
                         [](const auto &info) { return std::to_string(info.param.accounts); });

TEST_F(MVLoginViewControllerTest, NoWordEndOfTheOptionsShowsBesideTheOpenList)
{
    // One account: the list ends above the options; three and more: it
    // lies over them, and they are wider than it.
    const struct
    {
        int accounts;
        bool overTheOptions;
    } cases[] = {{1, false}, {3, true}, {5, true}};
    // made carries over between cases, so accounts accumulate: 1, then 3, then 5 in total, adding
    // only the missing ones.
    int made = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.accounts);
        for (; made < c.accounts; ++made)
            localAccount(QStringLiteral("user%1").arg(made), QStringLiteral("pw"));
        // The window is reopened for each case so the list is built from the current store.
        if (m_window)
            m_window->closeController();
        MVLoginViewController *page = openLoginWindow();
        QWidget *options = page->containerView();
        ASSERT_GT(options->width(), page->userListView()->width());
        EXPECT_TRUE(options->isVisible());
        QTest::mouseClick(page->showUserListButton(), Qt::LeftButton);
        ASSERT_TRUE(page->userListView()->isVisible());
        // Whether the list overlaps the options must match the case, or the visibility check below
        // would test nothing.
        ASSERT_EQ(page->userListView()->geometry().intersects(options->geometry()), c.overTheOptions);
        // What the list lies over shows whole or not at all.
        EXPECT_EQ(options->isVisible(), !c.overTheOptions);
        // A click at (5, 395) on the overlay falls outside the list and closes it, after which the
        // options show again.
        QTest::mouseClick(page->disabledUserInteractionView(), Qt::LeftButton, {}, QPoint(5, 395));
        EXPECT_FALSE(page->userListView()->isVisible());
        EXPECT_TRUE(options->isVisible());
    }
}

TEST_F(MVLoginViewControllerTest, TheListOpensOverADisabledPageAndClosesOnAClickOutside)
{
    localAccount(QStringLiteral("gail"), QStringLiteral("pw"));
    MVLoginViewController *page = openLoginWindow();
    QTest::mouseClick(page->showUserListButton(), Qt::LeftButton);
    ASSERT_TRUE(page->userListView()->isVisible());
    // While the list is open, an overlay covers the page and the option boxes are disabled.
    EXPECT_TRUE(page->disabledUserInteractionView()->isVisible());
    EXPECT_FALSE(page->rememberButton()->isEnabled());

    QTest::mouseClick(page->disabledUserInteractionView(), Qt::LeftButton, {}, QPoint(5, 395));

    EXPECT_FALSE(page->userListView()->isVisible());
    EXPECT_FALSE(page->disabledUserInteractionView()->isVisible());
    EXPECT_TRUE(page->rememberButton()->isEnabled());
}

TEST_F(MVLoginViewControllerTest, ChoosingARowTakesTheAccountAndClosesTheList)
{
    localAccount(QStringLiteral("hal"), QStringLiteral("pw"), true);
    localAccount(QStringLiteral("ivy"), QStringLiteral("pw"));
    MVLoginViewController *page = openLoginWindow();
    ASSERT_EQ(page->user()->name(), QStringLiteral("ivy"));
    QTest::mouseClick(page->showUserListButton(), Qt::LeftButton);
    drain();

    // Rows in list order: ivy (recently used) first, then hal.
    const QRect second = page->userListView()->tableView()->rectForRowAtIndexPath(KKIndexPathForRow(1, 0));
    QWidget *viewport = page->userListView()->tableView()->tableView()->viewport();
    ASSERT_NE(viewport, nullptr);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, second.center());

    EXPECT_FALSE(page->userListView()->isVisible());
    EXPECT_EQ(page->user()->name(), QStringLiteral("hal"));
    // Choosing a remembered account brings its placeholder and closes the list.
    EXPECT_EQ(page->passwordTextField()->text(), kBullets);
    EXPECT_TRUE(page->rememberButton()->isEnabled());
}

TEST_F(MVLoginViewControllerTest, DeletingTheShownAccountBlanksThePageAfterTheQuestion)
{
    const ZTUserModelPtr jo = localAccount(QStringLiteral("jo"), QStringLiteral("pw"), true);
    const ZTUserModelPtr kim = localAccount(QStringLiteral("kim"), QStringLiteral("pw"), true);
    MVLoginViewController *page = openLoginWindow();
    ASSERT_EQ(page->user()->name(), QStringLiteral("kim"));
    QTest::mouseClick(page->showUserListButton(), Qt::LeftButton);

    // Cancel keeps everything, the list stays open.
    ZTObject::postNotificationName(kZTDeleteUserNotification, QVariant::fromValue(kim));
    ASSERT_EQ(topAlert(), text("tips_ask_delete_the_account"));
    ZTAlertCenter::shared().answerTop(false);
    EXPECT_TRUE(rowExists(kim->DBID()));
    EXPECT_TRUE(page->userListView()->isVisible());

    ZTObject::postNotificationName(kZTDeleteUserNotification, QVariant::fromValue(kim));
    ZTAlertCenter::shared().answerTop(true);

    EXPECT_FALSE(rowExists(kim->DBID()));
    // After a confirmed deletion of the shown account, the page is blank: empty fields, a blank
    // account with DBID 0 and the list closed. One row remains, and the formula gives it height
    // 70.
    EXPECT_TRUE(page->accountTextField()->text().isEmpty());
    EXPECT_TRUE(page->passwordTextField()->text().isEmpty());
    EXPECT_EQ(page->user()->DBID(), 0);
    EXPECT_FALSE(page->userListView()->isVisible());
    EXPECT_TRUE(page->rememberButton()->isEnabled());
    EXPECT_EQ(page->userListView()->userList().size(), 1);
    EXPECT_EQ(MVUserListView::heightForCount(1), 70);
}

TEST_F(MVLoginViewControllerTest, DeletingAnotherAccountKeepsThePageAndTheLastOneHidesTheList)
{
    const ZTUserModelPtr lee = localAccount(QStringLiteral("lee"), QStringLiteral("pw"), true);
    const ZTUserModelPtr max = localAccount(QStringLiteral("max"), QStringLiteral("pw"), true);
    MVLoginViewController *page = openLoginWindow();
    // Deleting an account that is not shown leaves the page on the shown account and its
    // placeholder.
    page->deleteUser(lee);
    EXPECT_EQ(page->user()->name(), QStringLiteral("max"));
    EXPECT_EQ(page->passwordTextField()->text(), kBullets);

    page->deleteUser(max);
    EXPECT_TRUE(m_db.dao().userList().isEmpty());
    // With the store empty, opening the list and clicking outside leaves it hidden.
    QTest::mouseClick(page->showUserListButton(), Qt::LeftButton);
    QTest::mouseClick(page->disabledUserInteractionView(), Qt::LeftButton, {}, QPoint(5, 395));
    EXPECT_FALSE(page->userListView()->isVisible());
}

TEST_F(MVLoginViewControllerTest, TheDeleteButtonAnnouncesTheRowWithoutChoosingIt)
{
    const ZTUserModelPtr ned = localAccount(QStringLiteral("ned"), QStringLiteral("pw"));
    // A cell without a parent, sized and freed by hand at the end of the test.
    auto *cell = KKMake<MVUserListTableViewCell>();
    cell->resize(230, 50);
    cell->setUser(ned);
    ZTUserModelPtr announced;
    int selections = 0;
    QObject context;
    ZTObject::observeNotification(&context, kZTDeleteUserNotification, [&](const ZTNotification &n) {
        announced = n.object.value<ZTUserModelPtr>();
    });
    ZTObject::observeNotification(&context, kZTSelectedUserNotification,
                                  [&](const ZTNotification &) { ++selections; });
    // The delete button must post only the delete notification, never a selection.
    QTest::mouseClick(cell->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(announced, ned);
    EXPECT_EQ(selections, 0);
    EXPECT_FALSE(cell->cloudImageView()->isVisibleTo(cell)) << "a local account has no cloud mark";
    delete cell;
}

TEST_F(MVLoginViewControllerTest, TheLanguageMenuListsEveryLanguageAndChoosesOne)
{
    MVLoginViewController *page = openLoginWindow();
    QTest::mouseClick(page->languageButton(), Qt::LeftButton);
    ASSERT_NE(page->languageMenu(), nullptr);
    QList<QAction *> items;
    for (QAction *action : page->languageMenu()->actions()) {
        // Separators are skipped so that positions in items match language numbers.
        if (!action->isSeparator())
            items << action;
    }
    ASSERT_EQ(items.size(), 8);
    // Eight languages plus a separator after each gives 16 actions.
    EXPECT_EQ(page->languageMenu()->actions().size(), 16) << "a separator after every item";
    // At the start, language 0 is current and its item is checked.
    EXPECT_TRUE(items.at(0)->isChecked());
    EXPECT_EQ(items.at(1)->text(), QStringLiteral("English"));
    items.at(6)->trigger();
    EXPECT_EQ(ZTHelper::helper().currentLanguage(), 6u);
    QTest::mouseClick(page->languageButton(), Qt::LeftButton);
    int checked = -1;
    int index = 0;
    // The menu is reopened and scanned again, counting only non-separators, so the checked index
    // can be compared with the language number.
    for (QAction *action : page->languageMenu()->actions()) {
        if (action->isSeparator())
            continue;
        if (action->isChecked())
            checked = index;
        ++index;
    }
    EXPECT_EQ(checked, 6);
    // Setting language 0 again restores the language for later tests, and the button text follows
    // at once.
    ZTHelper::setUserLanguage(0);
    EXPECT_EQ(page->loginButton()->text(), text("action_sign_in"));
    page->languageMenu()->close();
}

TEST_F(MVLoginViewControllerTest, MoreShowsTheHelpPageInAPopover)
{
    QPointer<KKPage> help;
    // The shell's page factory is replaced so the test can check that the popover parents the page
    // it made.
    MVAccountShell::shared().makeHelpPage = [&help] { return help = KKMake<KKPage>(); };
    MVLoginViewController *page = openLoginWindow();
    QTest::mouseClick(page->moreButton(), Qt::LeftButton);
    ASSERT_NE(page->helpPopover(), nullptr);
    EXPECT_TRUE(page->helpPopover()->isVisible());
    EXPECT_EQ(page->helpPopover()->size(), QSize(320, 250));
    EXPECT_EQ(help->parentWidget(), page->helpPopover());
    page->helpPopover()->close();
}

TEST_F(MVLoginViewControllerTest, AResetLeadsToTheNewPasswordPageWithoutTheVerificationStep)
{
    QString handed;
    QPointer<KKPage> next;
    MVAccountShell::shared().makeChangePasswordPage = [&](const QString &account) {
        handed = account;
        return next = KKMake<KKPage>();
    };
    MVLoginViewController *page = openLoginWindow();
    QTest::mouseClick(page->forgetButton(), Qt::LeftButton);
    KKNavigationController *navigation = m_window->loginRootViewController()->navController();
    auto *verification = qobject_cast<MVVerificationViewController *>(navigation->topViewController());
    ASSERT_NE(verification, nullptr);
    // The forget button pushes the verification page with type 1.
    EXPECT_EQ(verification->type(), 1u);

    // A reset replaces the verification page: the stack holds only the login page and the
    // new-password page, and the account is handed to the factory.
    page->changePasswordWithAccount(QStringLiteral("ann@example.com"));
    drain();

    EXPECT_EQ(handed, QStringLiteral("ann@example.com"));
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_EQ(navigation->viewControllers().at(0), page);
    EXPECT_EQ(navigation->viewControllers().at(1), next.data());
}

TEST_F(MVLoginViewControllerTest, ARegisteredAccountComesBackToTheLoginPage)
{
    std::function<void(const ZTUserModelPtr &)> done;
    // The factory keeps the completion callback so the test can call it as if registration had
    // finished.
    MVAccountShell::shared().makeUserInfoPage = [&](const QString &, std::function<void(const ZTUserModelPtr &)> c) {
        done = std::move(c);
        return KKMake<KKPage>();
    };
    MVLoginViewController *page = openLoginWindow();
    QTest::mouseClick(page->createCloudButton(), Qt::LeftButton);
    KKNavigationController *navigation = m_window->loginRootViewController()->navController();
    // The create-cloud button pushes the verification page with type 0.
    ASSERT_EQ(qobject_cast<MVVerificationViewController *>(navigation->topViewController())->type(), 0u);
    // Return on the verification page starts no login underneath.
    typeInto(page->accountTextField()->textField(), QString());
    page->accountTextField()->setText(QStringLiteral("13800000009"));
    page->passwordTextField()->setText(QStringLiteral("pw"));
    // The change handler is called by hand so the button turns on from the values set above.
    page->textFieldTextDidChange(page->passwordTextField());
    ASSERT_TRUE(page->loginButton()->isEnabled());
    QTest::keyClick(m_window, Qt::Key_Return);
    EXPECT_FALSE(page->isLoggingIn());
    // The user-info page replaces the verification page, leaving two pages on the stack.
    page->improvedUserInfoWithVerifyType(1, QStringLiteral("13800000009"));
    drain();
    EXPECT_EQ(navigation->viewControllers().size(), 2);
    ASSERT_TRUE(done);
    // Calling the kept callback with a stored account fills the login page with its nickname.
    done(storedCloudAccount(QStringLiteral("13800000009"), QStringLiteral("Zed"), QStringLiteral("pw")));
    EXPECT_EQ(page->accountTextField()->text(), QStringLiteral("Zed"));
}

TEST(MVUserListTableViewCellText, ALongNameWrapsToTwoLinesAndIsCutAtTheEnd)
{
    QFont font;
    font.setPixelSize(12);
    // At 12 px and a width of 100, a short name is returned unchanged.
    EXPECT_EQ(MVUserListTableViewCell::twoLineText(QStringLiteral("Ann"), font, 100), QStringLiteral("Ann"));
    const QString longName = QStringLiteral("Maximilian Alexander Fitzgerald-Worthington the Third");
    const QString shown = MVUserListTableViewCell::twoLineText(longName, font, 100);
    // A long name gives exactly one line break and ends with an ellipsis, so it takes two lines at
    // most.
    EXPECT_EQ(shown.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
}

TEST(MVLoginViewControllerLayout, TheOptionAreaIsAtLeastTheFieldWidth)
{
    // As the cases show, 230 is the floor: small or negative inputs give 230, and a larger second
    // entry widens the area to 260.
    EXPECT_EQ(MVLoginViewController::optionAreaWidth({80, 90, 70, 100}), 230);
    EXPECT_EQ(MVLoginViewController::optionAreaWidth({80, 130, 70, 100}), 260);
    EXPECT_EQ(MVLoginViewController::optionAreaWidth({-5, -1}), 230);
}

} // namespace
