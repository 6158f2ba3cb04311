#pragma once

// A fixture for the inbox sessions: a ZTFaxTestServer on 127.0.0.1 with the
// account "admin", its inbox and files, a fresh database with a logged-in
// account, in-memory managers, and the server added as a device record that
// reaches the test server.

#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/File/ZTFileHelper.h"
#include "Expand/Language/ZTHelper.h"
#include "Foundation/ZTAppSettings.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTDeviceRecordLinks.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"

#include "support/Database/ZTTestDAO.h"
#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestInbox.h"
#include "support/FaxServer/ZTFaxTestSessionFixture.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTTestTimeScale.h"

#include <QDir>

class ZTFaxTestInboxFixture : public ::testing::Test
{
protected:
    // The server has to be listening before the device is set up, because the device copies the
    // server's port base. The received-fax directory is emptied here so that no file left by an
    // earlier test is found.
    void SetUp() override
    {
        ASSERT_TRUE(db.isReady());
        ASSERT_TRUE(server.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1"))));
        server.addAccount({QStringLiteral("admin"), digest});
        // keepDevice is a shared hook, so it is swapped for one that does nothing. TearDown puts
        // the defaults back so the next test starts clean.
        ZTDeviceRecordLinks::shared().keepDevice = [](const ZTDeviceModelPtr &) {};
        // The device's product ID is the SERVER_ID that the test server sends in its greeting.
        device = ZTDeviceModel::deviceWithProductID(serverID());
        ASSERT_TRUE(ZTDeviceModel::saveNewDevice(device, QStringLiteral("admin"), digest));
        device->setLocalIPv4Address(QStringLiteral("127.0.0.1"));
        device->setLocalPortBase(server.servicePortBase());
        QDir(ZTFileHelper::recvFaxFilesDirectoryPath()).removeRecursively();
    }

    void TearDown() override
    {
        QDir(ZTFileHelper::recvFaxFilesDirectoryPath()).removeRecursively();
        ZTDeviceRecordLinks::shared() = ZTDeviceRecordLinks::defaults();
    }

    QString serverID() const { return server.greetingValue(QStringLiteral("SERVER_ID")); }
    // Spins the event loop for up to 10000 ms so that server replies get handled. Returns false if
    // the outcome never finishes.
    bool waitForOutcome() { return QTest::qWaitFor([&] { return outcome.done(); }, 10000); }

    // The stored inbox faxes of the account, by task.
    QList<ZTFaxModelPtr> storedFaxes()
    {
        QList<ZTFaxModelPtr> stored = ZTFaxModel::getFromTheDatabase();
        // Sorted by ascending task ID, so tests don't depend on the order the database returns
        // rows in.
        std::sort(stored.begin(), stored.end(), [](const ZTFaxModelPtr &a, const ZTFaxModelPtr &b) { return a->taskID() < b->taskID(); });
        return stored;
    }

    int continuations(const QString &step) const
    {
        const auto requests = server.requests(step);
        // Counts only the requests of that step that are continuations, such as the "R" units sent
        // after a status reply.
        return int(std::count_if(requests.cbegin(), requests.cend(), [](const ZTFaxTestServerRequest &r) { return r.isContinuation(); }));
    }

    ZTTestTimeScale timeScale{0.05}; // restored after the test
    const QString digest = ZTString::ztMD5(QStringLiteral("secret"));
    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable},
                  {QStringLiteral("Fax"), &ZTFaxModel::initTable},
                  {QStringLiteral("Device"), &ZTDeviceModel::initTable}}};
    // db is declared above the account, so the tables exist by the time the account is built.
    ZTLoggedInAccount account{db, 7};
    const ZTUserModelPtr &user = account.user;
    const std::shared_ptr<ZTFakeDeviceManager> &devices = account.devices;
    const std::shared_ptr<ZTFakeFaxManager> &faxes = account.faxes;
    // The server is declared before files and inbox, which take it by reference. Members are
    // destroyed in reverse order, so those two are gone before the server.
    ZTFaxTestServer server;
    ZTFaxTestFileStore files{server};
    ZTFaxTestInbox inbox{server, files};
    ZTDeviceModelPtr device;
    ZTFaxTestOutcome outcome;
};
