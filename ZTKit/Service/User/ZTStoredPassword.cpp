/*
 * For a cloud account that does not remember its password, blanks the password during the write
 * and restores it afterwards.
 */
#include "Service/User/ZTStoredPassword.h"

#include "Model/User/ZTUserModel.h"

bool ZTStoredPassword::write(ZTUserModel &user, const std::function<bool()> &write)
{
    if (user.type() != ZTUserModel::TypeCloud || user.isRememberPassword())
        return write();
    const QString password = user.password();
    user.setPassword(QLatin1String(""));
    const bool written = write();
    user.setPassword(password);
    return written;
}
