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

#include <QPointer>
#include <QStringList>

#include <functional>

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

    // The next request of that action is answered only once releaseHeld()
    // runs: the exchange stays in flight while the test looks elsewhere.
    void holdNext(const QString &action)
    {
        const ZTFaxTestServer::Handler original = server.handler(action);
        server.setHandler(action, [this, action, original](ZTFaxTestServerConnection &connection,
                                                           const ZTFaxTestServerRequest &request) {
            server.setHandler(action, original);
            QPointer<ZTFaxTestServerConnection> held(&connection);
            m_held = [held, request, original] {
                if (held && original)
                    original(*held, request);
            };
        });
    }
    bool isHeld() const { return bool(m_held); }
    void releaseHeld()
    {
        if (auto held = std::exchange(m_held, {}))
            held();
    }

    // A second server record, on a test server of its own, for an administrator.
    ZTDeviceModelPtr deviceOn(ZTFaxTestServer &other, const QString &serverID)
    {
        other.setGreetingValue(QStringLiteral("SERVER_ID"), serverID);
        if (other.servicePortBase() == 0)
            EXPECT_TRUE(other.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1"))));
        other.addAccount({QStringLiteral("admin"), digest});
        auto record = std::make_shared<ZTDeviceModel>();
        record->setHexID(serverID);
        record->setLocalIPv4Address(QStringLiteral("127.0.0.1"));
        record->setUserName(QStringLiteral("admin"));
        record->setUserPassword(digest);
        record->setLocalPortBase(other.servicePortBase());
        record->setUserPermission(15);
        devices->devices.insert(ZTDeviceModel::keyWithID(serverID), record);
        devices->list << record;
        return record;
    }

    ZTFaxTestServerAdmin admin{server};
    ZTFaxTestFileStore files{server};

private:
    std::function<void()> m_held;
};
