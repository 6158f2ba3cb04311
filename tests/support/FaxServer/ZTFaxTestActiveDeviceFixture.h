#pragma once

// A fixture for sessions that look their server up by ID: the shared session
// fixture's server with an outbox, answering the fax commands, a database of its own, and a
// device record for that server, active in an in-memory device manager. The
// lookup service double answers nothing, so a failed login gives up locally.

#include "Model/Device/ZTDeviceModel.h"
#include "support/AddressLookup/ZTAddressLookupDouble.h"
#include "support/Database/ZTTestDAO.h"
#include "support/FaxServer/ZTFaxTestFaxCommands.h"
#include "support/FaxServer/ZTFaxTestOutbox.h"
#include "support/FaxServer/ZTFaxTestSessionFixture.h"
#include "support/Service/ZTFakeSessionManagers.h"

class ZTFaxTestActiveDeviceFixture : public ZTFaxTestSessionFixture
{
protected:
    void SetUp() override
    {
        // Reads wait 500 ms, connects 125 ms.
        SetUpServer(0.025);
        m_db = std::make_unique<ZTTestDAO>(tableSetUps());
        ASSERT_TRUE(m_db->isReady());
        device->setHexID(endpoint.deviceID);
        device->setLocalIPv4Address(endpoint.localIPv4Address);
        device->setUserName(endpoint.account);
        device->setUserPassword(endpoint.passwordDigest);
        device->setLocalPortBase(endpoint.localPortBase);
        devices->devices.insert(ZTDeviceModel::keyWithID(endpoint.deviceID), device);
        devices->list << device;
        dao().setDeviceManager(devices);
        dao().setFaxManager(faxes);
    }

    void TearDown() override
    {
        if (m_db) {
            dao().setDeviceManager(nullptr);
            dao().setFaxManager(nullptr);
            dao().setUser(nullptr);
        }
        ZTFaxTestSessionFixture::TearDown();
    }

    // The tables the test's records need.
    virtual QList<ZTDAO::TableSetUpEntry> tableSetUps() const { return {}; }
    ZTDAO &dao() { return m_db->dao(); }
    QString deviceID() const { return endpoint.deviceID; }

    // A fax of the server, by task ID (5: waiting).
    void serverTask(quint32 taskID, quint32 status = 5) { outbox.add({.taskID = taskID, .status = status}); }

    ZTFaxTestOutbox outbox{server};
    ZTFaxTestFaxCommands commands{server, outbox};
    ZTAddressLookupDouble lookup;
    std::unique_ptr<ZTTestDAO> m_db;
    std::shared_ptr<ZTFakeDeviceManager> devices = std::make_shared<ZTFakeDeviceManager>();
    std::shared_ptr<ZTFakeFaxManager> faxes = std::make_shared<ZTFakeFaxManager>();
    ZTDeviceModelPtr device = std::make_shared<ZTDeviceModel>();
};
