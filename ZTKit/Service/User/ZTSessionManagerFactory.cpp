#include "Service/User/ZTSessionManagerFactory.h"

#include "Model/User/ZTUserModel.h"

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
    // The fax and device managers plug in here; without them no session can
    // start, and the session start says so.
    return [](const ZTUserModelPtr &) { return ZTSessionManagers{}; };
}
