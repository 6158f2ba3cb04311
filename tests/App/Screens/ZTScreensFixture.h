#pragma once

// The two main windows over a loopback fax server with the program's own
// pages plugged in: a signed-in account, an administrator's server record
// and the server's administration state, so every page and server page can
// be opened as a user opens it.
#include "AppScreens.h"
#include "Base/Alert/ZTAlertCenter.h"
#include "Device/ZTDeviceBaseViewController.h"
#include "Expand/Language/ZTHelper.h"
#include "Model/User/ZTUserModel.h"
#include "support/FaxServer/ZTFaxTestActiveDeviceFixture.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"
#include "support/ZTTestWait.h"

#include <QTest>

class ZTScreensFixture : public ZTFaxTestActiveDeviceFixture
{
protected:
    void SetUp() override
    {
        ZTFaxTestActiveDeviceFixture::SetUp();
        device->setName(QStringLiteral("Front Office"));
        device->setUserPermission(15);
        device->setUserExtensionNumber(QStringLiteral("801"));
        device->setStatus(2, QStringLiteral("127.0.0.1"));
        auto user = ZTUserModel::newUser();
        user->setName(QStringLiteral("Avery Lindqvist"));
        user->setDBID(1);
        dao().setUser(user);
        ZTAlertCenter::shared().setAutomaticAnswer(false);
        AppScreens::installDefaults();
    }
    void TearDown() override
    {
        AppScreens::reset();
        ZTHelper::setUserLanguage(0);
        ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
        ZTFaxTestActiveDeviceFixture::TearDown();
    }
    QList<ZTDAO::TableSetUpEntry> tableSetUps() const override
    {
        return {{QStringLiteral("User"), &ZTUserModel::initTable}};
    }

    static void settle()
    {
        QTest::qWait(30);
    }
    // A server page has read what it shows.
    static bool loaded(ZTDeviceBaseViewController *page)
    {
        return ZTWaitUntil([page] { return page && page->waitCount() == 0; }, 5000);
    }

    ZTFaxTestServerAdmin admin{server};
};

