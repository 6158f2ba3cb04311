/*
 * Checks that sessions opened from a bare endpoint update the directory's record of a known server
 * when they log in. The fixture listens for status and update notifications and notes whether each
 * one names the record. knowTheServer gives each case a fresh record and directory, with a local
 * address that differs from where the session actually goes. One test drives five session kinds
 * through the same checks, and another covers an endpoint that no record matches.
 */
#include "Network/Admin/ZTDeviceInfoSession.h"
#include "Network/Files/ZTDeviceAdvParamSession.h"
#include "Network/Files/ZTDeviceLogSession.h"
#include "Network/Session/ZTKnownSessionDevice.h"
#include "Network/Session/ZTMemorySessionDeviceDirectory.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Update/ZTDeviceUpdateSession.h"
#include "Network/Voice/ZTDeviceVoiceSession.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"
#include "support/FaxServer/ZTFaxTestSessionFixture.h"

#include <functional>

namespace {

// What the administration sessions are given: the endpoint, nothing stored.
class ZTEndpointAdminDevice : public ZTAdminDevice
{
public:
    // Holds only the endpoint, so the administration session can reach the server while every
    // write-back below is discarded.
    explicit ZTEndpointAdminDevice(const ZTDeviceEndpoint &endpoint)
        : m_endpoint(endpoint)
    {
    }
    ZTDeviceEndpoint endpoint() const override { return m_endpoint; }
    void setInformation(const ZTDeviceInformationModel &) override {}
    void setFaxSetting(const QString &, const ZTFaxSettingModel &) override {}
    void saveLocalAddress(const QString &, QAbstractSocket::NetworkLayerProtocol) override {}
    void reconnect() override {}
    // The device ID stands in for this device in the notifications the administration session
    // posts.
    QVariant notificationObject() const override { return m_endpoint.deviceID; }

private:
    ZTDeviceEndpoint m_endpoint;
};

class ZTVoiceStarts : public ZTDeviceVoiceSessionDelegate
{
public:
    void deviceVoiceSessionDidStart(ZTDeviceVoiceSession *) override { ++starts; }
    int starts = 0;
};

// The program knows the server (a record in the directory); the session is
// started from an endpoint, as the administration, voice, firmware and
// server-file pages start theirs.
class ZTKnownSessionDeviceTest : public ZTFaxTestSessionFixture
{
protected:
    // The greeting's server name is set here so a refreshed record can be told apart by the name
    // it shows.
    void SetUp() override
    {
        ZTFaxTestSessionFixture::SetUp();
        server.setGreetingValue(QStringLiteral("SERVER_NAME"), QStringLiteral("Back Office"));
        for (const QString &name : {kZTDeviceStatusChangedNotification, kZTDeviceUpdatedNotification}) {
            ZTObject::observeNotification(this, name, [this](const ZTNotification &notice) {
                // Each posted entry is the notification name followed by " record" or " other",
                // depending on whether the notification's object is the record created by
                // knowTheServer.
                const bool aboutRecord = notice.object.value<ZTMemorySessionDevice *>() == record.get();
                posted << notice.name + (aboutRecord ? QStringLiteral(" record") : QStringLiteral(" other"));
            });
        }
    }

    void TearDown() override
    {
        // Sessions are closed first, while the observers and the directory they may still reach
        // are in place, then those are removed before the base fixture's teardown.
        closeTrackedSessions();
        ZTObject::cancelObserveNotifications(this);
        ZTSessionDeviceDirectory::setCurrent(nullptr);
        ZTFaxTestSessionFixture::TearDown();
    }

    // A fresh record of the server, known to a fresh directory.
    void knowTheServer()
    {
        ZTDeviceEndpoint stored = endpoint;
        // This address is never used for the connection, so a record the session overwrote with
        // its own endpoint would fail the final check in each case.
        stored.localIPv4Address = QStringLiteral("192.0.2.1"); // not where the session goes
        record = ZTMemorySessionDevice::make(stored);
        record->setAdded(true);
        // A new directory for each case stops a record refreshed by an earlier session from
        // passing a later one.
        directory = std::make_unique<ZTMemorySessionDeviceDirectory>();
        directory->addDevice(record);
        ZTSessionDeviceDirectory::setCurrent(directory.get());
        // Clears what earlier cases or setup posted, so each case's checks see only the
        // notifications from its own session.
        posted.clear();
    }

    std::unique_ptr<ZTMemorySessionDeviceDirectory> directory;
    std::shared_ptr<ZTMemorySessionDevice> record;
    QStringList posted;
    ZTFaxTestServerAdmin admin{server};
    ZTFaxTestFileStore files{server};
    ZTVoiceStarts voice;
};

TEST_F(ZTKnownSessionDeviceTest, EverySessionFromAnEndpointRefreshesTheServersRecordAtLogin)
{
    // The advanced-parameter and log sessions need files to download, or they would end before the
    // login is observed.
    files.setFile(ZTDeviceAdvParamSession::kFilePath, ZTFaxTestServer::encode(QStringLiteral("[FAXOPTIONS]\r\n")));
    files.setFile(QStringLiteral("$STG_DIR$log\\2026-03-01.log"), QByteArray("log line\n"));
    // Takes any callback arguments and drops them, so each session factory gets success and
    // failure handlers without the test caring about results.
    const auto ignore = [](const auto &...) {};
    const struct
    {
        const char *name;
        std::function<ZTDeviceSession *()> start;
    } cases[] = {
        {"administration",
         [&] {
             return ZTDeviceInfoSession::getInformationFromDevice(std::make_shared<ZTEndpointAdminDevice>(endpoint), ignore,
                                                                  ignore);
         }},
        {"voice", [&] { return ZTDeviceVoiceSession::monitoringWithDevice(endpoint, &voice); }},
        {"firmware (restart)", [&] { return ZTDeviceUpdateSession::rebootDevice(endpoint, ignore, ignore); }},
        {"advanced parameters", [&] { return ZTDeviceAdvParamSession::downloadWithDevice(endpoint, ignore, ignore); }},
        {"server log",
         [&] {
             // The requested day matches the name of the log file set above.
             const QDateTime day(QDate(2026, 3, 1), QTime(12, 0));
             return ZTDeviceLogSession::downloadWithFromDate(day, day, endpoint, ignore, ignore, ignore);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        knowTheServer();
        ZTDeviceSession *session = track(c.start());
        ASSERT_NE(session, nullptr);
        // The record's status changes only when the session's login refreshes it, so waiting on it
        // shows that a started session found the record by device ID.
        ASSERT_TRUE(QTest::qWaitFor([&] { return record->status() == quint64(ZTSessionStatus::ConnectedLocally); }, 5000));
        EXPECT_EQ(record->connectedHost(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(record->name(), QStringLiteral("Back Office"));
        EXPECT_EQ(record->extension(), QStringLiteral("801"));
        EXPECT_EQ(record->permission(), 1u);
        EXPECT_TRUE(posted.contains(kZTDeviceStatusChangedNotification + QStringLiteral(" record"))) << posted.join(", ").toStdString();
        EXPECT_TRUE(posted.contains(kZTDeviceUpdatedNotification + QStringLiteral(" record"))) << posted.join(", ").toStdString();
        // The session went where it was sent, not to the record's address.
        EXPECT_EQ(record->endpoint().localIPv4Address, QStringLiteral("192.0.2.1"));
        // Closing here leaves no session from this case running into the next case's fresh record.
        if (session && !session->isClosing())
            session->close();
    }
}

TEST_F(ZTKnownSessionDeviceTest, AServerTheProgramDoesNotKnowStaysInMemory)
{
    ZTMemorySessionDeviceDirectory empty;
    ZTSessionDeviceDirectory::setCurrent(&empty);
    // With no record for this endpoint, the device returned is a plain in-memory one built from
    // the endpoint, and the directory stays empty.
    const ZTSessionDevicePtr device = ZTKnownSessionDevice::deviceForEndpoint(endpoint);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<ZTKnownSessionDevice>(device), nullptr);
    EXPECT_EQ(device->endpoint().localPortBase, endpoint.localPortBase);
    EXPECT_EQ(empty.count(), 0);
}

} // namespace
