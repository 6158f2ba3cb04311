/*
 * Static helpers that the login page calls with its working account. They keep no state of their
 * own. Lookups read ZTDAO::DAO().userList() afresh each time, to find the last used account and to
 * decide which saved account a typed name stands for. The remember and automatic-login switches
 * are written to the table column by column, and the photo button gets the account's picture, its
 * initials or the empty picture. The saved-account list's notifications are turned into the page's
 * callbacks, and a delete is asked about on a sheet before the page removes the account.
 */
#include "Account/ZTLoginUserRules.h"

#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Database/ZTDAO.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Account/MVLoginViewController.h"
#include "Account/MVUserListTableViewCell.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

// Takes the first account flagged as recently used, in list order.
ZTUserModelPtr ZTLoginUserRules::recentUser()
{
    for (const ZTUserModelPtr &saved : ZTDAO::DAO().userList()) {
        if (saved->isRecentUsed())
            return saved;
    }
    return nullptr;
}

// current must not be null, since its DBID is read. Example with current saved as id 5 "ann":
// typing "Bob" while a saved "bob" has id 7 gives bob. Typing "ANN" finds id 5 itself and gives
// null. Typing "an" finds no one and gives a blank account named "an". With an unsaved current (id
// 0) and no match it gives null, so the typing stays on that account.
ZTUserModelPtr ZTLoginUserRules::userForTypedName(const ZTUserModelPtr &current, const QString &typed)
{
    ZTUserModelPtr found;
    for (const ZTUserModelPtr &saved : ZTDAO::DAO().userList()) {
        // Only the first saved name matching without regard to letter case counts.
        if (saved->name().compare(typed, Qt::CaseInsensitive) == 0) {
            found = saved;
            break;
        }
    }
    if (found && found->DBID() != current->DBID())
        return found;
    if (!found && current->DBID() != 0) {
        ZTUserModelPtr blank = ZTUserModel::newUser();
        blank->setName(typed);
        return blank;
    }
    return nullptr;
}

bool ZTLoginUserRules::forgetPassword(const ZTUserModelPtr &user)
{
    user->setIsAutoLogin(false);
    // Only saved accounts (id above 0) touch the table. Automatic login is switched off on the
    // copy but that column is not written here.
    if (user->DBID() > 0 && user->type() == ZTUserModel::TypeCloud) {
        // A cloud password is kept only while it is remembered.
        user->setPassword(QLatin1String(""));
        // Every list entry with the same id forgets too, so a later pick from the list shows no
        // password.
        for (const ZTUserModelPtr &saved : ZTDAO::DAO().userList()) {
            if (saved->DBID() == user->DBID()) {
                saved->setIsRememberPassword(false);
                saved->setPassword(QLatin1String(""));
                saved->setDisplayPassword(QLatin1String(""));
                saved->setIsUseDisplayPwd(true);
            }
        }
        user->updateWithColumns({QStringLiteral("isRememberPassword"), QStringLiteral("password")});
        // True only when the field still showed the stored password. The flag is flipped so that
        // text typed later counts as typed.
        if (!user->isUseDisplayPwd()) {
            user->setIsUseDisplayPwd(true);
            return true;
        }
    } else if (user->DBID() > 0) {
        user->updateWithColumns({QStringLiteral("isRememberPassword")});
    }
    return false;
}

void ZTLoginUserRules::setAutoLogin(const ZTUserModelPtr &user, bool on)
{
    user->setIsAutoLogin(on);
    if (!on) {
        // Turning off is written at once, but only for a saved account. Turning on writes nothing
        // and just sets remember on the copy.
        if (user->DBID() > 0)
            user->updateWithColumns({QStringLiteral("isAutoLogin")});
    } else {
        user->setIsRememberPassword(true);
    }
}

void ZTLoginUserRules::showProfilePicture(ZTProfilePicBtn *button, ZTUserModel &user)
{
    // The own photo is used only when one is flagged and its image is not null.
    if (user.hasCustomProfilePhoto() && !user.profilePhoto().isNull()) {
        button->setImage(QPixmap::fromImage(user.profilePhoto().image()));
        return;
    }
    button->setImage(QPixmap());
    // Initials need both a text and a valid colour; otherwise the empty picture is shown.
    if (!user.PPText().isEmpty() && user.PPBGColor().isValid())
        button->setTitle(user.PPText(), user.PPBGColor());
    else
        button->setUpEmptyProfilePicture();
}

ZTUserModelPtr ZTLoginUserRules::userOf(const QVariant &object)
{
    // A payload of another type gives null, so each caller tests before use.
    return object.canConvert<ZTUserModelPtr>() ? object.value<ZTUserModelPtr>() : nullptr;
}

void ZTLoginUserRules::observeSavedAccounts(QObject *page, std::function<void()> listUpdated,
                                            std::function<void(const QVariant &)> selected,
                                            std::function<void(const QVariant &)> deleteAsked,
                                            std::function<void(const QVariant &)> created)
{
    // The page is the observer, and each callback is captured by value in its own lambda.
    ZTObject::observeNotification(page, kZTUserListUpdatedNotification,
                                  [listUpdated](const ZTNotification &) { listUpdated(); });
    ZTObject::observeNotification(page, kZTSelectedUserNotification,
                                  [selected](const ZTNotification &n) { selected(n.object); });
    ZTObject::observeNotification(page, kZTDeleteUserNotification,
                                  [deleteAsked](const ZTNotification &n) { deleteAsked(n.object); });
    ZTObject::observeNotification(page, kZTUserDidCreateNotification,
                                  [created](const ZTNotification &n) { created(n.object); });
}

void ZTLoginUserRules::askToDeleteUser(QWidget *page, const QVariant &object, bool loggingIn,
                                       std::function<void(const ZTUserModelPtr &)> confirmed)
{
    const ZTUserModelPtr user = userOf(object);
    // Without an account, or while a login runs, no sheet is shown at all.
    if (!user || loggingIn)
        return;
    // The sheet answers later. If the page is gone by then, or the answer is no, confirmed is
    // never called.
    QPointer<QWidget> alive(page);
    ZTAskAlert::presentToWindow(page->window(), QStringLiteral("tips_ask_delete_the_account"),
                                [alive, user, confirmed](bool ok) {
                                    if (alive && ok)
                                        confirmed(user);
                                });
}

bool ZTLoginUserRules::removeUser(const ZTUserModelPtr &user, const ZTUserModelPtr &shown)
{
    // Ids are compared before removal, and a null shown never matches. The result is true only
    // when remove() succeeded and the removed account was the shown one.
    const bool isShown = shown && user->DBID() == shown->DBID();
    return user->remove() && isShown;
}

ZTUserModelPtr ZTLoginUserRules::createdUser(const QVariant &object)
{
    const ZTUserModelPtr user = userOf(object);
    // The picture is made before the caller shows the account.
    if (user)
        user->createProfilePhoto();
    return user;
}
