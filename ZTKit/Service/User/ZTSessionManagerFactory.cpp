/*
 * Chooses who makes a session's managers. A maker installed with setMaker is used, otherwise the
 * default maker runs; an empty installed maker counts as none.
 */
#include "Service/User/ZTSessionManagerFactory.h"

#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTDeviceManager.h"
#include "Service/Manager/ZTFaxManager.h"

namespace {

ZTSessionManagerFactory::Maker &installedMaker()
{
    // A function-local static, built on first use, gives setMaker and makeManagers one shared
    // slot.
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
    return [](const ZTUserModelPtr &user) {
        ZTSessionManagers managers;
        // A null user gets an empty pair, which isComplete reports as false.
        if (!user)
            return managers;
        managers.faxManager = std::make_shared<ZTFaxManager>();
        managers.deviceManager = ZTDeviceManager::getFromTheDatabaseByID(user->DBID());
        return managers;
    };
}
