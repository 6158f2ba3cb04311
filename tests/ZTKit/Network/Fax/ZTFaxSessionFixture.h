/*
 * Prepares fax session tests on top of the session fixture's server. It registers a connected
 * device whose ID, address, port base and credentials come from the server's endpoint, and hands
 * the fake device manager to the database layer. It also observes four fax notices and keeps each
 * with its fax in posting order. TearDown undoes this before the base fixture tears down the
 * server. Helpers store outbox rows, read a stored status back and count continuation requests.
 */
#pragma once

#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"
#include "Network/Session/ZTDeviceSession.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "support/Database/ZTTestDAO.h"
#include "support/FaxServer/ZTFaxTestOutbox.h"
#include "support/FaxServer/ZTFaxTestSessionFixture.h"
#include "support/Service/ZTFakeSessionManagers.h"

#include <QPointer>
#include <QTest>

// The session fixture's server with an outbox, a database with the fax
// table, a device manager whose one active, connected server is that test
// server, and every fax notice posted, in order.
class ZTFaxSessionTest : public ZTFaxTestSessionFixture
{
protected:
    struct Notice
    {
        QString name;
        ZTFaxModelPtr fax;
    };

    void SetUp() override
    {
        // Reads wait 500 ms, connects 125 ms.
        SetUpServer(0.025);
        // Stops the test if the Fax table could not be made, since the helpers write to it.
        ASSERT_TRUE(db.isReady());
        db.dao().setDeviceManager(devices);
        device->setHexID(endpoint.deviceID);
        device->setLocalIPv4Address(endpoint.localIPv4Address);
        device->setLocalPortBase(endpoint.localPortBase);
        device->setUserName(endpoint.account);
        device->setUserPassword(endpoint.passwordDigest);
        device->setStatus(2);
        // The device is stored under the key ZTDeviceModel::keyWithID builds from the endpoint's
        // ID.
        devices->devices.insert(ZTDeviceModel::keyWithID(endpoint.deviceID), device);
        for (const QString &name : {kZTFaxStatusChangedNotificaion, kZTOutboxFaxRemoveNotification,
                                    kZTOutboxFaxInsertNotificaion, kZTFaxSendResultChangedNotificaion}) {
            ZTObject::observeNotification(this, name, [this](const ZTNotification &notice) {
                // If the notice object holds no ZTFaxModelPtr, the recorded fax is empty.
                notices.append({notice.name, notice.object.value<ZTFaxModelPtr>()});
            });
        }
    }

    void TearDown() override
    {
        // Observers are removed first, so nothing closed during teardown is recorded.
        ZTObject::cancelObserveNotifications(this);
        closeTrackedSessions();
        db.dao().setDeviceManager(nullptr);
        ZTFaxTestSessionFixture::TearDown();
    }

    // A stored outbox fax of the test server.
    ZTFaxModelPtr storedOutboxFax(qint64 taskID, qint32 status, const QString &number = QStringLiteral("5550100"))
    {
        auto fax = std::make_shared<ZTFaxModel>();
        fax->setType(ZTFaxModel::TypeOutbox);
        fax->setDeviceHexID(endpoint.deviceID);
        fax->setTaskID(taskID);
        fax->setStatus(status);
        fax->setPhoneNumber(number);
        fax->setTotalPage(1);
        // EXPECT rather than ASSERT because the helper returns a value; a failed insert still
        // returns the fax.
        EXPECT_TRUE(fax->insert());
        return fax;
    }

    // The status column as stored.
    qint64 storedStatus(const ZTFaxModelPtr &fax)
    {
        const ZTFaxModelPtr row = ZTFaxModel::getFromTheDatabaseByID(fax->DBID());
        // A missing row gives -1, which no stored status uses, so a deleted row can be told apart.
        return row ? row->status() : -1;
    }

    QStringList noticeNames() const
    {
        QStringList names;
        for (const Notice &notice : notices)
            names.append(notice.name);
        return names;
    }

    // Continuations the server received on the command's connection.
    int continuations(const QString &step) const
    {
        int count = 0;
        // Only requests of this step that are flagged as continuations are counted.
        for (const ZTFaxTestServerRequest &request : server.requests(step))
            count += request.isContinuation() ? 1 : 0;
        return count;
    }

    // Members are built before SetUp runs, so the Fax table already exists when SetUp checks
    // isReady.
    ZTTestDAO db{{{QStringLiteral("Fax"), &ZTFaxModel::initTable}}};
    std::shared_ptr<ZTFakeDeviceManager> devices = std::make_shared<ZTFakeDeviceManager>();
    ZTDeviceModelPtr device = std::make_shared<ZTDeviceModel>();
    ZTFaxTestOutbox outbox{server};
    QList<Notice> notices;
};
