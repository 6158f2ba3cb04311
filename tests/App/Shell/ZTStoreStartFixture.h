#pragma once

// The start-up store tests' common ground: a store file opened as the
// program's own and run through its start-up, and a fixture that leaves no
// question open and gives the quit function back.
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Window/ZTWindowController.h"
#include "Database/ZTDAO.h"
#include "Model/User/ZTUserModel.h"
#include "ZTShellDoubles.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>

constexpr int kStoreStartTimeoutMs = 10000;

// The store at a path, as the program opens it at start-up; closed and no
// longer the program's when it goes, even after a failed assertion.
class ZTStartedStore
{
public:
    explicit ZTStartedStore(const QString &path)
        : dao(path, {{QStringLiteral("User"), &ZTUserModel::initTable}}, {&ZTUserModel::loadUserList})
    {
    }
    ~ZTStartedStore()
    {
        ZTDrainEvents();
        dao.close();
        ZTDAO::useInstance(nullptr);
    }
    ZTStartedStore(const ZTStartedStore &) = delete;
    ZTStartedStore &operator=(const ZTStartedStore &) = delete;

    // Its start-up run until the store is ready for the router to look at.
    [[nodiscard]] bool start()
    {
        ZTDAO::useInstance(&dao);
        dao.initialization();
        return ZTWaitUntil([&] { return dao.status() == ZTDAO::StatusReady; }, kStoreStartTimeoutMs);
    }

    ZTDAO dao;
};

template <class Base>
class ZTStoreStartFixture : public Base
{
protected:
    void TearDown() override
    {
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        ZTWindowController::setQuitFunction({});
    }
};
