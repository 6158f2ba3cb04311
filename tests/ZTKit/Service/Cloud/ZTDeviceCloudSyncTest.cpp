/*
 * Tests ZTDeviceCloudSync. A parameterised table checks how one cloud record merges with the local
 * row and the manager's maps. Other tests cover a whole synchronisation, which downloads
 * "devices", merges it and uploads the merged list to "devices/synchronize", along with how
 * concurrent calls are coalesced, which failures report false, the guards on the account, deletion
 * tombstones and password handling. Rows are inserted before startManager so the manager loads
 * them, and ZTCloudDeviceStore holds the account's cloud list on the double.
 */
#include "Service/Cloud/ZTDeviceCloudSync.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Service/Cloud/ZTCloudService.h"
#include "support/Cloud/ZTCloudDeviceStore.h"
#include "support/Service/ZTDeviceSessionFixture.h"
#include "support/ZTTestCaseName.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace {

const QString kID = QStringLiteral("00A1B2C3");
// The digest kept as userPassword by the local rows and sent, encrypted, in the cloud records.
const QString kDigest = ZTString::ztMD5(QStringLiteral("secret"));
// The local rows' change time; cloud times of 500, 1000 and 2000 fall below it, at it and above
// it.
constexpr double kLocalModified = 1000;

// Unknown means no row, Added a live row, Tombstone a row with deleteTag 1.
enum class Local { Unknown, Added, Tombstone };
enum class Outcome { Added, Tombstone };

// A cloud record of kID, in lower case as the service may write it.
QJsonObject cloudRecord(bool deleted, double modified)
{
    // The ID is lower-cased to show that the merge still finds the upper-case kID. md5Encrypt true
    // marks the decrypted password as already a digest.
    return QJsonObject{{"productID", kID.toLower()},
                       {"deleteTag", deleted},
                       {"modified", QString::number(qint64(modified))},
                       {"serverName", "Cloud name"},
                       {"deviceName", "clouduser"},
                       {"localIP", "192.168.1.20"},
                       {"permission", "15"},
                       {"devicePassword", ZTString::aes128Encrypt(kDigest)},
                       {"md5Encrypt", true}};
}

// The expected result of one merge: whether the server ends up live or a tombstone, plus the time
// and name then held in the row.
struct MergeCase
{
    const char *label;
    bool deleted;
    Local local;
    double cloudModified;
    Outcome outcome;
    double storedModified;
    QString storedName; // null: no name stored
};

// Makes gtest print the label instead of the bytes of the struct.
void PrintTo(const MergeCase &c, std::ostream *os) { *os << c.label; }

const QString kLocalName = QStringLiteral("Local name");
const QString kCloudName = QStringLiteral("Cloud name");

class ZTDeviceCloudMergeTest : public ::testing::TestWithParam<MergeCase>
{
};

TEST_P(ZTDeviceCloudMergeTest, NewerChangeWinsAgainstRowsAndMaps)
{
    const MergeCase &c = GetParam();
    ZTDeviceSessionFixture session(ZTUserModel::TypeCloud);
    ASSERT_TRUE(session.isReady());
    if (c.local == Local::Added)
        ASSERT_TRUE(session.insertDevice({{"hexID", kID}, {"name", kLocalName}, {"modified", kLocalModified},
                                          {"userName", "admin"}, {"userPassword", kDigest}}));
    if (c.local == Local::Tombstone)
        ASSERT_TRUE(session.insertDevice({{"hexID", kID}, {"deleteTag", 1}, {"modified", kLocalModified}}));
    // Started after the insert so that the manager loads the row.
    ZTDeviceManagerPtr manager = session.startManager();

    ZTDeviceCloudSync::mergeCloudDeviceInfo(cloudRecord(c.deleted, c.cloudModified));

    // Live or tombstone, the server stays in allDevicesMap.
    const ZTDeviceModelPtr device = manager->allDevicesMap().value(kID);
    ASSERT_TRUE(device);
    const bool added = c.outcome == Outcome::Added;
    // A live server is in devicesMap and devicesList and absent from deletedDevicesMap; a
    // tombstone is the opposite, in memory and in the row.
    EXPECT_EQ(manager->devicesMap().contains(kID), added);
    EXPECT_EQ(manager->devicesList().contains(device), added);
    EXPECT_EQ(manager->deletedDevicesMap().contains(kID), !added);
    EXPECT_EQ(device->deleteTag(), !added);
    EXPECT_EQ(device->modified(), c.storedModified);

    EXPECT_EQ(session.stored(kID, "deleteTag").toInt(), added ? 0 : 1);
    EXPECT_EQ(session.stored(kID, "modified").toDouble(), c.storedModified);
    EXPECT_EQ(session.stored(kID, "name").toString(), c.storedName);
    // Checked only when the cloud record was written over a live row: permission "15" is stored as
    // 15, and deviceName is stored as userName.
    if (added && c.storedName == kCloudName) {
        EXPECT_EQ(session.stored(kID, "userName").toString(), "clouduser");
        EXPECT_EQ(session.stored(kID, "userPassword").toString(), kDigest);
        EXPECT_EQ(session.stored(kID, "userPermission").toInt(), 15);
        EXPECT_EQ(session.stored(kID, "localIPv4Address").toString(), "192.168.1.20");
    }
}

// {live, deleted} x {unknown, added, tombstone} x {older, equal, newer}.
const MergeCase kMergeCases[] = {
    {"live_unknown_older", false, Local::Unknown, 500, Outcome::Added, 500, kCloudName},
    {"live_unknown_equal", false, Local::Unknown, 1000, Outcome::Added, 1000, kCloudName},
    {"live_unknown_newer", false, Local::Unknown, 2000, Outcome::Added, 2000, kCloudName},
    {"live_added_older", false, Local::Added, 500, Outcome::Added, 1000, kLocalName},
    {"live_added_equal", false, Local::Added, 1000, Outcome::Added, 1000, kLocalName},
    {"live_added_newer", false, Local::Added, 2000, Outcome::Added, 2000, kCloudName},
    {"live_tombstone_older", false, Local::Tombstone, 500, Outcome::Tombstone, 1000, QString()},
    {"live_tombstone_equal", false, Local::Tombstone, 1000, Outcome::Tombstone, 1000, QString()},
    {"live_tombstone_newer", false, Local::Tombstone, 2000, Outcome::Added, 2000, kCloudName},
    {"deleted_unknown_older", true, Local::Unknown, 500, Outcome::Tombstone, 500, QString()},
    {"deleted_unknown_equal", true, Local::Unknown, 1000, Outcome::Tombstone, 1000, QString()},
    {"deleted_unknown_newer", true, Local::Unknown, 2000, Outcome::Tombstone, 2000, QString()},
    {"deleted_added_older", true, Local::Added, 500, Outcome::Added, 1000, kLocalName},
    {"deleted_added_equal", true, Local::Added, 1000, Outcome::Added, 1000, kLocalName},
    // The tombstone keeps its row; the name stays for the record.
    {"deleted_added_newer", true, Local::Added, 2000, Outcome::Tombstone, 2000, kLocalName},
    {"deleted_tombstone_older", true, Local::Tombstone, 500, Outcome::Tombstone, 1000, QString()},
    {"deleted_tombstone_equal", true, Local::Tombstone, 1000, Outcome::Tombstone, 1000, QString()},
    {"deleted_tombstone_newer", true, Local::Tombstone, 2000, Outcome::Tombstone, 2000, QString()},
};

// ZTTestCaseName names each instance by its label.
INSTANTIATE_TEST_SUITE_P(MergeTable, ZTDeviceCloudMergeTest, ::testing::ValuesIn(kMergeCases),
                         ZTTestCaseName(&MergeCase::label));

// A cloud account with its double; servers of the session are given as rows.
class ZTDeviceCloudSyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_session.isReady());
        // The account uses the fixture's phone number so that the double answers the
        // synchronisation requests.
        m_cloud.addAccount({.number = ZTDeviceSessionFixture::kPhoneNumber, .password = "pw"});
    }

    // Runs a whole synchronisation; the completion's answer.
    std::optional<bool> synchronize()
    {
        std::optional<bool> result;
        ZTDeviceCloudSync::synchronizeWithCloud([&result](bool success) { result = success; });
        EXPECT_TRUE(ZTWaitUntil([&] { return result.has_value(); }));
        return result;
    }

    static QStringList uploadedIDs(const QJsonArray &devices)
    {
        QStringList ids;
        for (const QJsonValue &device : devices)
            ids << device.toObject().value("productID").toString();
        return ids;
    }

    // Members are built in declaration order, so m_cloud must come before m_devices, which is
    // built on it.
    ZTCloudServiceDouble m_cloud;
    ZTCloudDeviceStore m_devices{m_cloud};
    ZTDeviceSessionFixture m_session{ZTUserModel::TypeCloud};
};

// Rows are inserted as B2 (live), D4 (tombstone) and A1 (live), but upload as B2, A1, D4: live
// servers in list order come first, then tombstones.
TEST_F(ZTDeviceCloudSyncTest, UploadListsAddedServersInListOrderThenTombstones)
{
    ASSERT_TRUE(m_session.insertDevice({{"hexID", "000000B2"}, {"name", "Second"}, {"userName", "ann"},
                                        {"userPassword", kDigest}, {"userPermission", 12},
                                        {"userExtensionNumber", "201"}, {"localIPv6Address", "FE80::1"},
                                        {"remoteIPv4Address", "203.0.113.5"}, {"modified", 1234.0}}));
    ASSERT_TRUE(m_session.insertDevice({{"hexID", "000000D4"}, {"deleteTag", 1}, {"modified", 99.0}}));
    // A1 has no name, user or password; it is still uploaded.
    ASSERT_TRUE(m_session.insertDevice({{"hexID", "000000A1"}, {"localIPv4Address", "10.0.0.2"}}));
    m_session.startManager();

    ASSERT_EQ(synchronize(), true);
    ASSERT_EQ(m_devices.uploads().size(), 1);
    const QJsonArray upload = m_devices.uploads().first();
    EXPECT_EQ(uploadedIDs(upload), QStringList({"000000B2", "000000A1", "000000D4"}));

    const QJsonObject first = upload.at(0).toObject();
    EXPECT_EQ(first.value("localIP").toString(), "FE80::1") << "IPv6 when there is no IPv4 address";
    EXPECT_EQ(first.value("remoteIP").toString(), "203.0.113.5");
    EXPECT_EQ(first.value("deviceName").toString(), "ann");
    EXPECT_EQ(first.value("serverName").toString(), "Second");
    EXPECT_EQ(first.value("permission").toString(), "12");
    EXPECT_EQ(first.value("extNumber").toString(), "201");
    // The stored 1234.0 goes up as the integer string "1234".
    EXPECT_EQ(first.value("modified").toString(), "1234");
    EXPECT_EQ(first.value("md5Encrypt").toBool(), true);
    EXPECT_EQ(first.value("deleteTag").toBool(), false);
    // The digest travels encrypted; decrypting it gives kDigest back.
    EXPECT_EQ(ZTString::aes128Decrypt(first.value("devicePassword").toString()), kDigest);

    const QJsonObject tombstone = upload.at(2).toObject();
    EXPECT_EQ(tombstone.value("deleteTag").toBool(), true);
    EXPECT_FALSE(tombstone.contains("devicePassword")) << "no password, no member";
    EXPECT_FALSE(tombstone.contains("extNumber"));

    // The account is selected by type "number" and the signed-in phone number.
    const ZTHttpsTestRequest request = m_cloud.requests("devices/synchronize").first();
    EXPECT_EQ(request.json().value("type").toString(), "number");
    EXPECT_EQ(request.json().value("number").toString(), ZTDeviceSessionFixture::kPhoneNumber);
}

TEST_F(ZTDeviceCloudSyncTest, DownloadMergesBeforeTheUploadSendsTheMergedList)
{
    // The local row, at time 5000, is newer than the cloud's copy of it at 100.
    ASSERT_TRUE(m_session.insertDevice({{"hexID", kID}, {"modified", 5000.0}, {"userName", "admin"},
                                        {"userPassword", kDigest}}));
    m_session.startManager();
    QJsonObject older = cloudRecord(false, 100);  // the local row is newer: it stays
    QJsonObject fresh = cloudRecord(false, 700);
    // Lower-case in the cloud, then uploaded as "0000EE01": merged IDs are upper-cased.
    fresh.insert("productID", "0000ee01");
    QJsonObject gone = cloudRecord(true, 800);
    gone.insert("productID", "0000EE02");
    m_devices.setDevices(ZTDeviceSessionFixture::kPhoneNumber, {older, fresh, gone});

    ASSERT_EQ(synchronize(), true);
    ASSERT_EQ(m_devices.uploads().size(), 1);
    // Local row first, then the live record that was merged in, then the tombstone.
    EXPECT_EQ(uploadedIDs(m_devices.uploads().first()), QStringList({kID, "0000EE01", "0000EE02"}));
    EXPECT_EQ(m_session.stored(kID, "modified").toDouble(), 5000.0);
    // kept collects the servers handed to the keep-alive; the tombstone "0000EE02" is not among
    // them.
    EXPECT_EQ(m_session.kept, QStringList({kID, "0000EE01"})) << "the new server is kept alive";
}

// Each synchronisation downloads and uploads the whole list: calls made
// while one runs share a single next one, and every caller is answered.
TEST_F(ZTDeviceCloudSyncTest, CallsWhileOneRunsShareOneMoreSynchronisation)
{
    ASSERT_TRUE(m_session.insertDevice({{"hexID", kID}, {"userName", "admin"}, {"userPassword", kDigest}}));
    m_session.startManager();
    // The first call starts at once and the other 19 share one more run, so 20 true answers cost 2
    // downloads and 2 uploads.
    const int calls = 20;
    QList<bool> answers;
    for (int i = 0; i < calls; ++i)
        ZTDeviceCloudSync::synchronizeWithCloud([&answers](bool success) { answers << success; });
    ASSERT_TRUE(ZTWaitUntil([&] { return answers.size() == calls; }));
    EXPECT_EQ(answers, QList<bool>(calls, true));
    EXPECT_EQ(m_cloud.requestCount("devices"), 2);
    EXPECT_EQ(m_devices.uploads().size(), 2);

    // Once they are over, a call starts its own at once.
    EXPECT_EQ(synchronize(), true);
    EXPECT_EQ(m_cloud.requestCount("devices"), 3);

    // A run cut off at logout never answers; the next call does not wait for it.
    ZTDeviceCloudSync::synchronizeWithCloud(nullptr);
    ZTCloudService::service().cancelAllRequests();
    EXPECT_EQ(synchronize(), true);
}

TEST_F(ZTDeviceCloudSyncTest, AFailedStepReportsFalse)
{
    struct Case
    {
        const char *path;
        ZTCloudServiceDouble::Fault fault;
        int uploads;
    };
    // Download failures stop before any upload. A non-JSON answer to the upload also leaves the
    // store without a recorded upload.
    const Case cases[] = {
        {"devices", ZTCloudServiceDouble::Fault::ServerError, 0},
        {"devices", ZTCloudServiceDouble::Fault::MissingCode, 0},
        {"devices/synchronize", ZTCloudServiceDouble::Fault::NotJSON, 0},
    };
    m_session.startManager();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        m_cloud.setFault(c.fault, QString::fromLatin1(c.path));
        EXPECT_EQ(synchronize(), false);
        EXPECT_EQ(m_devices.uploads().size(), c.uploads);
        // Cleared so that the next case starts healthy.
        m_cloud.setFault(ZTCloudServiceDouble::Fault::None, QString::fromLatin1(c.path));
    }
    // An account the service does not know answers 1006.
    m_session.user->setPhoneNumber("19999999999");
    EXPECT_EQ(synchronize(), false);
}

TEST_F(ZTDeviceCloudSyncTest, NothingIsSentWithoutACloudAccountSelector)
{
    ASSERT_TRUE(m_session.insertDevice({{"hexID", kID}, {"userName", "admin"}, {"userPassword", kDigest}}));
    ZTDeviceManagerPtr manager = m_session.startManager();

    // A cloud account without phone number or e-mail: false, nothing sent.
    m_session.user->setPhoneNumber(QString());
    std::optional<bool> result;
    ZTDeviceCloudSync::synchronizeWithCloud([&result](bool success) { result = success; });
    EXPECT_TRUE(ZTWaitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result, false);
    // Starts as true and is checked without waiting, so deleteFromCloud must report false before
    // it returns.
    bool deleted = true;
    ZTDeviceCloudSync::deleteFromCloud(manager->devicesList().first(), [&deleted](bool ok) { deleted = ok; });
    EXPECT_FALSE(deleted);

    // A local account: no request and no completion; deleting removes the row.
    m_session.user->setType(ZTUserModel::TypeLocal);
    m_session.user->setPhoneNumber(ZTDeviceSessionFixture::kPhoneNumber);
    bool called = false;
    ZTDeviceCloudSync::synchronizeWithCloud([&called](bool) { called = true; });
    ZTDeviceCloudSync::deleteFromCloudAndLocal(manager->devicesList().first());
    EXPECT_EQ(ZTCloudService::service().runningRequestCount(), 0);
    EXPECT_FALSE(called);
    // The row and the list entry are gone, and the double received no requests.
    EXPECT_FALSE(m_session.stored(kID, "hexID").isValid());
    EXPECT_TRUE(manager->devicesList().isEmpty());
    EXPECT_TRUE(m_cloud.server().requests().isEmpty());
}

TEST_F(ZTDeviceCloudSyncTest, DeletingMakesATombstoneThatTheUploadCarries)
{
    ASSERT_TRUE(m_session.insertDevice({{"hexID", kID}, {"userName", "admin"}, {"userPassword", kDigest}}));
    ZTDeviceManagerPtr manager = m_session.startManager();

    // Deleting keeps a tombstone row with deleteTag 1 in deletedDevicesMap, and the upload it
    // triggers carries that tombstone first.
    ZTDeviceCloudSync::deleteFromCloudAndLocal(manager->devicesList().first());
    EXPECT_TRUE(manager->deletedDevicesMap().contains(kID));
    EXPECT_EQ(m_session.stored(kID, "deleteTag").toInt(), 1);
    ASSERT_TRUE(ZTWaitUntil([&] { return m_devices.uploads().size() == 1; }));
    const QJsonObject tombstone = m_devices.uploads().first().at(0).toObject();
    EXPECT_EQ(tombstone.value("productID").toString(), kID);
    EXPECT_TRUE(tombstone.value("deleteTag").toBool());

    // The cloud holds a live record of kID; deleteFromCloud on the tombstone removes it and leaves
    // the account's list empty.
    m_devices.setDevices(ZTDeviceSessionFixture::kPhoneNumber, {cloudRecord(false, 1)});
    bool deleted = false;
    ZTDeviceCloudSync::deleteFromCloud(manager->deletedDevicesMap().value(kID), [&deleted](bool ok) { deleted = ok; });
    ASSERT_TRUE(ZTWaitUntil([&] { return deleted; }));
    EXPECT_TRUE(m_devices.devices(ZTDeviceSessionFixture::kPhoneNumber).isEmpty());
}

// What a record's password does to an added server that logs in with kDigest.
TEST_F(ZTDeviceCloudSyncTest, OnlyAReadablePasswordReplacesTheStoredOne)
{
    // A plain password is hashed on merge: aes128Encrypt("plain") with md5Encrypt false ends up
    // stored as MD5 of "plain".
    const QString plainDigest = ZTString::ztMD5(QStringLiteral("plain"));
    struct Case
    {
        const char *label;
        QJsonValue devicePassword; // undefined: no member
        bool md5Encrypt;
        QString stored;
        QString storedName;        // the row is written only with a usable password
    };
    const Case cases[] = {
        {"digest", ZTString::aes128Encrypt(plainDigest), true, plainDigest, "Cloud name"},
        {"plain", ZTString::aes128Encrypt("plain"), false, plainDigest, "Cloud name"},
        {"undecryptable digest", "bm90IGVuY3J5cHRlZA==", true, kDigest, "Cloud name"},
        {"undecryptable plain", "bm90IGVuY3J5cHRlZA==", false, kDigest, "Cloud name"},
        {"none", QJsonValue(QJsonValue::Undefined), true, kDigest, "Local name"},
    };
    // Incremented per case to 2001, 2002 and so on, so every record is newer than the one merged
    // before it and wins the merge.
    double modified = 2000;
    ASSERT_TRUE(m_session.insertDevice({{"hexID", kID}, {"name", kLocalName}, {"userName", "admin"},
                                        {"userPassword", kDigest}, {"modified", 1000.0}}));
    ZTDeviceManagerPtr manager = m_session.startManager();
    const ZTDeviceModelPtr device = manager->devicesMap().value(kID);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Password, name and row are reset before each case so that no case depends on an earlier
        // one.
        device->setUserPassword(kDigest);
        device->setName(kLocalName);
        ASSERT_TRUE(device->updateWithColumns({"userPassword", "name"}));
        QJsonObject record = cloudRecord(false, ++modified);
        record.insert("md5Encrypt", c.md5Encrypt);
        // Removed first so that the "none" case sends no member at all.
        record.remove("devicePassword");
        if (!c.devicePassword.isUndefined())
            record.insert("devicePassword", c.devicePassword);

        ZTDeviceCloudSync::mergeCloudDeviceInfo(record);
        EXPECT_EQ(device->userPassword(), c.stored);
        EXPECT_EQ(m_session.stored(kID, "userPassword").toString(), c.stored);
        EXPECT_EQ(m_session.stored(kID, "name").toString(), c.storedName);
        EXPECT_EQ(device->name(), kCloudName) << "memory takes the record";
    }
}

TEST_F(ZTDeviceCloudSyncTest, ALiveRecordWithoutPasswordIsListedButNotStored)
{
    m_session.startManager();
    QJsonObject record = cloudRecord(false, 10);
    record.remove("devicePassword");
    ZTDeviceCloudSync::mergeCloudDeviceInfo(record);
    ZTDeviceManagerPtr manager = m_session.manager;
    ASSERT_EQ(manager->devicesList().size(), 1);
    EXPECT_EQ(manager->devicesList().first()->hexID(), kID);
    // The live record shows in memory, but with no password no row is written.
    EXPECT_FALSE(m_session.stored(kID, "hexID").isValid());
    // Records that name no server are skipped.
    ZTDeviceCloudSync::mergeCloudDeviceInfo({{"productID", 5}, {"deleteTag", true}});
    ZTDeviceCloudSync::mergeCloudDeviceInfo({{"serverName", "x"}});
    EXPECT_EQ(manager->allDevicesMap().size(), 1);
}

} // namespace
