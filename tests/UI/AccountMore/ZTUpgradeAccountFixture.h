#pragma once

#include "ZTAccountMoreFixture.h"

#include "Model/Device/ZTDeviceRecordLinks.h"

#include <QSize>
#include <QTest>
#include <QWidget>

// The signed-in local account "front-desk", a shown and active window of
// `windowSize` for the upgrade to open over, and the device synchronisation
// counted instead of run. The test closes its own upgrade before TearDown.
class ZTUpgradeAccountFixture : public ZTAccountMoreFixture
{
protected:
    explicit ZTUpgradeAccountFixture(QSize windowSize)
        : windowSize(windowSize)
    {
    }

    void SetUp() override
    {
        ZTAccountMoreFixture::SetUp();
        ZTDeviceRecordLinks::shared().cloudSynchronize = [this] { ++synchronizations; };
        user = localAccount(QStringLiteral("front-desk"), QStringLiteral("old"));
        m_db.dao().setUser(user);
        window.resize(windowSize);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void TearDown() override
    {
        m_db.dao().setUser(nullptr);
        ZTDeviceRecordLinks::shared() = ZTDeviceRecordLinks::defaults();
        ZTAccountMoreFixture::TearDown();
    }

    const QSize windowSize;
    QWidget window;
    ZTUserModelPtr user;
    int synchronizations = 0;
};
