#include "Service/User/ZTSessionManagerFactory.h"

#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTDeviceManager.h"

namespace {

ZTSessionManagerFactory::Maker &installedMaker()
{
    static ZTSessionManagerFactory::Maker maker;
    return maker;
}

} // namespace

ZTSessionManagers ZTSessionManagerFactory::makeManagers(const ZTUserModelPtr &user)
{
    const Maker &maker = installedMaker();
    return maker ? maker(user) : defaultMaker()(user);
}

void ZTSessionManagerFactory::setMaker(Maker maker)
{
    installedMaker() = std::move(maker);
}

ZTSessionManagerFactory::Maker ZTSessionManagerFactory::defaultMaker()
{
    // The fax manager plugs in here as it lands; until then no session can
    // start, and the session start says so.
    return [](const ZTUserModelPtr &user) {
        ZTSessionManagers managers;
        if (user)
            managers.deviceManager = ZTDeviceManager::getFromTheDatabaseByID(user->DBID());
        return managers;
    };
}
