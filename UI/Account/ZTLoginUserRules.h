#pragma once

#include "Model/User/ZTUserModel.h"

#include <QString>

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
};
