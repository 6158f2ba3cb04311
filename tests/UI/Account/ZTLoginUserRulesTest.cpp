/*
 * Tests the login page's account rules as free functions, with no login page built. The rules
 * cover taking an account from a notification, deleting a stored account, asking before a delete,
 * hearing saved-account notifications while a widget lives, finishing a new account, and opening
 * the help popover. Questions are answered through the fixture's alert center.
 */
#include "ZTAccountScreensFixture.h"

#include "Account/MVLoginViewController.h"
#include "Account/MVUserListTableViewCell.h"
#include "Account/ZTLoginHelpPopover.h"
#include "Account/ZTLoginUserRules.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QPointer>
#include <QWidget>

using ZTLoginUserRulesTest = ZTAccountScreensFixture;

// userOf returns the account only when the variant carries one; an empty variant or a number gives
// null.
TEST_F(ZTLoginUserRulesTest, OnlyAnAccountIsTakenFromANotification)
{
    const ZTUserModelPtr user = localAccount(QStringLiteral("ann"), QStringLiteral("pw"));
    struct Case {
        const char *name;
        QVariant object;
        ZTUserModelPtr expected;
    };
    for (const Case &c : {Case{"nothing", QVariant(), nullptr}, Case{"a number", QVariant(7), nullptr},
                          Case{"an account", QVariant::fromValue(user), user}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZTLoginUserRules::userOf(c.object), c.expected);
    }
}

// removeUser reports whether the deleted account was the one on show, and removes it from the
// saved list in both cases. The other account is removed at the end of each round, so the next
// round can register the same names again.
TEST_F(ZTLoginUserRulesTest, DeletingTheShownAccountTurnsThePageToANewOne)
{
    for (bool shownOne : {true, false}) {
        SCOPED_TRACE(shownOne ? "the shown account" : "another account");
        const ZTUserModelPtr user = localAccount(QStringLiteral("bob"), QStringLiteral("pw"));
        const ZTUserModelPtr other = localAccount(QStringLiteral("cat"), QStringLiteral("pw"));
        EXPECT_EQ(ZTLoginUserRules::removeUser(user, shownOne ? user : other), shownOne);
        for (const ZTUserModelPtr &saved : ZTDAO::DAO().userList())
            EXPECT_NE(saved->name(), QStringLiteral("bob"));
        other->remove();
    }
}

// Asking with no account, or during a login, shows no alert and never calls back. Otherwise
// exactly one alert appears, and the callback gets the account only on a yes.
TEST_F(ZTLoginUserRulesTest, AnAccountIsDeletedOnlyAfterAYesAndNeverDuringALogin)
{
    QWidget page;
    page.show();
    const ZTUserModelPtr user = localAccount(QStringLiteral("dan"), QStringLiteral("pw"));
    struct Case {
        const char *name;
        QVariant object;
        bool loggingIn;
        bool asked;
        bool yes;
    };
    for (const Case &c : {Case{"no account", QVariant(), false, false, true},
                          Case{"logging in", QVariant::fromValue(user), true, false, true},
                          Case{"answered no", QVariant::fromValue(user), false, true, false},
                          Case{"answered yes", QVariant::fromValue(user), false, true, true}}) {
        SCOPED_TRACE(c.name);
        ZTUserModelPtr confirmed;
        ZTLoginUserRules::askToDeleteUser(&page, c.object, c.loggingIn,
                                          [&](const ZTUserModelPtr &asked) { confirmed = asked; });
        ASSERT_EQ(ZTAlertCenter::shared().count(), c.asked ? 1 : 0);
        if (c.asked)
            ZTAlertCenter::shared().answerTop(c.yes);
        EXPECT_EQ(confirmed, c.asked && c.yes ? user : nullptr);
    }
}

// While the page lives, each of the four notifications reaches its handler in posting order, and
// userOf finds the carried account. Once the page is deleted none of them arrive, so the observers
// end with the page.
TEST_F(ZTLoginUserRulesTest, APageHearsTheSavedAccountListUntilItGoes)
{
    const ZTUserModelPtr user = localAccount(QStringLiteral("eve"), QStringLiteral("pw"));
    QStringList heard;
    auto *page = new QWidget;
    // Builds a handler that records its own name, plus + or - for whether the object carried an
    // account.
    auto note = [&heard](const char *what) {
        return [&heard, what](const QVariant &object) {
            heard << QString::fromLatin1(what) + (ZTLoginUserRules::userOf(object) ? "+" : "-");
        };
    };
    ZTLoginUserRules::observeSavedAccounts(
        page, [&] { heard << QStringLiteral("list"); }, note("selected"), note("delete"), note("created"));
    const QVariant carried = QVariant::fromValue(user);
    auto postAll = [&] {
        ZTObject::postNotificationName(kZTUserListUpdatedNotification);
        ZTObject::postNotificationName(kZTSelectedUserNotification, carried);
        ZTObject::postNotificationName(kZTDeleteUserNotification, carried);
        ZTObject::postNotificationName(kZTUserDidCreateNotification, carried);
    };
    postAll();
    EXPECT_EQ(heard, QStringList({"list", "selected+", "delete+", "created+"}));
    delete page;
    heard.clear();
    postAll();
    EXPECT_TRUE(heard.isEmpty());
}

// createdUser returns null for an empty object. Otherwise it returns the carried account with its
// initials text filled in from the name.
TEST_F(ZTLoginUserRulesTest, ANewAccountGetsItsInitials)
{
    EXPECT_EQ(ZTLoginUserRules::createdUser(QVariant()), nullptr);
    auto user = std::make_shared<ZTUserModel>();
    user->setName(QStringLiteral("Fay Gold"));
    EXPECT_EQ(ZTLoginUserRules::createdUser(QVariant::fromValue(user)), user);
    EXPECT_FALSE(user->PPText().isEmpty());
}

// The fixture's SetUp leaves makeHelpPage empty, so popUp returns null and the popover passed as
// previous stays open.
TEST_F(ZTLoginUserRulesTest, WithoutAHelpPageNoPopoverOpensAndTheOpenOneStays)
{
    QWidget page;
    page.show();
    QWidget previous(&page, Qt::Popup);
    previous.show();
    EXPECT_EQ(ZTLoginHelpPopover::popUp(&page, &page, true, &previous), nullptr);
    EXPECT_TRUE(previous.isVisible());
}
