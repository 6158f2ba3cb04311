#pragma once

#include "Database/ZTDAO.h"
#include "Model/User/ZTUserModel.h"
#include "support/Service/ZTFakeSessionManagers.h"

#include <memory>

// A logged-in account with its session's managers, for the helper's life:
// the account is the DAO's user and the counting in-memory managers asked
// for are the session's (a test may put a real manager in their place). On
// destruction the DAO holds no account and no managers again. Declare it
// after the database it uses, so that it ends first.
class ZTLoggedInAccount
{
public:
    enum Managers { NoManagers = 0, FaxManager = 1, DeviceManager = 2, BothManagers = 3 };

    // A new account object with row ID `userID` (nothing stored).
    explicit ZTLoggedInAccount(ZTDAO &dao, qint64 userID = 7, Managers managers = BothManagers)
        : ZTLoggedInAccount(dao, newUser(userID), managers)
    {
    }
    ZTLoggedInAccount(ZTDAO &dao, ZTUserModelPtr account, Managers managers = BothManagers)
        : dao(dao),
          user(std::move(account))
    {
        this->dao.setUser(user);
        if (managers & FaxManager)
            this->dao.setFaxManager(faxes);
        if (managers & DeviceManager)
            this->dao.setDeviceManager(devices);
    }
    ~ZTLoggedInAccount()
    {
        this->dao.setFaxManager(nullptr);
        this->dao.setDeviceManager(nullptr);
        this->dao.setUser(nullptr);
    }
    ZTLoggedInAccount(const ZTLoggedInAccount &) = delete;
    ZTLoggedInAccount &operator=(const ZTLoggedInAccount &) = delete;

    static ZTUserModelPtr newUser(qint64 userID)
    {
        auto account = std::make_shared<ZTUserModel>();
        account->setDBID(userID);
        return account;
    }

    ZTDAO &dao;
    const ZTUserModelPtr user;
    const std::shared_ptr<ZTFakeFaxManager> faxes = std::make_shared<ZTFakeFaxManager>();
    const std::shared_ptr<ZTFakeDeviceManager> devices = std::make_shared<ZTFakeDeviceManager>();
};
