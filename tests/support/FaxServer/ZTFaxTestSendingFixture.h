#pragma once

// A fixture for sending over the loopback fax server end to end: the active
// device fixture with a signed-in account that has its folders, and the real
// fax manager in place of the in-memory one. Storing the device record is
// left out, as the record is the fixture's own.

#include "Model/Device/ZTDeviceRecordLinks.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTFaxManager.h"
#include "support/FaxServer/ZTFaxTestActiveDeviceFixture.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <memory>

class ZTFaxTestSendingFixture : public ZTFaxTestActiveDeviceFixture
{
protected:
    void SetUp() override
    {
        ZTFaxTestActiveDeviceFixture::SetUp();
        ZTDeviceRecordLinks::shared().keepDevice = [](const ZTDeviceModelPtr &) {};
        user = ZTLoggedInAccount::newUser(7);
        dao().setUser(user);
        user->initUserDirectorys();
        manager = std::make_shared<ZTFaxManager>();
        dao().setFaxManager(manager);
    }
    void TearDown() override
    {
        manager->close();
        ZTDeviceRecordLinks::shared() = ZTDeviceRecordLinks::defaults();
        ZTFaxTestActiveDeviceFixture::TearDown();
    }

    ZTUserModelPtr user;
    std::shared_ptr<ZTFaxManager> manager;
};
