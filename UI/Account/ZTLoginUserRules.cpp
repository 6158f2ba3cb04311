#include "Account/ZTLoginUserRules.h"

#include "Base/Button/ZTProfilePicBtn.h"
#include "Database/ZTDAO.h"

#include <QPixmap>

ZTUserModelPtr ZTLoginUserRules::recentUser()
{
    for (const ZTUserModelPtr &saved : ZTDAO::DAO().userList()) {
        if (saved->isRecentUsed())
            return saved;
    }
    return nullptr;
}

ZTUserModelPtr ZTLoginUserRules::userForTypedName(const ZTUserModelPtr &current, const QString &typed)
{
    ZTUserModelPtr found;
    for (const ZTUserModelPtr &saved : ZTDAO::DAO().userList()) {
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
    if (user->DBID() > 0 && user->type() == ZTUserModel::TypeCloud) {
        // A cloud password is kept only while it is remembered.
        user->setPassword(QLatin1String(""));
        for (const ZTUserModelPtr &saved : ZTDAO::DAO().userList()) {
            if (saved->DBID() == user->DBID()) {
                saved->setIsRememberPassword(false);
                saved->setPassword(QLatin1String(""));
                saved->setDisplayPassword(QLatin1String(""));
                saved->setIsUseDisplayPwd(true);
            }
        }
        user->updateWithColumns({QStringLiteral("isRememberPassword"), QStringLiteral("password")});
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
        if (user->DBID() > 0)
            user->updateWithColumns({QStringLiteral("isAutoLogin")});
    } else {
        user->setIsRememberPassword(true);
    }
}

void ZTLoginUserRules::showProfilePicture(ZTProfilePicBtn *button, ZTUserModel &user)
{
    if (user.hasCustomProfilePhoto() && !user.profilePhoto().isNull()) {
        button->setImage(QPixmap::fromImage(user.profilePhoto().image()));
        return;
    }
    button->setImage(QPixmap());
    if (!user.PPText().isEmpty() && user.PPBGColor().isValid())
        button->setTitle(user.PPText(), user.PPBGColor());
    else
        button->setUpEmptyProfilePicture();
}
