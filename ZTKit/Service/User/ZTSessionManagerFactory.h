#pragma once

#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Model/Manager/ZTFaxManagerInterface.h"

#include <functional>
#include <memory>

class ZTUserModel;
using ZTUserModelPtr = std::shared_ptr<ZTUserModel>;

// The two managers a session runs.
struct ZTSessionManagers
{
    ZTFaxManagerInterfacePtr faxManager;
    ZTDeviceManagerInterfacePtr deviceManager;

    bool isComplete() const { return faxManager && deviceManager; }
};

// Makes the managers of a starting session: a new fax manager and the
// account's stored device manager. Called by the session start with the
// account already current on ZTDAO; the managers are not started yet.
// Tests install their own makers (fakes); an empty one restores the default.
class ZTSessionManagerFactory
{
public:
    using Maker = std::function<ZTSessionManagers(const ZTUserModelPtr &user)>;

    static ZTSessionManagers makeManagers(const ZTUserModelPtr &user);
    static void setMaker(Maker maker);
    static Maker defaultMaker();
};
