/*
 * Starts and ends the logged-in account's session on the shared ZTDAO. start makes the account
 * current, loads its contacts and starts its device and fax managers. end writes the account's
 * logout state to its row and then releases those holders. Both paths meet in closeSessionHolders,
 * which closes the managers and empties the DAO's user. Each start also installs a session-end
 * hook on ZTDAO, so clearing all data goes through end, or straight to closeSessionHolders when
 * nobody is logged in.
 */
#include "Service/User/ZTUserSession.h"

#include "Database/ZTDAO.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Fax/ZTOutboxFileSweep.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Model/Manager/ZTFaxManagerInterface.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Cloud/ZTCloudService.h"
#include "Service/User/ZTSessionManagerFactory.h"
#include "Service/User/ZTUserLogin.h"

namespace {

void closeSessionHolders(ZTDAO &dao)
{
    // The managers are read before the holders are cleared so that they can still be closed;
    // closing comes first, then the holders are emptied, then the contacts reload with no user.
    const ZTDeviceManagerInterfacePtr deviceManager = dao.deviceManager();
    const ZTFaxManagerInterfacePtr faxManager = dao.faxManager();
    if (deviceManager)
        deviceManager->close();
    if (faxManager)
        faxManager->close();
    dao.setDeviceManager(nullptr);
    dao.setFaxManager(nullptr);
    dao.setUser(nullptr);
    ZTContactsModel::getFromTheDatabase(); // nobody logged in: an empty address book
}

} // namespace

bool ZTUserSession::start(const ZTUserModelPtr &user)
{
    if (!user || user->DBID() == 0)
        return false;
    // Checked before anything changes, so a second start of the running session leaves its
    // managers alone.
    if (user->isLogged())
        return true;

    ZTDAO &dao = ZTDAO::DAO();
    // Clearing all data must end this session first.
    ZTDAO::setSessionEnd([](const ZTUserModelPtr &loggedIn) {
        if (loggedIn)
            end(loggedIn);
        else
            closeSessionHolders(ZTDAO::DAO());
    });
    // One session at a time: the previous one closes before this one starts.
    if (const ZTUserModelPtr current = dao.user(); current && current != user)
        end(current);
    else if (dao.faxManager() || dao.deviceManager())
        closeSessionHolders(dao);

    // The account is current before the contacts load and the managers are made; on failure
    // closeSessionHolders clears it again, leaving no user and an empty address book.
    dao.setUser(user);
    ZTContactsModel::getFromTheDatabase();
    const ZTSessionManagers managers = ZTSessionManagerFactory::makeManagers(user);
    if (!managers.isComplete()) {
        ZTLog(QStringLiteral("The session of account %1 cannot start: its managers are missing").arg(user->DBID()));
        closeSessionHolders(dao);
        return false;
    }
    dao.setFaxManager(managers.faxManager);
    dao.setDeviceManager(managers.deviceManager);
    managers.deviceManager->start();
    managers.faxManager->start();
    // What a send cut off at an earlier run left behind; a send of this run
    // keeps its files however early it starts.
    ZTOutboxFileSweep::sweep();
    // Marked only at the very end, so a start that returned false leaves the flag unset and a
    // later start tries again instead of returning true early.
    user->setIsLogged(true);
    return true;
}

void ZTUserSession::end(const ZTUserModelPtr &user)
{
    if (!user)
        return;
    user->setIsLogged(false);
    ZTObject::postNotificationName(kZTUserWillLogoutNotificaton);
    ZTUserLogin::cancel();
    ZTCloudService::service().cancelAllRequests();

    user->setIsAutoLogin(false);
    QStringList columns{QStringLiteral("isAutoLogin")};
    if (user->type() == ZTUserModel::TypeCloud && !user->isRememberPassword()) {
        user->setPassword(QLatin1String(""));
        columns << QStringLiteral("password");
    }
    // An account without a DBID has no row to write; its in-memory fields still change.
    if (user->DBID() != 0)
        user->updateWithColumns(columns);
    ZTObject::postNotificationName(kZTUserDidLogoutNotificaton);

    ZTDAO &dao = ZTDAO::DAO();
    // With no current account the holders are still closed in case managers remain; while another
    // account is current, nothing of its session is touched.
    if (!dao.user() || dao.user() == user)
        closeSessionHolders(dao);
}
