#pragma once

#include "Model/User/ZTUserModel.h"

#include <QString>
#include <QVariant>

#include <functional>

class QObject;
class QWidget;
class ZTProfilePicBtn;

// What both login pages do with the account being typed or chosen: the saved
// account a typed name stands for, the remember and automatic-login switches
// and their stored columns, and the account's picture on the photo button.
class ZTLoginUserRules
{
public:
    // The saved account last used, or null.
    static ZTUserModelPtr recentUser();
    // The account the page turns to when the name field reads typed while it
    // shows current: the saved account of that name (letter case aside) when it
    // is another, a new account of that name when current was a saved one and
    // no saved account has it, else null (keep current).
    static ZTUserModelPtr userForTypedName(const ZTUserModelPtr &current, const QString &typed);
    // Remembering the password was turned off: no automatic login either, and a
    // saved cloud account forgets its password in the table and in every copy.
    // True when the shown (stored) password must be cleared from the field.
    static bool forgetPassword(const ZTUserModelPtr &user);
    // The automatic-login switch: off is stored at once, on also remembers the password.
    static void setAutoLogin(const ZTUserModelPtr &user, bool on);
    // The account's own picture, else its initials, else the empty picture.
    static void showProfilePicture(ZTProfilePicBtn *button, ZTUserModel &user);

    // --- The saved-account list
    // The account a notification carries, or null.
    static ZTUserModelPtr userOf(const QVariant &object);
    // Follows the list's notifications for the page's lifetime: the list
    // changed, an account was chosen, asked to be deleted, or created.
    static void observeSavedAccounts(QObject *page, std::function<void()> listUpdated,
                                     std::function<void(const QVariant &)> selected,
                                     std::function<void(const QVariant &)> deleteAsked,
                                     std::function<void(const QVariant &)> created);
    // Asks on a sheet over the page whether to delete the account the
    // notification carries; nothing while a login runs.
    static void askToDeleteUser(QWidget *page, const QVariant &object, bool loggingIn,
                                std::function<void(const ZTUserModelPtr &)> confirmed);
    // Deletes a saved account; true when it was the one the page shows and
    // the page must turn to a new account.
    static bool removeUser(const ZTUserModelPtr &user, const ZTUserModelPtr &shown);
    // A newly created account with its picture made, or null.
    static ZTUserModelPtr createdUser(const QVariant &object);
};
