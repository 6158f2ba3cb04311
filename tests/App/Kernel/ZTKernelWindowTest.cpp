/*
 * Tests the older kernel main window for a signed-in account, with the windows it opens recorded
 * by ZTShellScreens. The fixture builds a test database with a User table, logs an account in over
 * it, and then builds and shows the window. The checks cover the window sizes, menu selection and
 * pages, menu and badge layout, accessibility, drop and notification routing, and the close
 * button. Parameterized cases replace the login hook in ZTUserRecordLinks::shared() to check which
 * answers sign a cloud account out when the window opens. Further cases repeat this with the real
 * login against the cloud-service double, and check that the shell builds the help and kernel
 * windows by name.
 */
#include "../Shell/ZTShellDoubles.h"
#include "Base/ZTLabel.h"
#include "Database/ZTDAO.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Help/ZTHelpViewController.h"
#include "Help/ZTHelpWinCtrl.h"
#include "Kernel/ZTKernelMenuButton.h"
#include "Kernel/ZTKernelViewController.h"
#include "Kernel/ZTKernelWinCtrl.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Model/User/ZTUserRecordLinks.h"
#include "Settings/ZTSettingsViewController.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/Cloud/ZTCloudServiceDouble.h"
#include "support/ZTTestCaseName.h"
#include "support/ZTTestWait.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Foundation/ZTAppSettings.h"

#include <QLabel>
#include <QTest>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <gtest/gtest.h>

namespace {

// The older main window of a signed-in local account, every other area's
// window recorded.
class ZTKernelWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Members are initialised before SetUp runs, so the database, the logged-in account and
        // the recording screens are in place before the window is built.
        window = KKMake<ZTKernelWinCtrl>();
        window->showWindow();
        root = window->kernelViewController();
    }
    // window is a QPointer, so a window that is already destroyed makes this a delete of null.
    void TearDown() override { delete window.data(); }

    QList<int> selectedEntries() const
    {
        QList<int> selected;
        // Indexes of the selected menu entries; exclusive selection gives exactly one.
        for (int i = 0; i < root->menuButtons().size(); ++i) {
            if (root->menuButtons().at(i)->isSelected())
                selected << i;
        }
        return selected;
    }
    QList<int> shownPages() const
    {
        QList<int> shown;
        // isHidden reports only an explicit hide, so this lists the pages switched on, whether or
        // not the window itself is showing.
        for (int i = 0; i < root->contentViews().size(); ++i) {
            if (!root->contentViews().at(i)->isHidden())
                shown << i;
        }
        return shown;
    }

    // Declaration order matters: account holds db and is built after it, and is destroyed before
    // it.
    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable}}};
    ZTLoggedInAccount account{db};
    ZTShellScreens screens;
    QPointer<ZTKernelWinCtrl> window;
    ZTKernelViewController *root = nullptr;
};

TEST_F(ZTKernelWindowTest, OpensAt1010By640OnTheFaxPage)
{
    // The sizes are the content's: the menu bar comes on top of them.
    EXPECT_EQ(window->view()->size(), QSize(1010, 640));
    EXPECT_EQ(window->size(), QSize(1010, 640 + window->menuBarHeight()));
    // Like the home window, sizes are the content size plus the menu bar, but the minimum height
    // here is 580, below the 640 it opens at.
    EXPECT_EQ(window->minimumSize(), QSize(800, 580 + window->menuBarHeight()));
    EXPECT_EQ(AppDelegate::sharedAppDelegate()->mainWindowController(), window.data());
    ASSERT_EQ(root->menuButtons().size(), 5);
    // There is one more content view than there are menu entries; the next test shows that no
    // click ever reveals the help page.
    ASSERT_EQ(root->contentViews().size(), 6);
    EXPECT_EQ(selectedEntries(), QList<int>({0}));
    EXPECT_EQ(shownPages(), QList<int>({0}));
    EXPECT_EQ(root->menuButtons().at(4)->titleLabel()->text(), QStringLiteral("Settings"));
    EXPECT_EQ(root->sendFaxTipLabel()->text(), QStringLiteral("Send a fax"));
}

TEST_F(ZTKernelWindowTest, MenuClicksShowOnePageAndNeverTheHelpPage)
{
    // The clicks jump between entries in no fixed order and end on 0; after each click the
    // selected entry and the shown page are the same single index.
    for (int i : {4, 2, 1, 3, 0}) {
        QTest::mouseClick(root->menuButtons().at(i), Qt::LeftButton);
        EXPECT_EQ(selectedEntries(), QList<int>({i}));
        EXPECT_EQ(shownPages(), QList<int>({i}));
    }
    EXPECT_TRUE(root->contentViews().at(4) == root->settingsVC());
    EXPECT_TRUE(root->helpVC()->isHidden());
}

TEST_F(ZTKernelWindowTest, TheMenuStacksFromTheTopWithSettingsAtTheBottom)
{
    const QList<QRect> frames = ZTKernelViewController::menuButtonFrames(5, QSize(80, 462));
    // The first four entries stack 64 high from y = 0 (0, 64, 128, 192), while the last one sits
    // against the bottom: 462 − 64 = 398.
    EXPECT_EQ(frames, QList<QRect>({QRect(0, 0, 80, 64), QRect(0, 64, 80, 64), QRect(0, 128, 80, 64),
                                     QRect(0, 192, 80, 64), QRect(0, 398, 80, 64)}));
    // With a single entry, that entry is the bottom one: 300 − 64 = 236.
    EXPECT_EQ(ZTKernelViewController::menuButtonFrames(1, QSize(80, 300)), QList<QRect>({QRect(0, 236, 80, 64)}));

    // In the window, whatever its height.
    for (const int height : {640, 900}) {
        window->resize(1010, height);
        // Processes events so that the resize reaches the layout before the frames are read.
        QCoreApplication::processEvents();
        const QWidget *area = root->menuConstraintView();
        const ZTKernelMenuButton *settings = root->menuButtons().last();
        // QRect::bottom is inclusive, so an entry flush with the area ends at height − 1.
        EXPECT_EQ(settings->geometry().bottom(), area->height() - 1) << height;
        EXPECT_EQ(root->menuButtons().at(3)->geometry().top(), 3 * 64) << height;
    }
}

// One badge case: the name labels the test, and an empty text means the badge must be hidden.
struct BadgeCase
{
    const char *name;
    qint64 number;
    const char *text;
};

// gtest uses this overload to print a failing parameter as its name instead of its raw bytes.
void PrintTo(const BadgeCase &c, std::ostream *os) { *os << c.name; }

class ZTKernelMenuBadgeTest : public ::testing::TestWithParam<BadgeCase>
{
};

TEST_P(ZTKernelMenuBadgeTest, ShowsTheCountUpTo99)
{
    const BadgeCase &c = GetParam();
    // The button has no parent, so the test deletes it itself.
    auto *button = KKMake<ZTKernelMenuButton>();
    button->resize(80, 64);
    button->show();
    button->setBadgeNumber(c.number);
    EXPECT_EQ(button->badgeNumberLabel()->text(), QString::fromUtf8(c.text));
    // The badge is visible exactly when the expected text is non-empty, so counts of 0 or below
    // hide it.
    EXPECT_EQ(button->badgeNumberLabel()->isVisible(), *c.text != 0);
    if (*c.text) {
        EXPECT_EQ(button->badgeNumberLabel()->pos(), QPoint(55, 5));
        // For a shown badge, the label sits at (55, 5) and is at least as wide as it is tall.
        EXPECT_GE(button->badgeNumberLabel()->width(), button->badgeNumberLabel()->height());
    }
    delete button;
}

const BadgeCase kBadgeCases[] = {
    {"Negative", -3, ""}, {"Zero", 0, ""}, {"One", 1, "1"}, {"NinetyNine", 99, "99"}, {"Hundred", 100, "99+"},
};

INSTANTIATE_TEST_SUITE_P(Counts, ZTKernelMenuBadgeTest, ::testing::ValuesIn(kBadgeCases),
                         ZTTestCaseName(&BadgeCase::name));

TEST_F(ZTKernelWindowTest, TheMenuEntriesAreButtonsForTheKeyboardAndForReaders)
{
    ZTKernelMenuButton *contacts = root->menuButtons().at(2);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(contacts);
    ASSERT_TRUE(reader);
    // Screen readers see the entry as a button, named by its visible title.
    EXPECT_EQ(reader->role(), QAccessible::Button);
    EXPECT_EQ(reader->text(QAccessible::Name), contacts->titleLabel()->text());
    EXPECT_FALSE(reader->text(QAccessible::Name).isEmpty());

    contacts->setFocus(Qt::TabFocusReason);
    // Space on an entry that has tab focus selects it, as a click does.
    QTest::keyClick(contacts, Qt::Key_Space);
    EXPECT_EQ(selectedEntries(), QList<int>{2});

    ZTKernelMenuButton *favourites = root->menuButtons().at(3);
    ASSERT_TRUE(QAccessible::queryAccessibleInterface(favourites)->actionInterface());
    // The accessible press action on the favourites entry selects it as well.
    QAccessible::queryAccessibleInterface(favourites)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_EQ(selectedEntries(), QList<int>{3});
}

TEST_F(ZTKernelWindowTest, TheIconSitsOverItsTitleInTheEntry)
{
    const ZTKernelMenuButton *entry = root->menuButtons().first();
    const QRect icon = entry->imageView()->geometry();
    const QRect title = entry->titleLabel()->geometry();
    EXPECT_EQ(icon.size(), QSize(25, 25));
    EXPECT_EQ(icon.x(), (entry->width() - 25) / 2);
    // QRect::bottom is inclusive, so the title starts on the row right under the icon.
    EXPECT_EQ(title.top(), icon.bottom() + 1);
    // The icon and title are centred together vertically; for example, a title 17 high in a
    // 64-high entry puts the icon top at (64 − 25 − 17) / 2 = 11.
    EXPECT_EQ(icon.top(), (entry->height() - 25 - title.height()) / 2);
}

TEST_F(ZTKernelWindowTest, DroppedAddressBooksGoToContactsAndOtherFilesToANewFax)
{
    // People.VCF comes first and is matched ignoring case, so the drop selects contacts (entry 2)
    // and opens no compose window.
    root->dropFiles({QStringLiteral("/tmp/People.VCF"), QStringLiteral("/tmp/letter.pdf")});
    EXPECT_EQ(selectedEntries(), QList<int>({2}));
    EXPECT_TRUE(screens.named("MVSendFaxWindowController").isEmpty());

    // Here the pdf comes first, so even with a csv in second place a type-0 compose window opens
    // with both paths in order.
    root->dropFiles({QStringLiteral("/tmp/letter.pdf"), QStringLiteral("/tmp/People.csv")});
    const auto compose = screens.named("MVSendFaxWindowController");
    ASSERT_EQ(compose.size(), 1);
    EXPECT_EQ(compose.first()->type, 0u);
    EXPECT_EQ(compose.first()->filePaths,
              QStringList({QStringLiteral("/tmp/letter.pdf"), QStringLiteral("/tmp/People.csv")}));
}

TEST_F(ZTKernelWindowTest, RoutesRequestsAndIgnoresThemWithoutAnObject)
{
    // Posted with no object, none of these four requests opens a compose window.
    for (const char *name : {"kZTReplyFaxNotification", "kZTForwardFaxNotification",
                             "kZTSendFaxToPhoneWinCtrlNotification", "kZTMonitorDeviceNotification"})
        ZTObject::postNotificationName(QString::fromLatin1(name));
    EXPECT_TRUE(screens.named("MVSendFaxWindowController").isEmpty());

    auto phone = std::make_shared<ZTContactsPhoneModel>();
    phone->setNumber(QStringLiteral("800"));
    ZTObject::postNotificationName(QStringLiteral("kZTSendFaxToPhoneWinCtrlNotification"), QVariant::fromValue(phone));
    ASSERT_EQ(screens.named("MVSendFaxWindowController").size(), 1);
    EXPECT_EQ(screens.named("MVSendFaxWindowController").first()->phones.first(), phone);

    ZTObject::postNotificationName(QStringLiteral("kZTShowAddDeviceWindowNotification"));
    ZTObject::postNotificationName(QStringLiteral("kZTShowAddDeviceWindowNotification"));
    // As in the home window, the second add-device request reuses the first window.
    EXPECT_EQ(screens.named("MVAddDeviceWindowController").size(), 1);
}

TEST_F(ZTKernelWindowTest, TheCloseButtonKeepsTheWindow)
{
    window->close();
    // Lets deferred deletes run, so the QPointer would be null if closing had destroyed the
    // window.
    ZTDrainEvents();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isMinimized() || !window->isVisible());
}

// A revalidation case: the code the stubbed login answers with, and whether opening the window
// must sign out.
struct RevalidationCase
{
    const char *name;
    quint64 code;
    bool signsOut;
};

void PrintTo(const RevalidationCase &c, std::ostream *os) { *os << c.name; }

class ZTKernelRevalidationTest : public ::testing::TestWithParam<RevalidationCase>
{
protected:
    // Each case replaces the shared login hook; a copy is taken here and put back in TearDown so
    // later tests get the real login.
    void SetUp() override { saved = ZTUserRecordLinks::shared(); }
    void TearDown() override { ZTUserRecordLinks::shared() = saved; }
    ZTUserRecordLinks saved;
};

TEST_P(ZTKernelRevalidationTest, SignsOutOnlyWhenTheServiceTurnsTheAccountDown)
{
    const RevalidationCase &c = GetParam();
    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable}}};
    // Each case builds its own database and cloud account (id 9) instead of using the
    // local-account fixture.
    auto cloudUser = ZTLoggedInAccount::newUser(9);
    cloudUser->setType(ZTUserModel::TypeCloud);
    ZTLoggedInAccount account(db, cloudUser);
    ZTShellScreens screens;
    int logins = 0;
    // The stub counts its calls, checks that it was asked about the stored cloud user, and answers
    // at once with the case's code, passing the user back only for code 0.
    ZTUserRecordLinks::shared().login = [&](const ZTUserModelPtr &user, ZTUserRecordLinks::LoginResult result) {
        ++logins;
        EXPECT_EQ(user, cloudUser);
        result(c.code, c.code == 0 ? user : nullptr);
    };
    int signOuts = 0;
    // The observation is tied to observer, a local of this test, and counts each logout
    // notification.
    QObject observer;
    ZTObject::observeNotification(&observer, QStringLiteral("kZTUserLogoutNotification"),
                                  [&](const ZTNotification &) { ++signOuts; });

    QPointer<ZTKernelWinCtrl> window = KKMake<ZTKernelWinCtrl>();
    // Because the stub answers synchronously, the window's revalidation has both started and
    // finished by the time KKMake returns.
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(signOuts, c.signsOut ? 1 : 0);
    // isRejection has to agree with the sign-outs: 1005 and 1006 sign out, while 0, 1 and 2 leave
    // the session.
    EXPECT_EQ(ZTKernelViewController::isRejection(c.code), c.signsOut);
    delete window.data();
}

const RevalidationCase kRevalidationCases[] = {
    {"Accepted", 0, false},       {"UnusableReply", 1, false}, {"Unreachable", 2, false},
    {"WrongPassword", 1005, true}, {"NoSuchAccount", 1006, true},
};

INSTANTIATE_TEST_SUITE_P(Codes, ZTKernelRevalidationTest, ::testing::ValuesIn(kRevalidationCases),
                         ZTTestCaseName(&RevalidationCase::name));

TEST(ZTKernelLocalAccountTest, ALocalAccountIsNotRevalidated)
{
    ZTUserRecordLinks saved = ZTUserRecordLinks::shared();
    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable}}};
    // No user is passed here, as the local-account fixture does too, so this is the local account.
    ZTLoggedInAccount account(db);
    ZTShellScreens screens;
    int logins = 0;
    ZTUserRecordLinks::shared().login = [&](const ZTUserModelPtr &, ZTUserRecordLinks::LoginResult) { ++logins; };
    auto *window = KKMake<ZTKernelWinCtrl>();
    // Opening the window does not call the login hook at all for this account.
    EXPECT_EQ(logins, 0);
    delete window;
    // Restored by hand, because this plain TEST has no TearDown.
    ZTUserRecordLinks::shared() = saved;
}

TEST(ZTShellRegistrationTest, TheShellOpensHelpAndTheOlderMainWindowByName)
{
    // The real screens first, then the recording doubles over the login and
    // other windows this test only expects to be asked for.
    AppScreens::installDefaults();
    ZTShellScreens screens;
    AppDelegate *delegate = AppDelegate::sharedAppDelegate();
    auto *help = qobject_cast<ZTHelpWinCtrl *>(delegate->newWindowControllerWithIdentifier(QStringLiteral("ZTHelpWinCtrl")));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->size(), QSize(300, 300));
    EXPECT_EQ(help->minimumSize(), QSize(300, 300));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Help"));
    // The help window is fixed at 300 by 300, is titled Help and holds a single tile.
    EXPECT_EQ(help->helpViewCtrl()->tiles().size(), 1);

    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable}}};
    ZTLoggedInAccount account(db);
    auto *kernel = delegate->newWindowControllerWithIdentifier(QStringLiteral("ZTKernelWinCtrl"));
    EXPECT_NE(qobject_cast<ZTKernelWinCtrl *>(kernel), nullptr);
    // A kernel window built by name registers as the delegate's main window.
    EXPECT_EQ(delegate->mainWindowController(), kernel);

    // Sign-out from the older settings page ends in the login window.
    auto *kernelWindow = qobject_cast<ZTKernelWinCtrl *>(kernel);
    ASSERT_NE(kernelWindow, nullptr);
    QPointer<ZTKernelWinCtrl> guard(kernelWindow);
    // Signs out from the settings page; this asks for one login window at once, and the kernel
    // window is destroyed only after events are drained, which the guard shows.
    kernelWindow->kernelViewController()->settingsVC()->logouting();
    EXPECT_EQ(screens.named("MVLoginWindowController").size(), 1);
    ZTDrainEvents();
    EXPECT_TRUE(guard.isNull());
}

} // namespace

namespace {

// The same against the real login and the cloud-service double: a stored
// password the service turns down signs out; a service that cannot be
// reached does not.
class ZTKernelCloudRevalidationTest : public ::testing::Test
{
protected:
    ZTUserModelPtr storedCloudAccount(const QString &password)
    {
        auto user = ZTUserModel::newUser();
        user->setType(ZTUserModel::TypeCloud);
        user->setName(QStringLiteral("Ann"));
        // This is the number that the cloud double's account uses in the rejection test.
        user->setPhoneNumber(QStringLiteral("13800000001"));
        // The password is stored encrypted with ZTString::aes128Encrypt and marked to be
        // remembered.
        user->setPassword(ZTString::aes128Encrypt(password));
        user->setIsRememberPassword(true);
        EXPECT_TRUE(user->insert());
        // Besides inserting the row, the user is appended to the DAO's in-memory list.
        db.dao().userList().append(user);
        user->updateDisplayPassword();
        return user;
    }
    // Opens a window and returns how many logout notifications it caused, once the real login has
    // answered.
    int signOutsWhenOpened()
    {
        int signOuts = 0;
        QObject observer;
        ZTObject::observeNotification(&observer, QStringLiteral("kZTUserLogoutNotification"),
                                      [&](const ZTNotification &) { ++signOuts; });
        // The real login, watched for its answer.
        const ZTUserRecordLinks saved = ZTUserRecordLinks::shared();
        bool answered = false;
        ZTUserRecordLinks::shared().login = [&](const ZTUserModelPtr &user, ZTUserRecordLinks::LoginResult result) {
            // The real login is wrapped: the window's callback runs first and answered is set
            // after it, so the wait ends only once the window has handled the answer.
            saved.login(user, [&answered, result](quint64 code, const ZTUserModelPtr &account) {
                result(code, account);
                answered = true;
            });
        };
        QPointer<ZTKernelWinCtrl> window = KKMake<ZTKernelWinCtrl>();
        // Uses ZTWaitUntil's default timeout; if no answer comes in time the expectation fails and
        // the count is returned as it stands.
        EXPECT_TRUE(ZTWaitUntil([&] { return answered; }));
        // The hook is put back before the window is deleted.
        ZTUserRecordLinks::shared() = saved;
        delete window.data();
        return signOuts;
    }

    ZTCloudServiceDouble cloud;
    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable}}};
    ZTShellScreens screens;
};

TEST_F(ZTKernelCloudRevalidationTest, ARejectedPasswordSignsOut)
{
    // The double knows the number with the password "pw", but the stored password is different, so
    // the service turns the login down.
    cloud.addAccount({.number = "13800000001", .password = "pw", .nickname = "Ann"});
    ZTLoggedInAccount account(db, storedCloudAccount(QStringLiteral("changed elsewhere")));
    EXPECT_EQ(signOutsWhenOpened(), 1);
    // At least one request has to reach the double's users/login route, which shows that the real
    // login was used.
    EXPECT_GE(cloud.requestCount(QStringLiteral("users/login")), 1);
}

TEST_F(ZTKernelCloudRevalidationTest, AnUnreachableServiceKeepsTheSession)
{
    // Pointing the service at port 1 on loopback makes it unreachable, and an unreachable service
    // must not sign the account out.
    ZTAppSettings::setCloudServiceURL(QUrl(QStringLiteral("https://127.0.0.1:1/")));
    ZTLoggedInAccount account(db, storedCloudAccount(QStringLiteral("pw")));
    EXPECT_EQ(signOutsWhenOpened(), 0);
}

} // namespace
