/*
 * Exercises ZTDeviceModel, the record of one fax server. Covered are static helpers for ports,
 * statuses and the parameter-file rename; address and line choice; the send score; and the storage
 * cycle of adding, loading, removing and adding again. Storage tests get a fresh Device table in
 * ZTTestDAO, a logged-in user whose DBID becomes the rows' UID, and in-memory fake managers wired
 * into the DAO, so effects are read back from the fakes' fields. Network steps go through hooks in
 * the shared ZTDeviceRecordLinks, which tests replace with synchronous fakes and the fixture
 * restores. One fixture instead runs rename against a server double.
 */
#include "Model/Device/ZTDeviceModel.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Text/ZTString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceRecordLinks.h"
#include "Model/User/ZTUserModel.h"
#include "support/Database/ZTTestDAO.h"
#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestSessionFixture.h"
#include "support/Service/ZTFakeSessionManagers.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QRegularExpression>

namespace {

const QString kTable = QStringLiteral("Device");

// Parameter files travel as UTF-16 little-endian bytes, so expected texts are encoded the same way
// before comparing.
QByteArray utf16(const QString &text)
{
    return ZTString::utf16LittleEndianData(text);
}

// Every device notification posted, by name, with its object.
class DeviceNotifications
{
public:
    DeviceNotifications()
    {
        for (const QString &name : {kZTDeviceStatusChangedNotification, kZTDeviceUpdatedNotification,
                                    kZTDeviceReconnectNotification, kZTDeviceManagerListUpdateNotification,
                                    kZTFindDevicesListUpdatedNotification}) {
            // All five names share one handler. Names and objects are appended together, so an
            // index into names finds its object.
            ZTObject::observeNotification(this, name, [this](const ZTNotification &n) {
                names << n.name;
                objects << n.object.value<ZTDeviceModelPtr>();
            });
        }
    }
    // Observers are cancelled when the recorder leaves scope, so no later post reaches a handler
    // whose captured this is gone.
    ~DeviceNotifications() { ZTObject::cancelObserveNotifications(this); }

    int count(const QString &name) const { return int(names.count(name)); }

    QStringList names;
    QList<ZTDeviceModelPtr> objects;
};

// A fresh "Device" table, a logged-in account and in-memory managers.
class ZTDeviceModelTest : public ::testing::Test
{
protected:
    // The session is built in the order the device code reads it: first the user, then the
    // managers it updates. Last comes a keepDevice hook that only records each keep-alive start,
    // so tests can count them in m_kept.
    void SetUp() override
    {
        ASSERT_TRUE(m_db.isReady());
        logIn(ZTUserModel::TypeLocal);
        m_db.dao().setDeviceManager(m_devices);
        m_db.dao().setFaxManager(m_faxes);
        ZTDeviceRecordLinks::shared().keepDevice = [this](const ZTDeviceModelPtr &device) { m_kept << device; };
    }

    void TearDown() override
    {
        // ZTDeviceRecordLinks is process-wide. It is reset to its defaults and the DAO's managers
        // and user are detached, so nothing carries into the next test.
        ZTDeviceRecordLinks::shared() = ZTDeviceRecordLinks::defaults();
        m_db.dao().setDeviceManager(nullptr);
        m_db.dao().setFaxManager(nullptr);
        m_db.dao().setUser(nullptr);
    }

    void logIn(quint64 type, qint64 userID = 7)
    {
        auto user = std::make_shared<ZTUserModel>();
        // The user's DBID is what saved rows carry as UID. The first save checks for 7, and 8
        // later stands for another account.
        user->setDBID(userID);
        user->setType(type);
        m_db.dao().setUser(user);
    }

    ZTDeviceModelPtr addedDevice(const QString &id, const QString &account = QStringLiteral("alice"))
    {
        ZTDeviceModelPtr device = ZTDeviceModel::deviceWithProductID(id);
        // EXPECT rather than ASSERT because Google Test's fatal assertions only compile in
        // functions returning void. The password is passed already digested.
        EXPECT_TRUE(ZTDeviceModel::saveNewDevice(device, account, ZTString::ztMD5(QStringLiteral("secret"))));
        return device;
    }

    // The stored values of the server's row; empty when there is none.
    QVariantMap storedRow(const QString &id)
    {
        ZTDBConditionList where;
        // The row is matched on hexID by equality, then read column by column; a NULL column
        // becomes an invalid QVariant so tests can tell a cleared value from an empty one.
        ZTArray::addCondition(where, QStringLiteral("hexID"), ZTDBCondition::MatchingEqual, id);
        auto rows = m_db.dao().selectAllFromTable(kTable, where);
        QVariantMap row;
        if (rows && rows->next()) {
            for (const QString &column : {"DBID", "UID", "userName", "userPassword", "deleteTag", "modified",
                                          "inboxFaxMaxTaskID", "name", "userExtensionNumber", "userPermission", "localIPv6Address"})
                row.insert(column, rows->columnIsNull(column) ? QVariant() : QVariant(rows->stringForColumn(column)));
        }
        return row;
    }

    // Both tables are created by the models' own initTable, User before Device.
    ZTTestDAO m_db{{{QStringLiteral("User"), &ZTUserModel::initTable}, {kTable, &ZTDeviceModel::initTable}}};
    std::shared_ptr<ZTFakeDeviceManager> m_devices = std::make_shared<ZTFakeDeviceManager>();
    std::shared_ptr<ZTFakeFaxManager> m_faxes = std::make_shared<ZTFakeFaxManager>();
    QList<ZTDeviceModelPtr> m_kept;
};

// Ports, statuses and user types.

TEST(ZTDeviceModelPorts, RemoteBasePortMapsToServicePortsAndBack)
{
    struct Case
    {
        quint16 port, portType, to, from;
    };
    // The pairs show a shift by portType minus 3001 that wraps in 16 bits. For example, 4007 to
    // 3007 is 4007 + 6 = 4013 and back is 4007 - 6 = 4001; 65535 + 6 wraps to 5, and 1 - 6 wraps
    // to 65531. Port 0 gives portType both ways, so it is left out of the round trip.
    const Case cases[] = {
        {0, 3007, 3007, 3007},    {3001, 3007, 3007, 2995}, {4001, 3002, 4002, 4000},
        {4007, 3007, 4013, 4001}, {65535, 3007, 5, 65529},  {1, 3007, 7, 65531},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ZTDeviceModel::converPort(c.port, c.portType), c.to) << c.port << " to " << c.portType;
        EXPECT_EQ(ZTDeviceModel::converPortFromPortType(c.port, c.portType), c.from) << c.port << " from " << c.portType;
        if (c.port != 0)
            EXPECT_EQ(ZTDeviceModel::converPortFromPortType(ZTDeviceModel::converPort(c.port, c.portType), c.portType),
                      c.port);
    }
}

TEST(ZTDeviceModelStatus, StatusesOutsideTheTableReadAsAFailedConnection)
{
    const QString failed = ZTLocalizedString(QStringLiteral("tips_connect_device_failed"));
    // 0x100000002 is 2 in its low 32 bits, so reading it as failed shows the whole 64-bit value is
    // looked up. 19 and ~0 lie outside the table.
    for (quint64 status : {0ull, 1ull, 19ull, 0x100000002ull, ~0ull})
        EXPECT_EQ(ZTDeviceModel::stringFromStatus(status), failed) << status;
    EXPECT_EQ(ZTDeviceModel::stringFromStatus(2), ZTLocalizedString(QStringLiteral("text_connected")));
    EXPECT_EQ(ZTDeviceModel::stringFromStatus(15), ZTLocalizedString(QStringLiteral("tips_this_device_has_been_added")));
}

TEST_F(ZTDeviceModelTest, PermissionBitsGiveTheUserType)
{
    struct Case
    {
        quint64 permission, type;
        const char *key;
    };
    // 13 reads as users, 63 as admin, and 7 and 0 as no type with a null string. The administrator
    // flag follows bit 0 alone, so 13 and 7 count as administrators whatever their type.
    const Case cases[] = {{15, 15, "text_admin"}, {14, 14, "text_distributor"}, {12, 12, "text_users"},
                          {13, 12, "text_users"}, {7, 0, nullptr},              {63, 15, "text_admin"},
                          {0, 0, nullptr}};
    ZTDeviceModel device;
    device.setUserName(QStringLiteral("bob"));
    device.setUserExtensionNumber(QStringLiteral("801"));
    for (const Case &c : cases) {
        device.setUserPermission(c.permission);
        EXPECT_EQ(device.getUserType(), c.type) << c.permission;
        const QString text = device.getUserTypeString();
        EXPECT_EQ(text.isNull(), c.key == nullptr) << c.permission;
        const QString type = c.key ? QStringLiteral("(%1)").arg(ZTLocalizedString(QLatin1String(c.key))) : QString();
        // With no type the placeholder is empty, so "bob" is followed by four blanks before the
        // extension label.
        EXPECT_EQ(device.getUserDescription(),
                  QStringLiteral("bob %1   %2 : 801").arg(type, ZTLocalizedString(QStringLiteral("text_extension"))));
        EXPECT_EQ(device.isAdministratorUesr(), (c.permission & 1) != 0);
    }
}

// Addresses, lines and the send score.

TEST_F(ZTDeviceModelTest, AddressChoiceSkipsEmptyFieldsAndPrefersTheConnectedHost)
{
    ZTDeviceModel device;
    EXPECT_EQ(device.getAnyIPAddress(), QString(""));
    EXPECT_EQ(device.getAnyLocalIPAddress(), QString(""));
    device.setRemoteIPv6Address(QStringLiteral("2001:db8::9"));
    EXPECT_EQ(device.getAnyIPAddress(), QStringLiteral("2001:db8::9"));
    EXPECT_EQ(device.getAnyLocalIPAddress(), QString(""));
    device.setRemoteIPv4Address(QStringLiteral("203.0.113.7"));
    device.setLocalIPv4Address(QStringLiteral(""));
    device.setLocalIPv6Address(QStringLiteral("fe80::1"));
    // A non-empty local address wins over the remote ones, and the empty local IPv4 is skipped in
    // favour of local IPv6.
    EXPECT_EQ(device.getAnyIPAddress(), QStringLiteral("fe80::1"));
    EXPECT_EQ(device.getAnyLocalIPAddress(), QStringLiteral("fe80::1"));
    device.setLocalIPv4Address(QStringLiteral("192.168.1.30"));
    // Local IPv4 comes before local IPv6 once it is non-empty.
    EXPECT_EQ(device.getAnyLocalIPAddress(), QStringLiteral("192.168.1.30"));

    device.setConnectedHost(QStringLiteral("203.0.113.7"));
    EXPECT_EQ(device.getAnyIPAddress(), QStringLiteral("192.168.1.30")) << "a host counts only while connected";
    // After setStatus(3) the connected host is preferred over every stored address.
    device.setStatus(3);
    EXPECT_EQ(device.getAnyIPAddress(), QStringLiteral("203.0.113.7"));
}

TEST_F(ZTDeviceModelTest, SendScorePairsLineSettingsWithLineStatesInLineOrder)
{
    const auto setting = [](const QString &line, const QString &localCode, bool sendingDisabled) {
        ZTFaxSettingModel s;
        s.setLINE_NUM(line);
        s.setLOCAL_CODE(localCode);
        s.setDIS_LINE_SEND(sendingDisabled);
        return s;
    };
    const auto info = [](const QString &lineStat) {
        ZTDeviceInformationModel information;
        information.setLINE_STAT(lineStat);
        return information;
    };
    struct Case
    {
        QString name;
        QList<ZTFaxSettingModel> settings;
        QString lineStat;
        QStringList numbers;
        qint64 score;
    };
    // Scores: 2 for an idle sending line whose local code matches the number, brackets and blanks
    // aside; 1 for an idle line in another area, or when there is no information at all; 0 when
    // the only line is disabled, disconnected or ringing.
    const Case cases[] = {
        {"no settings", {}, "LINE1:IDLE", {"(0755) 1234"}, 0},
        {"idle, local code matches", {setting("1", "0755", false)}, "LINE1:IDLE", {"(0755) 1234"}, 2},
        {"idle, another area", {setting("1", "0755", false)}, "LINE1:IDLE", {"020 1234"}, 1},
        {"sending disabled", {setting("1", "0755", true)}, "LINE1:IDLE", {"0755 1234"}, 0},
        {"disconnected line with matching code", {setting("1", "0755", false)}, "LINE1:DISCONNECT", {"07551"}, 0},
        {"ringing line, no code", {setting("1", "", false)}, "LINE1:RINGING", {"1"}, 0},
        {"line 10 pairs with the tenth state",
         {setting("10", "", false), setting("2", "", true), setting("1", "", true), setting("3", "", true),
          setting("4", "", true), setting("5", "", true), setting("6", "", true), setting("7", "", true),
          setting("8", "", true), setting("9", "", true)},
         "LINE1:IDLE LINE2:RINGING LINE3:IDLE LINE4:IDLE LINE5:IDLE LINE6:IDLE LINE7:IDLE LINE8:IDLE LINE9:IDLE "
         "LINE10:IDLE",
         {"5"},
         1},
        {"no information", {setting("1", "5", false)}, "", {"555"}, 1},
    };
    for (const Case &c : cases) {
        ZTDeviceModel device;
        for (const ZTFaxSettingModel &s : c.settings)
            device.setFaxSetting(s.LINE_NUM(), s);
        // An empty lineStat leaves the information unset; that is the "no information" case, which
        // scores 1.
        if (!c.lineStat.isEmpty())
            device.setInformation(info(c.lineStat));
        EXPECT_EQ(device.sendPriorityWithFaxNumbers(c.numbers), c.score) << qPrintable(c.name);
    }
}

TEST_F(ZTDeviceModelTest, LinesStatusNeedsAConnectionAndAnIdleLine)
{
    ZTDeviceModel device;
    ZTDeviceInformationModel information;
    information.setLINE_STAT(QStringLiteral("LINE1:RINGING LINE2:IDLE"));
    device.setInformation(information);
    // Without a connection the result is 0 even with an idle line. After setStatus(2), an idle
    // line gives 2, only busy lines give 1, and no line list at all gives 2.
    EXPECT_EQ(device.linesStatus(), 0u);
    device.setStatus(2);
    EXPECT_EQ(device.linesStatus(), 2u);
    information.setLINE_STAT(QStringLiteral("LINE1:RINGING LINE2:SENDING"));
    device.setInformation(information);
    EXPECT_EQ(device.linesStatus(), 1u);
    information.setLINE_STAT(QString());
    device.setInformation(information);
    EXPECT_EQ(device.linesStatus(), 2u) << "no lines listed";
}

// Rename.

TEST(ZTDeviceModelRename, ServerNameIsWrittenIntoTheParameterFile)
{
    struct Case
    {
        QString file, name, expected;
    };
    // Expected results per case: an existing ServerName line is replaced, and a missing one goes
    // right after [FAXOPTIONS]. An empty file gets the section, the line and a blank line. Only
    // the exact-case key is replaced. CR, LF and control characters are removed from the name,
    // while "=" and non-ASCII text stay.
    const Case cases[] = {
        {"ServerName=Old\r\nX=1", "New", "ServerName=New\r\nX=1"},
        {"[FAXOPTIONS]\r\nA=1", "New", "[FAXOPTIONS]\r\nServerName=New\r\nA=1"},
        {"", "New", "[FAXOPTIONS]\r\nServerName=New\r\n\r\n"},
        {"[FAXOPTIONS]\r\nservername=x\r\nServerName=Old", "New", "[FAXOPTIONS]\r\nservername=x\r\nServerName=New"},
        {"[FAXOPTIONS]\r\nServerName=Old\r\n", "Line\r\nBreak\x01=1", "[FAXOPTIONS]\r\nServerName=LineBreak=1\r\n"},
        {"A=1\r\nServerName=Old\r\n", QString::fromUtf8("传真 ø"), QString::fromUtf8("A=1\r\nServerName=传真 ø\r\n")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZTDeviceModel::rename(c.name, utf16(c.file)), utf16(c.expected)) << qPrintable(c.file);

    // Servers that end lines with LF or CR alone: only the name's own line changes.
    const Case otherLineEnds[] = {
        {"[FAXOPTIONS]\nServerName=Old\nRings=2\n", "New", "[FAXOPTIONS]\nServerName=New\nRings=2\n"},
        {"[FAXOPTIONS]\rServerName=Old\rRings=2", "New", "[FAXOPTIONS]\rServerName=New\rRings=2"},
        {"[FAXOPTIONS]\nRings=2\n", "New", "[FAXOPTIONS]\r\nServerName=New\nRings=2\n"},
        {"[FAXOPTIONS] ; main\r\nRings=2", "New", "[FAXOPTIONS] ; main\r\nServerName=New\r\nRings=2"},
        {"X=1\r\n  ServerName = Old\r\nY=2", "New", "X=1\r\nServerName=New\r\nY=2"},
        {"OldServerName=keep\r\n[FAXOPTIONS]", "New", "OldServerName=keep\r\n[FAXOPTIONS]\r\nServerName=New"},
    };
    // A replaced line keeps the file's own line end. An inserted line starts with CRLF right after
    // the header, so "[FAXOPTIONS]\nRings" becomes "[FAXOPTIONS]\r\nServerName=New\nRings". A
    // header with a trailing comment still counts, and blanks around key and value are dropped.
    // OldServerName is not the key, so the name goes after a header that ends the file. Renaming
    // the result again changes nothing.
    for (const Case &c : otherLineEnds) {
        const QByteArray once = ZTDeviceModel::rename(c.name, utf16(c.file));
        EXPECT_EQ(once, utf16(c.expected)) << qPrintable(c.file);
        EXPECT_EQ(ZTDeviceModel::rename(c.name, once), once) << "renamed twice: " << qPrintable(c.file);
    }

    // Three bytes cannot be UTF-16 text, so the expected result is a null array, not a rewritten
    // file.
    EXPECT_TRUE(ZTDeviceModel::rename(QStringLiteral("New"), QByteArray("\0[\0", 3)).isNull())
        << "a file that is not UTF-16LE text is not replaced";
}

TEST_F(ZTDeviceModelTest, RenameUploadsTheEditedFileAndTakesTheNameOnSuccess)
{
    struct Transfer
    {
        // The fake server file. The fail fields hold error codes, where 0 means the step succeeds.
        QByteArray downloaded = utf16(QStringLiteral("[FAXOPTIONS]\r\nServerName=Old\r\nA=1"));
        int failDownload = 0, failUpload = 0;
        QByteArray uploaded;
        QString endpointID;
    };
    struct Case
    {
        QString name;
        int failDownload, failUpload;
        bool success;
        QString expectedName;
    };
    // An empty name, or one that is only a line break, gets the default name the test expects.
    // Code 7 fails the download and 18 the upload; both leave the old name.
    const Case cases[] = {
        {"Front desk", 0, 0, true, "Front desk"},
        {"", 0, 0, true, "My Merova"},
        {"\r\n", 0, 0, true, "My Merova"},
        {"Lost", 7, 0, false, "Old"},
        {"Refused", 0, 18, false, "Old"},
    };
    for (const Case &c : cases) {
        Transfer transfer;
        transfer.failDownload = c.failDownload;
        transfer.failUpload = c.failUpload;
        ZTDeviceRecordLinks &links = ZTDeviceRecordLinks::shared();
        // Both hooks answer before returning, so rename has finished and reported by the time the
        // checks run.
        links.downloadAdvancedParameters = [&transfer](const ZTDeviceEndpoint &device, auto success, auto failure) {
            transfer.endpointID = device.deviceID;
            transfer.failDownload ? failure(transfer.failDownload, QStringLiteral("down")) : success(transfer.downloaded);
        };
        links.uploadAdvancedParameters = [&transfer](const ZTDeviceEndpoint &, const QByteArray &data, auto success,
                                                     auto failure) {
            transfer.uploaded = data;
            transfer.failUpload ? failure(transfer.failUpload, QStringLiteral("up")) : success();
        };
        auto device = ZTDeviceModel::deviceWithProductID(QStringLiteral("0A0B0C0D"));
        device->setName(QStringLiteral("Old"));
        DeviceNotifications notifications;
        int calls = 0;
        bool succeeded = false;
        QString message;
        device->rename(c.name, [&](bool success, const QString &text) {
            ++calls;
            succeeded = success;
            message = text;
        });
        // The callback runs once whatever the outcome. Success passes a null message and posts one
        // update notification; failure passes the message of the step that failed.
        EXPECT_EQ(calls, 1) << qPrintable(c.name);
        EXPECT_EQ(succeeded, c.success) << qPrintable(c.name);
        EXPECT_EQ(device->name(), c.expectedName) << qPrintable(c.name);
        EXPECT_EQ(transfer.endpointID, QStringLiteral("0A0B0C0D"));
        EXPECT_EQ(notifications.count(kZTDeviceUpdatedNotification), c.success ? 1 : 0);
        if (c.success) {
            EXPECT_TRUE(message.isNull());
            EXPECT_EQ(transfer.uploaded, utf16("[FAXOPTIONS]\r\nServerName=" + c.expectedName + "\r\nA=1"));
        } else {
            EXPECT_EQ(message, c.failDownload ? QStringLiteral("down") : QStringLiteral("up"));
        }
    }
}

TEST_F(ZTDeviceModelTest, RenameWithoutTheFileSessionFailsAndADeviceGoneMeanwhileIsLeftAlone)
{
    // A default-constructed ZTDeviceRecordLinks has no hooks, so rename cannot download and is
    // expected to report failure.
    ZTDeviceRecordLinks::shared() = ZTDeviceRecordLinks();
    auto device = ZTDeviceModel::deviceWithProductID(QStringLiteral("0A0B0C0D"));
    bool succeeded = true;
    device->rename(QStringLiteral("x"), [&](bool success, const QString &) { succeeded = success; });
    EXPECT_FALSE(succeeded);

    std::function<void(const QByteArray &)> pendingDownload;
    // The download hook keeps its success callback instead of calling it, so the reply can be
    // delivered after the device is gone.
    ZTDeviceRecordLinks::shared().downloadAdvancedParameters = [&](const ZTDeviceEndpoint &, auto success, auto) {
        pendingDownload = success;
    };
    ZTDeviceRecordLinks::shared().uploadAdvancedParameters = [](const ZTDeviceEndpoint &, const QByteArray &,
                                                                 auto success, auto) { success(); };
    auto unlisted = std::make_shared<ZTDeviceModel>();
    int calls = 0;
    unlisted->rename(QStringLiteral("x"), [&](bool, const QString &) { ++calls; });
    // unlisted was made directly, not through deviceWithProductID, and this drops the only owner
    // the test holds. The late reply below must then not reach the callback.
    unlisted.reset();
    ASSERT_TRUE(pendingDownload);
    pendingDownload(utf16(QStringLiteral("[FAXOPTIONS]")));
    EXPECT_EQ(calls, 0);
}

// The same rename against a server double, through the parameter-file session.
class ZTDeviceModelServerTest : public ZTFaxTestSessionFixture
{
protected:
    // ZTFaxTestSessionFixture provides server and endpoint; files is the store of the server
    // double's files.
    ZTTestDAO db{{{kTable, &ZTDeviceModel::initTable}}};
    ZTFaxTestFileStore files{server};
};

TEST_F(ZTDeviceModelServerTest, RenameRewritesTheServersParameterFile)
{
    ASSERT_TRUE(db.isReady());
    const QString path = QStringLiteral("$STG_DIR$SvrAdvParam.cfg");
    files.setFile(path, utf16(QStringLiteral("[FAXOPTIONS]\r\nServerName=Old\r\nRING=3\r\n")));
    auto device = std::make_shared<ZTDeviceModel>();
    // The device copies the endpoint's ID, address, account, digest and base port, so a session
    // can reach the double.
    device->setHexID(endpoint.deviceID);
    device->setLocalIPv4Address(endpoint.localIPv4Address);
    device->setUserName(endpoint.account);
    device->setUserPassword(endpoint.passwordDigest);
    device->setLocalPortBase(endpoint.localPortBase);

    bool done = false, succeeded = false;
    device->rename(QStringLiteral("Front desk\r\nRING=0"), [&](bool success, const QString &) {
        done = true;
        succeeded = success;
    });
    // This session answers asynchronously, so the event loop runs until the callback sets done,
    // for up to ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_TRUE(succeeded);
    // CR and LF are removed from the name, so "RING=0" ends up inside the ServerName value and
    // RING=3 stays.
    EXPECT_EQ(device->name(), QStringLiteral("Front deskRING=0"));
    EXPECT_EQ(files.file(path), utf16(QStringLiteral("[FAXOPTIONS]\r\nServerName=Front deskRING=0\r\nRING=3\r\n")));
}

// Storing, loading and removing.

TEST_F(ZTDeviceModelTest, SavingANewServerStoresTheDigestAndMakesItActive)
{
    DeviceNotifications notifications;
    auto device = ZTDeviceModel::deviceWithProductID(QStringLiteral("00a1b2c3"));
    // Product IDs are upper-cased, and the same ID in either case returns the same instance.
    EXPECT_EQ(device->hexID(), QStringLiteral("00A1B2C3"));
    EXPECT_EQ(ZTDeviceModel::deviceWithProductID(QStringLiteral("00A1B2C3")), device);
    ASSERT_TRUE(ZTDeviceModel::saveNewDevice(device, QStringLiteral("alice"), QStringLiteral("plain secret")));

    const QVariantMap row = storedRow(QStringLiteral("00A1B2C3"));
    ASSERT_FALSE(row.isEmpty());
    const QString stored = row.value("userPassword").toString();
    // A plain password is stored as the 128-hex-digit value from ZTString::ztMD5, not as given.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{128}$")).match(stored).hasMatch()) << qPrintable(stored);
    EXPECT_EQ(stored, ZTString::ztMD5(QStringLiteral("plain secret")));
    EXPECT_EQ(row.value("userName").toString(), QStringLiteral("alice"));
    EXPECT_EQ(row.value("UID").toLongLong(), 7);
    EXPECT_EQ(row.value("deleteTag").toLongLong(), 0);
    // modified is a millisecond timestamp; a minute of slack allows for a slow run.
    EXPECT_NEAR(row.value("modified").toDouble(), double(QDateTime::currentMSecsSinceEpoch()), 60000);

    EXPECT_TRUE(device->isAdded());
    EXPECT_EQ(m_devices->devices.value("00A1B2C3"), device);
    EXPECT_EQ(m_devices->list, QList<ZTDeviceModelPtr>{device});
    EXPECT_EQ(m_kept, QList<ZTDeviceModelPtr>{device}) << "keep-alive started once";
    EXPECT_EQ(m_devices->selectedDevices, QList<ZTDeviceModelPtr>{device});
    // Adding synchronizes with type 0, lists and selects the device, and posts one find-list
    // update.
    EXPECT_EQ(m_faxes->synchronizeTypes, QList<int>{0});
    EXPECT_EQ(notifications.count(kZTFindDevicesListUpdatedNotification), 1);
    EXPECT_GE(notifications.count(kZTDeviceManagerListUpdateNotification), 1);

    // A digest is stored as given, not digested again.
    auto second = ZTDeviceModel::deviceWithProductID(QStringLiteral("00000002"));
    ASSERT_TRUE(ZTDeviceModel::saveNewDevice(second, QStringLiteral("bob"), stored));
    EXPECT_EQ(storedRow(QStringLiteral("00000002")).value("userPassword").toString(), stored);
}

TEST_F(ZTDeviceModelTest, ReaddingAnActiveServerRestartsSynchronisationOnlyForAnotherAccount)
{
    auto device = addedDevice(QStringLiteral("0000ABCD"));
    device->setInboxFaxMaxTaskID(41);
    ASSERT_TRUE(device->updateWithColumns({QStringLiteral("inboxFaxMaxTaskID")}));
    // Cleared so that only the synchronizations from adding the device again are counted.
    m_faxes->synchronizeTypes.clear();

    DeviceNotifications notifications;
    ASSERT_TRUE(ZTDeviceModel::saveNewDevice(device, QStringLiteral("alice"), ZTString::ztMD5(QStringLiteral("new"))));
    EXPECT_EQ(device->inboxFaxMaxTaskID(), 41);
    EXPECT_EQ(storedRow(QStringLiteral("0000ABCD")).value("inboxFaxMaxTaskID").toLongLong(), 41);
    // Adding again with the same account keeps the task ID, synchronizes with type 0 and posts a
    // reconnect carrying the device.
    EXPECT_EQ(m_faxes->synchronizeTypes, QList<int>{0});
    EXPECT_EQ(notifications.count(kZTDeviceReconnectNotification), 1);
    EXPECT_EQ(notifications.objects.value(notifications.names.indexOf(kZTDeviceReconnectNotification)), device);

    ASSERT_TRUE(ZTDeviceModel::saveNewDevice(device, QStringLiteral("carol"), ZTString::ztMD5(QStringLiteral("x"))));
    // Another account resets the task ID to 0 in memory and in the row, stores the new account and
    // synchronizes with type 2. The row is updated in place, not duplicated.
    EXPECT_EQ(device->inboxFaxMaxTaskID(), 0);
    EXPECT_EQ(storedRow(QStringLiteral("0000ABCD")).value("inboxFaxMaxTaskID").toLongLong(), 0);
    EXPECT_EQ(storedRow(QStringLiteral("0000ABCD")).value("userName").toString(), QStringLiteral("carol"));
    EXPECT_EQ(m_faxes->synchronizeTypes, (QList<int>{0, 2}));
    EXPECT_EQ(m_db.dao().countWithTable(kTable, {}), 1u);
    EXPECT_EQ(m_kept.size(), 1) << "an active server keeps its one keep-alive";
}

TEST_F(ZTDeviceModelTest, LoadingGivesOneInstancePerServer)
{
    auto active = addedDevice(QStringLiteral("000000AA"));
    auto other = addedDevice(QStringLiteral("000000BB"));
    // The second row is marked deleted straight in the table, without going through the model.
    m_db.dao().updateValuesMap({{"deleteTag", 1}}, kTable, QVariantMap{{"hexID", "000000BB"}});

    // A new session: empty maps, then the stored rows.
    *m_devices = ZTFakeDeviceManager();
    // The fake was emptied in place, so the DAO still points to it.
    const QList<ZTDeviceModelPtr> first = ZTDeviceModel::getFromTheDatabase();
    ASSERT_EQ(first.size(), 2);
    const ZTDeviceModelPtr loaded = m_devices->devices.value("000000AA");
    ASSERT_TRUE(loaded);
    EXPECT_NE(loaded, active) << "a new session builds its own instance";
    EXPECT_EQ(m_devices->list, QList<ZTDeviceModelPtr>{loaded});
    // Rows with deleteTag set go to deletedDevices and are not listed, while allDevices holds
    // both.
    EXPECT_FALSE(m_devices->devices.contains("000000BB"));
    EXPECT_TRUE(m_devices->deletedDevices.contains("000000BB"));
    EXPECT_EQ(m_devices->allDevices.size(), 2);

    const QList<ZTDeviceModelPtr> second = ZTDeviceModel::getFromTheDatabase();
    EXPECT_TRUE(second.contains(loaded));
    // A second load returns the instances already built for these IDs. Lookups by DBID, or by ID
    // in either case, give the same one.
    EXPECT_EQ(ZTDeviceModel::getFromTheDatabaseByID(loaded->DBID()), loaded);
    EXPECT_EQ(ZTDeviceModel::deviceWithProductID(QStringLiteral("000000aa")), loaded);
    EXPECT_EQ(m_devices->list.size(), 1) << "loading again lists nothing twice";

    // Another account's rows are not this session's.
    logIn(ZTUserModel::TypeLocal, 8);
    // The test expects rows stored under another UID not to load.
    EXPECT_TRUE(ZTDeviceModel::getFromTheDatabase().isEmpty());
}

TEST_F(ZTDeviceModelTest, RemovalByALocalAccountDeletesTheRow)
{
    auto device = addedDevice(QStringLiteral("0000C0DE"));
    DeviceNotifications notifications;
    // For a local account, removal deletes the row and clears the password. It drops the device
    // from the manager's maps without a tombstone, closes its session and makes the fax manager
    // forget it.
    ASSERT_TRUE(device->markAsDeletedWithModified(123));
    EXPECT_TRUE(storedRow(QStringLiteral("0000C0DE")).isEmpty());
    EXPECT_FALSE(device->isAdded());
    EXPECT_TRUE(device->userPassword().isNull());
    EXPECT_TRUE(m_devices->devices.isEmpty());
    EXPECT_TRUE(m_devices->list.isEmpty());
    EXPECT_FALSE(m_devices->deletedDevices.contains("0000C0DE"));
    EXPECT_EQ(m_devices->closedSessionIDs, QStringList{"0000C0DE"});
    EXPECT_EQ(m_faxes->forgottenDeviceIDs, QStringList{"0000C0DE"});
    EXPECT_EQ(notifications.count(kZTDeviceUpdatedNotification), 1);

    // Added again later: a new row.
    ASSERT_TRUE(ZTDeviceModel::saveNewDevice(device, QStringLiteral("alice"), QStringLiteral("pw")));
    EXPECT_FALSE(storedRow(QStringLiteral("0000C0DE")).isEmpty());
    EXPECT_TRUE(m_devices->devices.contains("0000C0DE"));
}

TEST_F(ZTDeviceModelTest, RemovalByACloudAccountKeepsATombstoneThatCanBeEnabledAgain)
{
    logIn(ZTUserModel::TypeCloud);
    auto device = addedDevice(QStringLiteral("0000C1D0"));
    device->setInboxFaxMaxTaskID(9);
    // The removal time is given in milliseconds and is expected back unchanged as modified.
    ASSERT_TRUE(device->markAsDeletedWithModified(1700000000123.0));

    QVariantMap row = storedRow(QStringLiteral("0000C1D0"));
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row.value("deleteTag").toLongLong(), 1);
    // Account and password are stored as NULL, which storedRow shows as invalid values.
    EXPECT_FALSE(row.value("userName").isValid()) << "no account";
    EXPECT_FALSE(row.value("userPassword").isValid()) << "no password";
    EXPECT_EQ(row.value("inboxFaxMaxTaskID").toLongLong(), 0);
    EXPECT_DOUBLE_EQ(row.value("modified").toDouble(), 1700000000123.0);
    EXPECT_FALSE(m_devices->devices.contains("0000C1D0"));
    EXPECT_TRUE(m_devices->list.isEmpty());
    EXPECT_EQ(m_devices->deletedDevices.value("0000C1D0"), device);

    // Adding the tombstoned device again reuses its row, clears deleteTag, moves it back from
    // deletedDevices and starts a second keep-alive.
    ASSERT_TRUE(ZTDeviceModel::saveNewDevice(device, QStringLiteral("dave"), QStringLiteral("pw")));
    row = storedRow(QStringLiteral("0000C1D0"));
    EXPECT_EQ(row.value("deleteTag").toLongLong(), 0);
    EXPECT_EQ(row.value("userName").toString(), QStringLiteral("dave"));
    EXPECT_EQ(m_devices->devices.value("0000C1D0"), device);
    EXPECT_FALSE(m_devices->deletedDevices.contains("0000C1D0"));
    EXPECT_EQ(m_kept.size(), 2) << "enabled again: a new keep-alive";
    EXPECT_EQ(m_db.dao().countWithTable(kTable, {}), 1u);
}

TEST_F(ZTDeviceModelTest, MatchingTheRowTreatsTheIDAsTextNotAPattern)
{
    addedDevice(QStringLiteral("ABCD0001"));
    auto lookalike = std::make_shared<ZTDeviceModel>();
    // In an SQL LIKE pattern % matches any text, so this ID would find ABCD0001 if the lookup used
    // LIKE.
    lookalike->setHexID(QStringLiteral("ABCD%"));
    EXPECT_FALSE(lookalike->alreadyExisted());
    auto sameInOtherCase = std::make_shared<ZTDeviceModel>();
    sameInOtherCase->setHexID(QStringLiteral("abcd0001"));
    // The match ignores case, and a found row sets the device's DBID.
    EXPECT_TRUE(sameInOtherCase->alreadyExisted());
    EXPECT_EQ(sameInOtherCase->DBID(), storedRow(QStringLiteral("ABCD0001")).value("DBID").toLongLong());
}

TEST(ZTDeviceModelMigration, AnOlderTableGetsTheChangeTimeAndNoTombstone)
{
    // A table as it was before the cloud merge.
    ZTTestDAO older{{{QStringLiteral("Device"), [](ZTDAO &dao) {
                          // Builds a Device table without modified or deleteTag, holding two rows
                          // for user 7.
                          return dao.database().executeUpdate(QStringLiteral(
                                     "CREATE TABLE Device (DBID INTEGER PRIMARY KEY AUTOINCREMENT, UID INTEGER, "
                                     "hexID TEXT, name TEXT, userName TEXT)")) &&
                                 dao.database().executeUpdate(QStringLiteral(
                                     "INSERT INTO Device (UID, hexID, name, userName) VALUES (7, '00000001', 'A', 'a'),"
                                     " (7, '00000002', 'B', 'b')"));
                      }}}};
    ASSERT_TRUE(older.isReady());
    const double before = double(QDateTime::currentMSecsSinceEpoch());
    // Restarting with the model's initTable must migrate the table. Each row gets modified at or
    // after the restart time, deleteTag 0, and keeps its old name.
    ASSERT_TRUE(older.restart({{QStringLiteral("Device"), &ZTDeviceModel::initTable}}));
    auto rows = older.dao().selectColumns({"hexID", "name", "modified", "deleteTag"}, kTable, {});
    int count = 0;
    while (rows && rows->next()) {
        ++count;
        EXPECT_GE(rows->doubleForColumn("modified"), before);
        EXPECT_EQ(rows->longLongIntForColumn("deleteTag"), 0);
        EXPECT_FALSE(rows->stringForColumn("name").isEmpty()) << "kept columns are copied";
    }
    EXPECT_EQ(count, 2);
}

// Login refreshes.

TEST_F(ZTDeviceModelTest, EndpointCarriesWhatASessionNeeds)
{
    auto device = addedDevice(QStringLiteral("0000E001"), QStringLiteral("erin"));
    device->setLocalIPv4Address(QStringLiteral("192.168.1.30"));
    device->setRemoteIPv6Address(QStringLiteral("2001:db8::7"));
    device->setRemotePort(5001);
    device->setCanFinded(true);
    // The endpoint copies what a session needs: the ID, addresses, port, account, stored digest
    // and canFinded.
    const ZTDeviceEndpoint endpoint = device->endpoint();
    EXPECT_EQ(endpoint.deviceID, QStringLiteral("0000E001"));
    EXPECT_EQ(endpoint.localIPv4Address, QStringLiteral("192.168.1.30"));
    EXPECT_EQ(endpoint.remoteIPv6Address, QStringLiteral("2001:db8::7"));
    EXPECT_EQ(endpoint.remotePort, 5001);
    EXPECT_EQ(endpoint.account, QStringLiteral("erin"));
    EXPECT_EQ(endpoint.passwordDigest, ZTString::ztMD5(QStringLiteral("secret")));
    EXPECT_TRUE(endpoint.canFinded);
}

TEST_F(ZTDeviceModelTest, LoginRefreshesAreSavedOnlyWhenTheyChange)
{
    auto device = addedDevice(QStringLiteral("0000F001"));
    // updateName stores a name and returns true only when it is new and not null; a repeat or a
    // null name changes nothing.
    EXPECT_TRUE(device->updateName(QStringLiteral("Front desk")));
    EXPECT_FALSE(device->updateName(QStringLiteral("Front desk")));
    EXPECT_FALSE(device->updateName(QString())) << "a greeting without a name keeps the known one";
    EXPECT_EQ(storedRow(QStringLiteral("0000F001")).value("name").toString(), QStringLiteral("Front desk"));

    // Status 2 with a host marks the device connected and makes that host its address.
    device->setStatus(2, QStringLiteral("192.168.1.30"));
    EXPECT_TRUE(device->isConnected());
    EXPECT_EQ(device->getAnyIPAddress(), QStringLiteral("192.168.1.30"));
    EXPECT_TRUE(device->updateAccountDetails(QStringLiteral("801"), 15));
    QVariantMap row = storedRow(QStringLiteral("0000F001"));
    EXPECT_EQ(row.value("userExtensionNumber").toString(), QStringLiteral("801"));
    EXPECT_EQ(row.value("userPermission").toLongLong(), 15);
    // Account details are written only when the extension or permission differs from the stored
    // values.
    EXPECT_FALSE(device->updateAccountDetails(QStringLiteral("801"), 15));
    EXPECT_TRUE(device->updateAccountDetails(QStringLiteral("801"), 12));
    EXPECT_EQ(storedRow(QStringLiteral("0000F001")).value("userPermission").toLongLong(), 12);

    // A status without a host clears the connection, and the status text comes from the same table
    // as stringFromStatus.
    device->setStatus(7, QString());
    EXPECT_FALSE(device->isConnected());
    EXPECT_EQ(device->getStatusString(), ZTDeviceModel::stringFromStatus(7));
}

TEST_F(ZTDeviceModelTest, NotificationsCarryTheRecordSessionsCompareWith)
{
    auto device = addedDevice(QStringLiteral("0000F002"));
    QVariant object;
    // The handler captures the object of the reconnect notification, which the test expects to be
    // posted before reconnect returns.
    ZTObject::observeNotification(this, kZTDeviceReconnectNotification,
                                  [&](const ZTNotification &n) { object = n.object; });
    device->reconnect();
    ZTObject::cancelObserveNotifications(this);
    // The posted object equals notificationObject(), holds the same pointer, and differs from
    // another device's.
    EXPECT_EQ(object, device->notificationObject());
    EXPECT_EQ(object.value<ZTDeviceModelPtr>(), device);
    EXPECT_NE(object, addedDevice(QStringLiteral("0000F003"))->notificationObject());
}

TEST_F(ZTDeviceModelTest, RefreshForgetsTheServersSettingsBeforeReadingThemAgain)
{
    auto device = addedDevice(QStringLiteral("0000F004"));
    device->setFaxSetting(QStringLiteral("1"), ZTFaxSettingModel());
    device->setInformation(ZTDeviceInformationModel());
    QList<ZTDeviceModelPtr> refreshed;
    // The hook checks that settings and information are already cleared when it runs, so stale
    // values cannot outlive a refresh.
    ZTDeviceRecordLinks::shared().updateDeviceInformation = [&](const ZTDeviceModelPtr &d) {
        EXPECT_TRUE(d->faxSettingMap().isEmpty());
        EXPECT_FALSE(d->information().has_value());
        refreshed << d;
    };
    device->refreshInformationAndFaxSettings();
    EXPECT_EQ(refreshed, QList<ZTDeviceModelPtr>{device});

    // An IPv6 protocol puts the address in the local IPv6 field and writes it to the row.
    device->saveLocalAddress(QStringLiteral("fe80::5"), QAbstractSocket::IPv6Protocol);
    EXPECT_EQ(device->localIPv6Address(), QStringLiteral("fe80::5"));
    EXPECT_EQ(storedRow(QStringLiteral("0000F004")).value("localIPv6Address").toString(), QStringLiteral("fe80::5"));
}

} // namespace
