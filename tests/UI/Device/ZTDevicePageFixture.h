#pragma once

// The device screens against the loopback test fax server: the active device
// record of ZTFaxTestActiveDeviceFixture (an administrator account unless a
// test says otherwise), the server's administration state and files, and
// helpers to wait for pages and answer their sheets.

#include "Base/Alert/ZTAlertCenter.h"
#include "support/FaxServer/ZTFaxTestActiveDeviceFixture.h"
#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"
#include "support/ZTTestWait.h"

#include <QStringList>

class ZTDevicePageFixture : public ZTFaxTestActiveDeviceFixture
{
protected:
    void SetUp() override
    {
        ZTFaxTestActiveDeviceFixture::SetUp();
        device->setName(QStringLiteral("Front Office"));
        device->setUserPermission(15);
        ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
    }

    void TearDown() override
    {
        // No sheet outlives its test.
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        ZTFaxTestActiveDeviceFixture::TearDown();
    }

    // The actions the server received, in order (logins left out).
    QStringList actions() const
    {
        QStringList list;
        for (const ZTFaxTestServerRequest &request : server.requests()) {
            if (!request.action.isEmpty())
                list << request.action;
        }
        return list;
    }
    // The text of the last request of that action, or null.
    QString lastRequestText(const QString &action) const
    {
        QString text;
        for (const ZTFaxTestServerRequest &request : server.requests()) {
            if (request.action == action)
                text = request.text;
        }
        return text;
    }
    int countOf(const QString &action) const { return int(actions().count(action)); }

    bool waitForAlert() { return ZTWaitUntil([] { return ZTAlertCenter::shared().count() > 0; }); }
    QString alertText() const { return ZTAlertCenter::shared().topText(); }

    ZTFaxTestServerAdmin admin{server};
    ZTFaxTestFileStore files{server};
};
