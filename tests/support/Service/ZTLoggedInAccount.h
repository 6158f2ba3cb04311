#pragma once

#include "Database/ZTDAO.h"
#include "Model/User/ZTUserModel.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTFakeSessionManagers.h"

#include <functional>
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
        : ZTLoggedInAccount([&dao]() -> ZTDAO & { return dao; }, std::move(account), managers)
    {
    }
    // On a test database: the end clears whatever DAO it has then, so a
    // `restart` in between is fine.
    explicit ZTLoggedInAccount(ZTTestDAO &db, qint64 userID = 7, Managers managers = BothManagers)
        : ZTLoggedInAccount([&db]() -> ZTDAO & { return db.dao(); }, newUser(userID), managers)
    {
    }
    ZTLoggedInAccount(ZTTestDAO &db, ZTUserModelPtr account, Managers managers = BothManagers)
        : ZTLoggedInAccount([&db]() -> ZTDAO & { return db.dao(); }, std::move(account), managers)
    {
    }
    ~ZTLoggedInAccount()
    {
        ZTDAO &dao = m_dao();
        dao.setFaxManager(nullptr);
        dao.setDeviceManager(nullptr);
        dao.setUser(nullptr);
    }
    ZTLoggedInAccount(const ZTLoggedInAccount &) = delete;
    ZTLoggedInAccount &operator=(const ZTLoggedInAccount &) = delete;

    static ZTUserModelPtr newUser(qint64 userID)
    {
        auto account = std::make_shared<ZTUserModel>();
        account->setDBID(userID);
        return account;
    }

    const ZTUserModelPtr user;
    const std::shared_ptr<ZTFakeFaxManager> faxes = std::make_shared<ZTFakeFaxManager>();
    const std::shared_ptr<ZTFakeDeviceManager> devices = std::make_shared<ZTFakeDeviceManager>();

private:
    ZTLoggedInAccount(std::function<ZTDAO &()> dao, ZTUserModelPtr account, Managers managers)
        : user(std::move(account)),
          m_dao(std::move(dao))
    {
        ZTDAO &current = m_dao();
        current.setUser(user);
        if (managers & FaxManager)
            current.setFaxManager(faxes);
        if (managers & DeviceManager)
            current.setDeviceManager(devices);
    }

    const std::function<ZTDAO &()> m_dao;
};
