/*
 * Tests ZTFaxModel: its column schema, status, priority and quality texts, contact titles, the
 * identity map kept through the fake fax manager, natural-key lookups, building from and writing
 * the fixed-size device fax item, and migration from an older table layout. The fixture gives each
 * test a fresh Fax table and a logged-in account whose fake managers the model reaches through the
 * DAO. Device items are built by hand from zero-filled buffers, using little-endian words, UTF-16
 * text and eight-word time records at fixed offsets, and are compared byte for byte. Several tests
 * set the DAO's fax manager or user to null to show what happens without a session.
 */
#include "Model/Fax/ZTFaxModel.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTDeviceFaxItem.h"
#include "Model/User/ZTUserModel.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTFakeSessionManagers.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTSystemTimeZone.h"
#include "support/ZTTestTools.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QtEndian>

namespace {

const QString kTable = QStringLiteral("Fax");
// The logged-in account's user; a fax parsed from a device item is expected to take this UID.
constexpr qint64 kFaxModelUserID = 7;

// Offsets of the device fax item the tests write.
enum Offset : qsizetype {
    // The gaps between offsets bound each field. For example, PhoneNumber at 96 and TotalPage at
    // 160 leave at most 64 bytes, which is 32 UTF-16 units.
    TaskID = 4,
    FileID = 8,
    ServerID = 20,
    Status = 24,
    CallerID = 32,
    PhoneNumber = 96,
    TotalPage = 160,
    SendedPage = 164,
    FaxTime = 176,
    Priority = 28,
    TotalDial = 168,
    PlanTime = 192,
    Issue = 212,
    FileName = 340,
    Receiver = 404,
    Sender = 468,
    Remarks = 596,
    SendingPercentage = 852,
    StopTime = 864,
    WindowStart = 880,
    WindowEnd = 896,
    DialRetryTime = 912,
    Quality = 916,
    SpendTime = 920,
    DisableServerHeader = 924,
    DisableDialPrefix = 932,
    LineNumber = 940,
};

// Writes four little-endian bytes with no bounds check, so offset + 4 must lie inside the item.
void putWord(QByteArray &item, qsizetype offset, quint32 value)
{
    qToLittleEndian<quint32>(value, item.data() + offset);
}

void putText(QByteArray &item, qsizetype offset, const QString &text)
{
    // Copies the UTF-16 units in the host's byte order at two bytes each, with no terminator; the
    // zero-filled item supplies one. "Bob", for instance, fills 6 bytes, and the item keeps its
    // size as long as the text fits.
    const QByteArray bytes(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    item.replace(offset, bytes.size(), bytes);
}

// year, month, day of the week (0), day, hour, minute, second, milliseconds (0)
void putTime(QByteArray &item, qsizetype record, int year, int month, int day, int hour, int minute, int second)
{
    // Each entry becomes one 16-bit little-endian word, so a record spans 16 bytes; the day of the
    // week and the milliseconds stay zero.
    const int words[] = {year, month, 0, day, hour, minute, second, 0};
    for (int i = 0; i < 8; ++i)
        qToLittleEndian<quint16>(quint16(words[i]), item.data() + record + 2 * i);
}

quint16 timeWord(const QByteArray &item, qsizetype record, int word)
{
    // Word 0 is the year and word 4 the hour, following the order putTime writes.
    return qFromLittleEndian<quint16>(item.constData() + record + 2 * word);
}

// 2024-03-05 08:09:10 GMT.
const QByteArray kExampleRecord = QByteArray::fromHex("E807030000000500080009000A000000");
// Parsing kExampleRecord is expected to give this count of seconds, and writing this time is
// expected to give the record back.
constexpr qint64 kExampleSeconds = 1709626150;

// A status reply for a fax of server 0000ABCD.
QByteArray statusItem(quint32 taskID, quint32 status, const QString &phoneNumber = QStringLiteral("5551234"))
{
    // A zero-filled item of full size carrying the fields a status reply carries. ServerID 0xABCD
    // is expected to come back as deviceHexID "0000ABCD", and FileID 0x0001A2B3 as fileID
    // "0001A2B3".
    QByteArray item(ZTDeviceFaxItem::kSize, '\0');
    putWord(item, TaskID, taskID);
    putWord(item, FileID, 0x0001A2B3);
    putWord(item, ServerID, 0xABCD);
    putWord(item, Status, status);
    putText(item, PhoneNumber, phoneNumber);
    putWord(item, TotalPage, 3);
    putWord(item, SendedPage, 2);
    putWord(item, SendingPercentage, 40);
    // The time is copied in as ready-made bytes, so its expected parse is kExampleSeconds.
    item.replace(FaxTime, kExampleRecord.size(), kExampleRecord);
    putText(item, Issue, QStringLiteral("Line busy"));
    putText(item, FileName, QStringLiteral("B3.tif"));
    putText(item, Remarks, QStringLiteral("urgent"));
    putWord(item, LineNumber, 2);
    return item;
}

QString tr(const char *key)
{
    // Expectations go through the same localisation lookup as the model, so they hold whatever
    // strings the keys map to.
    return ZTLocalizedString(QString::fromLatin1(key));
}

// A fresh "Fax" table, a logged-in account and an in-memory fax manager.
class ZTFaxModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stops the test early if the table could not be created.
        ASSERT_TRUE(m_db.isReady());
    }

    // The insert is checked with EXPECT, not ASSERT, so a rejected insert is reported while the
    // fax is still returned to the caller.
    ZTFaxModelPtr storedInbox(qint64 taskID, const QString &deviceID = QStringLiteral("0000ABCD"),
                              qint32 status = ZTFaxModel::StatusUnread)
    {
        ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
        fax->setTaskID(taskID);
        fax->setDeviceHexID(deviceID);
        fax->setStatus(status);
        fax->setCallerID(QStringLiteral("0123"));
        EXPECT_TRUE(fax->insert());
        return fax;
    }

    ZTFaxModelPtr storedOutbox(qint64 taskID, qint32 status)
    {
        ZTFaxModelPtr fax = ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("5551234"), QStringLiteral("Bob"), nullptr);
        fax->setTaskID(taskID);
        fax->setDeviceHexID(QStringLiteral("0000ABCD"));
        fax->setStatus(status);
        // The fixed time 100 differs from kExampleSeconds, so a later test can tell whether the
        // server's time replaced it.
        fax->setDateTime(100);
        EXPECT_TRUE(fax->insert());
        return fax;
    }

    // Empty conditions count every row, whatever its user or type.
    qint64 rowCount() { return qint64(m_db.dao().countWithTable(kTable, {})); }

    // Members initialise in declaration order: the account needs the database first, and the two
    // references bind to members of the account.
    ZTTestDAO m_db{{{kTable, &ZTFaxModel::initTable}}};
    ZTLoggedInAccount m_account{m_db, kFaxModelUserID};
    const std::shared_ptr<ZTFakeFaxManager> &m_faxes = m_account.faxes;
    const std::shared_ptr<ZTFakeDeviceManager> &m_devices = m_account.devices;
};

TEST_F(ZTFaxModelTest, DeclaresEveryColumnInOrder)
{
    const QStringList expected = QStringLiteral(
        "DBID UID type taskID sender receiver dateTime fileName fileID deviceHexID lineNumber isFavorite favoriteTime "
        "favoriteGroup isDeleted deleteTime callerID remarks isPublic phoneNumber status priority sendedPage totalDial "
        "alreadyDial dateTimePlan issue reviewer sendingPercentage sendingState sendingBaudrate dateTimeStop "
        "timeLimitStart timeLimitEnd dialRetryTime quality spendTime disableServerHeader taskGroup disableDialPrefix "
        "totalPage").split(QLatin1Char(' '));
    // The declared schema and the columns SQLite reports for the created table must both equal
    // this list, order included.
    EXPECT_EQ(ZTFaxModel::schema().columnNames(), expected);
    EXPECT_EQ(ZTArray::columnNames(m_db.dao().columnsFromTable(kTable)), expected);
    EXPECT_FALSE(ZTFaxModel::defaultSaveColumns().contains(QStringLiteral("deviceHexID")));
}

TEST_F(ZTFaxModelTest, StatusTextsAndIcons)
{
    // A null title means getStatusString is empty while stringFromFaxStatus falls back to
    // text_unknown.
    struct Case
    {
        qint32 status;
        const char *title;  // null: no title
        const char *detail;
        const char *icon;
    };
    // Status 0 and status 3 share a detail and an icon but differ in title. Statuses 16 and -1
    // have no title yet read as success.
    const Case cases[] = {
        {0, "text_unknown", "text_unsubmitted_fax", "ic_no_commit"},
        {1, "text_status_failed", "text_failed", "ic_send_fax_failed"},
        {3, "text_unsubmitted_fax", "text_unsubmitted_fax", "ic_no_commit"},
        {4, "text_submitting", "text_submitting", "ic_commiting"},
        {5, "text_waiting", "text_waiting", "ic_send_fax_queue"},
        {6, "text_sending_fax", "text_sending_fax", "ic_sending_fax"},
        {7, "text_stopped", "text_stopped", "ic_stoped"},
        {12, "text_status_readed", "text_success", "ic_send_fax_success"},
        {15, "text_printed", "text_success", "ic_send_fax_success"},
        {16, nullptr, "text_success", "ic_send_fax_success"},
        {-1, nullptr, "text_success", "ic_send_fax_success"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        ZTFaxModel fax;
        fax.setStatus(c.status);
        EXPECT_EQ(fax.getStatusString(), c.title ? tr(c.title) : QString());
        EXPECT_EQ(fax.getStatusDetailText(), tr(c.detail));
        EXPECT_EQ(fax.getStatusImageName(), QString::fromLatin1(c.icon));
        EXPECT_EQ(ZTFaxModel::stringFromFaxStatus(c.status), c.title ? tr(c.title) : tr("text_unknown"));
    }
    // Sixteen titles fit statuses 0 through 15, which is why 16 has none.
    EXPECT_EQ(ZTFaxModel::statusTitles().size(), 16);
}

TEST_F(ZTFaxModelTest, ProgressDetails)
{
    ZTFaxModel sending;
    sending.setStatus(ZTFaxModel::StatusSending);
    sending.setTotalPage(4);
    sending.setSendedPage(2);
    sending.setSendingPercentage(60); // one page in full, 60 % of the second
    // The 40% is (1 + 0.6) / 4: the second sent page counts as the one in progress at 60%.
    EXPECT_EQ(sending.getStatusDetailText(), tr("text_sending_fax") + QStringLiteral(" | 40%"));
    sending.setSendedPage(9); // more pages than the fax has: capped
    // With 9 pages, (8 + 0.6) / 4 exceeds one, and the text shows 100%.
    EXPECT_EQ(sending.getSendingStateDetailText(), tr("text_sending_fax") + QStringLiteral(" | 100%"));

    ZTFaxModel submitting;
    submitting.setType(ZTFaxModel::TypeOutbox);
    submitting.setStatus(ZTFaxModel::StatusSubmitting);
    submitting.setDataBuffer(QByteArray(200, 'x'));
    submitting.setFileLength(50);
    // 50 bytes of a 200-byte buffer gives 25% while the outbox fax is submitting.
    EXPECT_EQ(submitting.getStatusDetailText(), tr("text_submitting") + QStringLiteral(" | 25%"));
}

TEST_F(ZTFaxModelTest, PriorityAndQualityTexts)
{
    const struct
    {
        qint32 priority;
        const char *title;
        quint32 colour;
    } priorities[] = {{0, "text_unknown", 0xC3C5CB}, {1, "text_low", 0xC3C5CB},   {2, "text_default", 0x6DB4FF},
                      {3, "text_high", 0xFF9057},    {4, "text_critical", 0xFB403E}, {5, nullptr, 0xC3C5CB}};
    for (const auto &c : priorities) {
        ZTFaxModel fax;
        fax.setPriority(c.priority);
        EXPECT_EQ(fax.getPriorityString(), c.title ? tr(c.title) : QString()) << c.priority;
        EXPECT_EQ(fax.getPriorityColorHexValue(), c.colour) << c.priority;
    }
    const struct
    {
        quint32 quality;
        QString title;
    } qualities[] = {{0, QStringLiteral("")}, {1, tr("text_normal")}, {2, tr("text_fine")}, {3, QStringLiteral("")}};
    for (const auto &c : qualities) {
        ZTFaxModel fax;
        fax.setQuality(c.quality);
        EXPECT_EQ(fax.getQualityString(), c.title) << c.quality;
    }
}

TEST_F(ZTFaxModelTest, ContactTextsWithoutMatchingContact)
{
    // With no number, no name and no matching contact, the outbox title falls back to text_unknown
    // and there is no picture text or colour.
    ZTFaxModelPtr outbox = ZTFaxModel::outboxFaxWithFaxNumber(QString(), QString(), nullptr);
    EXPECT_EQ(outbox->getTargetContactsTitle(), tr("text_unknown"));
    EXPECT_TRUE(outbox->getProfilePictureTitle().isNull());
    EXPECT_FALSE(outbox->getProfilePictureColor().has_value());

    ZTFaxModelPtr inbox = ZTFaxModel::inboxFax();
    // An inbox fax names its party by sender: the picture title is the sender's first two
    // characters, and the title appends the caller ID in angle brackets.
    inbox->setSender(QStringLiteral("Acme Ltd"));
    inbox->setCallerID(QStringLiteral("0123"));
    EXPECT_EQ(inbox->getProfilePictureTitle(), QStringLiteral("Ac"));
    EXPECT_EQ(inbox->getContactsNames(), QStringLiteral("Acme Ltd"));
    EXPECT_EQ(inbox->getTargetContactsTitle(), QStringLiteral("Acme Ltd<0123>"));
    EXPECT_EQ(inbox->getDirectionString(), tr("text_receive"));
}

TEST_F(ZTFaxModelTest, APartyWithoutANumberIsShownByItsNameAlone)
{
    ZTFaxModelPtr outbox = ZTFaxModel::outboxFaxWithFaxNumber(QString(), QStringLiteral("Contoso Legal"), nullptr);
    // With a name but no number, the title is the name alone, with no brackets and no fallback
    // text.
    EXPECT_EQ(outbox->getTargetContactsTitle(), QStringLiteral("Contoso Legal"));
    EXPECT_FALSE(outbox->getTargetContactsTitle().contains(tr("text_unknown")));
}

TEST_F(ZTFaxModelTest, ContactTextsOfAMatchingContact)
{
    auto contact = std::make_shared<ZTContactsModel>();
    contact->setDBID(1);
    contact->setFirstName(QStringLiteral("Carol"));
    auto phone = std::make_shared<ZTContactsPhoneModel>();
    phone->setDBID(2);
    phone->setContactsID(1);
    phone->setNumber(QStringLiteral("+15551234"));
    // The contact is found by phone: the stored "+15551234" matches the fax number "5551234", so
    // the match is not plain string equality.
    m_db.dao().contactsMap().insert(1, contact);
    m_db.dao().phoneMap().insert(2, phone);

    ZTFaxModelPtr fax = ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("5551234"), QStringLiteral("Bob"), nullptr);
    EXPECT_EQ(fax->getContacts(), QList<ZTContactsModelPtr>{contact});
    // The title pairs the contact's display name with the fax's own number, not the number stored
    // for the contact.
    EXPECT_EQ(fax->getTargetContactsTitle(), contact->displayName() + QStringLiteral("<5551234>"));
    EXPECT_EQ(fax->getProfilePictureTitle(), contact->PPText());
    EXPECT_FALSE(contact->PPText().isEmpty());

    m_db.dao().contactsMap().clear();
    m_db.dao().phoneMap().clear();
}

TEST_F(ZTFaxModelTest, SendingQuestions)
{
    ZTFaxModelPtr fax = ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("1"), QString(), nullptr);
    // A new outbox fax needs sending. Once stopped, it can be retried but not paused.
    EXPECT_TRUE(fax->needSend());
    fax->setStatus(ZTFaxModel::StatusStopped);
    EXPECT_FALSE(fax->needSend());
    EXPECT_TRUE(fax->allowRetrySend());
    EXPECT_FALSE(fax->allowPauseSend());
    fax->setStatus(ZTFaxModel::StatusSending);
    fax->setTaskID(5);
    // While sending with a task ID, the fax needs its status synchronised and cannot be deleted.
    EXPECT_TRUE(fax->needSyncStatus());
    EXPECT_FALSE(fax->allowDelete());
    EXPECT_FALSE(fax->allowDistribute()); // the server is not among the active ones

    auto server = std::make_shared<ZTDeviceModel>();
    server->setUserPermission(ZTDeviceUserModel::Administer);
    m_devices->devices.insert(QStringLiteral("0000ABCD"), server);
    // The server is registered as "0000ABCD" and the fax holds "0000abcd", yet device() finds it,
    // so the lookup ignores case; Administer permission then allows distribution.
    fax->setDeviceHexID(QStringLiteral("0000abcd"));
    EXPECT_EQ(fax->device(), server);
    EXPECT_TRUE(fax->allowDistribute());
}

TEST_F(ZTFaxModelTest, OutboxTakesTheSendOptions)
{
    ZTFaxModelPtr option = std::make_shared<ZTFaxModel>();
    option->setPriority(4);
    option->setQuality(ZTFaxModel::QualityFine);
    option->setTotalDial(5);
    option->setTimeLimitEnd(3600);
    option->setDisableDialPrefix(true);
    option->setSetAsDefaultOption(true);
    // Status is set on the option only to show that it is not carried over; the new fax starts at
    // StatusNone.
    option->setStatus(ZTFaxModel::StatusFailed); // not an option

    const qint64 before = QDateTime::currentSecsSinceEpoch();
    ZTFaxModelPtr fax = ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("5551234"), QStringLiteral("Bob"), option);
    EXPECT_EQ(fax->type(), quint64(ZTFaxModel::TypeOutbox));
    EXPECT_EQ(fax->phoneNumber(), QStringLiteral("5551234"));
    EXPECT_EQ(fax->receiver(), QStringLiteral("Bob"));
    // dateTime is stamped at creation, so it is at or after the time read before the call.
    EXPECT_GE(qint64(fax->dateTime()), before);
    EXPECT_EQ(fax->priority(), 4);
    EXPECT_EQ(fax->quality(), quint32(ZTFaxModel::QualityFine));
    EXPECT_EQ(fax->totalDial(), 5);
    EXPECT_EQ(fax->timeLimitEnd(), 3600);
    EXPECT_TRUE(fax->disableDialPrefix());
    EXPECT_TRUE(fax->setAsDefaultOption());
    EXPECT_EQ(fax->status(), ZTFaxModel::StatusNone);
}

TEST_F(ZTFaxModelTest, NaturalKeyOfReceivedFaxes)
{
    storedInbox(10);
    ZTFaxModelPtr again = ZTFaxModel::inboxFax();
    again->setTaskID(10);
    again->setDeviceHexID(QStringLiteral("0000abcd")); // the same server in other case
    // The key matches on user, server (ignoring case), task ID and type, so this insert is refused
    // and the fax is marked as already existing.
    EXPECT_FALSE(again->insert());
    EXPECT_TRUE(again->alreadyExisted());

    storedInbox(10, QStringLiteral("0000FFFF")); // another server
    storedOutbox(10, ZTFaxModel::StatusSent);
    storedOutbox(10, ZTFaxModel::StatusSent); // outbox faxes are rows of their own
    // Four rows: the first inbox fax, the one from the other server, and both outbox faxes, which
    // share a task ID without clashing.
    EXPECT_EQ(rowCount(), 4);
}

TEST_F(ZTFaxModelTest, RowsLoadThroughTheIdentityMap)
{
    ZTFaxModelPtr stored = storedInbox(10);
    ZTFaxModelPtr first = ZTFaxModel::getFromTheDatabaseByID(stored->DBID());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->faxRetainCount(), 0); // entered without a hold
    // Loading by ID, by task ID and through the full list all return the one object the fake
    // manager holds.
    EXPECT_EQ(ZTFaxModel::queryFaxWithTaskID(QStringLiteral("10"), QStringLiteral("0000ABCD")), first);
    EXPECT_EQ(ZTFaxModel::getFromTheDatabase().value(0), first);

    // Holding and releasing through the manager moves the retain count up and back down by one.
    m_faxes->holdFax(first);
    EXPECT_EQ(first->faxRetainCount(), 1);
    m_faxes->releaseFax(first);
    EXPECT_EQ(first->faxRetainCount(), 0);

    m_db.dao().setFaxManager(nullptr); // no session: every load is a new object
    // Without a fax manager nothing is shared, so the same row loads as a distinct object.
    EXPECT_NE(ZTFaxModel::getFromTheDatabaseByID(stored->DBID()), first);
}

TEST_F(ZTFaxModelTest, Lookups)
{
    storedInbox(10);
    storedInbox(11, QStringLiteral("0000ABCD"), ZTFaxModel::StatusRead);
    storedInbox(12, QStringLiteral("0000FFFF"));
    storedOutbox(13, ZTFaxModel::StatusUnread);
    // Of the faxes on "0000ABCD", task 11 is read and task 13 is an outbox fax, so only task 10
    // counts.
    EXPECT_EQ(ZTFaxModel::unreadInboxFaxCountWithDeviceID(QStringLiteral("0000ABCD")), 1);

    EXPECT_TRUE(ZTFaxModel::queryFaxWithTaskID(QStringLiteral("12"), QStringLiteral("0000FFFF")));
    EXPECT_FALSE(ZTFaxModel::queryFaxWithTaskID(QStringLiteral("12"), QStringLiteral("0000ABCD")));
    // A task ID that is not a number finds nothing.
    EXPECT_FALSE(ZTFaxModel::queryFaxWithTaskID(QStringLiteral("x"), QStringLiteral("0000ABCD")));

    EXPECT_TRUE(ZTFaxModel::cleanupFaxWithDeviceID(QStringLiteral("0000ABCD")));
    // Cleanup removes every fax of "0000ABCD", including the outbox one, leaving only task 12.
    EXPECT_EQ(rowCount(), 1);

    m_db.dao().setUser(nullptr);
    // With no user set, even the row found above is not returned.
    EXPECT_FALSE(ZTFaxModel::queryFaxWithTaskID(QStringLiteral("12"), QStringLiteral("0000FFFF")));
}

TEST_F(ZTFaxModelTest, RemovePostsTheRemovedFax)
{
    ZTFaxModelPtr fax = storedOutbox(0, ZTFaxModel::StatusNone);
    QList<ZTFaxModelPtr> posted;
    QObject observer;
    ZTObject::observeNotification(&observer, kZTDeletedFaxRemoveNotification,
                                  [&](const ZTNotification &n) { posted << n.object.value<ZTFaxModelPtr>(); });
    EXPECT_TRUE(fax->remove());
    // The second remove finds no row, returns false and posts no second notification.
    EXPECT_FALSE(fax->remove()); // the row is gone: nothing posted again
    EXPECT_EQ(posted, QList<ZTFaxModelPtr>{fax});
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(ZTFaxModelTest, BuildsFromADeviceFaxItem)
{
    // An empty phone number in the item, as in a received fax; the sender-side fields are filled
    // in by hand.
    QByteArray item = statusItem(77, 11, QString());
    putText(item, CallerID, QStringLiteral("0123"));
    putText(item, Receiver, QStringLiteral("Reception"));
    ZTFaxModelPtr fax = ZTFaxModel::initWithFaxItem(item);
    ASSERT_TRUE(fax);
    EXPECT_EQ(fax->type(), quint64(ZTFaxModel::TypeInbox));
    EXPECT_EQ(fax->UID(), kFaxModelUserID);
    EXPECT_EQ(fax->taskID(), 77);
    EXPECT_EQ(fax->fileID(), QStringLiteral("0001A2B3"));
    EXPECT_EQ(fax->deviceHexID(), QStringLiteral("0000ABCD"));
    // Item status 11 becomes StatusUnread for the inbox fax, and the line-number word 2 becomes
    // the string "2".
    EXPECT_EQ(fax->status(), ZTFaxModel::StatusUnread);
    EXPECT_EQ(fax->callerID(), QStringLiteral("0123"));
    EXPECT_EQ(fax->receiver(), QStringLiteral("Reception"));
    EXPECT_EQ(fax->lineNumber(), QStringLiteral("2"));
    EXPECT_EQ(fax->dateTime(), quint64(kExampleSeconds));
    EXPECT_EQ(ZTFaxModel::getTaskIDFromData(item), 77);

    // Item status 5 yields an outbox type where status 11 gave an inbox type.
    EXPECT_EQ(ZTFaxModel::typeWithFaxItemData(statusItem(1, 5)), quint64(ZTFaxModel::TypeOutbox));
    // An item cut to 1000 bytes is rejected: no fax is built and the type reads 0.
    EXPECT_FALSE(ZTFaxModel::initWithFaxItem(item.left(1000)));
    EXPECT_EQ(ZTFaxModel::typeWithFaxItemData(item.left(1000)), 0u);
}

TEST_F(ZTFaxModelTest, AppliesANewerItem)
{
    struct Case
    {
        const char *name;
        bool outbox;
        qint32 storedStatus;
        quint32 itemStatus;
        qint32 expectedStatus;
        bool takesIssue;
    };
    // A read inbox fax stays read when the item says unread or gives no status. A failed outbox
    // fax takes the item's Issue text as its reason.
    const Case cases[] = {
        {"unread item keeps read", false, ZTFaxModel::StatusRead, 11, ZTFaxModel::StatusRead, false},
        {"no-status item keeps read", false, ZTFaxModel::StatusRead, 0, ZTFaxModel::StatusRead, false},
        {"failure takes the reason", true, ZTFaxModel::StatusSending, 1, ZTFaxModel::StatusFailed, true},
        {"sent", true, ZTFaxModel::StatusSending, 2, ZTFaxModel::StatusSent, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ZTFaxModelPtr fax = c.outbox ? storedOutbox(77, c.storedStatus) : storedInbox(77, QStringLiteral("0000ABCD"), c.storedStatus);
        const quint64 storedTime = fax->dateTime();
        EXPECT_TRUE(fax->updateWithData(statusItem(77, c.itemStatus)));
        EXPECT_EQ(fax->status(), c.expectedStatus);
        EXPECT_EQ(fax->issue(), c.takesIssue ? QStringLiteral("Line busy") : QString());
        EXPECT_EQ(fax->totalPage(), 3);
        EXPECT_EQ(fax->remarks(), QStringLiteral("urgent"));
        EXPECT_EQ(fax->fileName(), QStringLiteral("B3.tif"));
        // A sent fax takes the server's time and progress; a received one keeps its own.
        EXPECT_EQ(fax->dateTime(), c.outbox ? quint64(kExampleSeconds) : storedTime);
        EXPECT_EQ(fax->sendedPage(), c.outbox ? 2 : 0);
        EXPECT_EQ(fax->fileID(), c.outbox ? QString() : QStringLiteral("0001A2B3"));

        // What was applied is stored.
        m_db.dao().setFaxManager(nullptr);
        ZTFaxModelPtr reread = ZTFaxModel::getFromTheDatabaseByID(fax->DBID());
        m_db.dao().setFaxManager(m_faxes);
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->status(), c.expectedStatus);
        EXPECT_EQ(reread->remarks(), QStringLiteral("urgent"));

        // The same item again changes nothing.
        EXPECT_FALSE(fax->updateWithData(statusItem(77, c.itemStatus)));
        // Removing the fax frees its natural key, so the next case can insert task 77 again.
        fax->remove();
    }

    ZTFaxModelPtr unsaved = ZTFaxModel::inboxFax();
    // A fax that was never inserted does not take the item, and its status stays StatusNone.
    EXPECT_FALSE(unsaved->updateWithData(statusItem(77, 2)));
    EXPECT_EQ(unsaved->status(), ZTFaxModel::StatusNone);
}

TEST_F(ZTFaxModelTest, WritesTheUploadItem)
{
    for (const char *zone : {"UTC", "Asia/Shanghai", "America/Los_Angeles"}) {
        SCOPED_TRACE(zone);
        // The same expectations hold for each zone name given to ZTSystemTimeZone, so the written
        // times must not depend on the system zone.
        ZTSystemTimeZone timeZone(zone);
        ZTFaxModelPtr fax = ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("5551234"), QStringLiteral("Bob"), nullptr);
        // A zero time is replaced with the current time when the item is written.
        fax->setDateTime(0);
        fax->setTimeLimitEnd(3600);
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        const QByteArray item = fax->faxItemData();
        ASSERT_EQ(item.size(), ZTDeviceFaxItem::kSize);
        EXPECT_GE(qint64(fax->dateTime()), before); // timed now, in memory
        // The item's year and hour are compared against the UTC reading of the fax time.
        const QDateTime written = QDateTime::fromSecsSinceEpoch(qint64(fax->dateTime()), Qt::UTC);
        EXPECT_EQ(timeWord(item, FaxTime, 0), written.date().year());
        EXPECT_EQ(timeWord(item, FaxTime, 4), written.time().hour());
        EXPECT_EQ(timeWord(item, WindowStart, 4), 0);
        // A time-limit end of 3600 seconds becomes hour 1 with a zero date.
        EXPECT_EQ(timeWord(item, WindowEnd, 4), 1);
        EXPECT_EQ(timeWord(item, WindowEnd, 0), 0); // only the time of day

        ZTFaxModelPtr parsed = ZTFaxModel::initWithFaxItem(item);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->phoneNumber(), QStringLiteral("5551234"));
        EXPECT_EQ(parsed->receiver(), QStringLiteral("Bob"));
        EXPECT_EQ(parsed->dateTime(), fax->dateTime());
    }
    ZTFaxModelPtr noNumber = ZTFaxModel::outboxFaxWithFaxNumber(QString(), QString(), nullptr);
    // An outbox fax with no number produces a null item and not a zeroed one.
    EXPECT_TRUE(noNumber->faxItemData().isNull());
}

// Every field the record writes, against an item put together by hand.
TEST_F(ZTFaxModelTest, UploadItemByteForByte)
{
    QByteArray expected(ZTDeviceFaxItem::kSize, '\0');
    putWord(expected, Status, 3);
    putWord(expected, TotalPage, 4);
    putWord(expected, Priority, 3);
    putWord(expected, Quality, 2);
    putWord(expected, DisableServerHeader, 1);
    putWord(expected, DisableDialPrefix, 1);
    putWord(expected, SpendTime, 9);
    // The plan time is kExampleSeconds + 3600, one hour after the example, hence hour 9. The stop
    // time, one day later, moves the day to 6.
    putTime(expected, PlanTime, 2024, 3, 5, 9, 9, 10);
    putTime(expected, StopTime, 2024, 3, 6, 8, 9, 10);
    // The window start is a time of day only: 2 * 3600 seconds gives hour 2 with zeros for the
    // date.
    putTime(expected, WindowStart, 0, 0, 0, 2, 0, 0);
    putTime(expected, FaxTime, 2024, 3, 5, 8, 9, 10);
    putWord(expected, DialRetryTime, 5);
    putWord(expected, TotalDial, 3);
    putText(expected, PhoneNumber, QStringLiteral("5551234"));
    putText(expected, Receiver, QStringLiteral("Bob"));
    putText(expected, Sender, QStringLiteral("Ann"));

    for (const char *zone : {"UTC", "Asia/Shanghai", "America/Los_Angeles"}) {
        SCOPED_TRACE(zone);
        ZTSystemTimeZone timeZone(zone);
        ZTFaxModelPtr fax = ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("5551234"), QStringLiteral("Bob"), nullptr);
        fax->setSender(QStringLiteral("Ann"));
        fax->setStatus(ZTFaxModel::StatusNotSubmitted);
        fax->setTotalPage(4);
        fax->setPriority(ZTFaxModel::PriorityHigh);
        fax->setQuality(ZTFaxModel::QualityFine);
        fax->setDisableServerHeader(true);
        fax->setDisableDialPrefix(true);
        fax->setSpendTime(9);
        fax->setDateTimePlan(kExampleSeconds + 3600);
        fax->setDateTimeStop(kExampleSeconds + 86400);
        fax->setTimeLimitStart(2 * 3600);
        fax->setDateTime(kExampleSeconds);
        fax->setDialRetryTime(5);
        fax->setTotalDial(3);
        // Read-only fields of the server never reach it.
        fax->setTaskID(77);
        fax->setCallerID(QStringLiteral("0123"));
        fax->setSendedPage(2);
        fax->setRemarks(QStringLiteral("note"));
        // The expected item is built once and compared in every zone, so each written time is
        // independent of the system zone.
        EXPECT_EQ(fax->faxItemData().toHex(), expected.toHex());
    }
}

TEST_F(ZTFaxModelTest, LegacyFileNames)
{
    // Eight hex digits split into three two-digit directories under \SDMEM\FaxFiles, and the last
    // pair names the .tif file.
    EXPECT_EQ(ZTFaxModel::fileNameFromFileID(QStringLiteral("0001A2B3")), QStringLiteral("\\SDMEM\\FaxFiles\\00\\01\\A2\\B3.tif"));
    EXPECT_EQ(ZTFaxModel::fileIDFromFileName(QStringLiteral("\\SDMEM\\FaxFiles\\00\\01\\A2\\B3.tif")), QStringLiteral("0001A2B3"));
    // A doubled backslash after FaxFiles still parses to the same ID.
    EXPECT_EQ(ZTFaxModel::fileIDFromFileName(QStringLiteral("\\SDMEM\\FaxFiles\\\\00\\01\\A2\\B3.tif")), QStringLiteral("0001A2B3"));
    EXPECT_EQ(ZTFaxModel::fileNameFromFileID(QStringLiteral("\\SDMEM\\FaxFiles\\x.tif")), QStringLiteral("\\SDMEM\\FaxFiles\\x.tif"));
    // Strings that do not fit the pattern pass through unchanged, and an empty ID gives a null
    // name.
    EXPECT_EQ(ZTFaxModel::fileIDFromFileName(QStringLiteral("other.tif")), QStringLiteral("other.tif"));
    EXPECT_TRUE(ZTFaxModel::fileNameFromFileID(QString()).isNull());
}

// The older layout: a read flag beside the status and sent faxes' file names
// in "FaxImage".
TEST(ZTFaxModelMigrationTest, CarriesTheOlderLayoutOver)
{
    // The older table is written with the sqlite3 command-line tool, so the test needs that tool
    // to run.
    ZT_REQUIRE_TOOL("sqlite3");
    ZTTestDAO db;
    ASSERT_TRUE(db.isReady());
    const QString script = QStringLiteral(
        "CREATE TABLE Fax (DBID INTEGER PRIMARY KEY AUTOINCREMENT, UID INTEGER, type INTEGER, taskID INTEGER, "
        "status INTEGER, isRead INTEGER, imageID INTEGER, fileName TEXT, fileID TEXT, deviceHexID TEXT);"
        "CREATE TABLE FaxImage (DBID INTEGER PRIMARY KEY AUTOINCREMENT, fileName TEXT);"
        "INSERT INTO FaxImage (DBID, fileName) VALUES (5, '2024/0305/x');"
        // read with no status yet: becomes read; the file ID comes from the legacy name
        "INSERT INTO Fax (DBID, type, status, isRead, fileName) VALUES (1, 1, 0, 1, '\\SDMEM\\FaxFiles\\00\\01\\A2\\B3.tif');"
        // unread stays; the legacy name comes from the file ID
        "INSERT INTO Fax (DBID, type, status, isRead, fileID) VALUES (2, 1, 0, 0, '0001A2B4');"
        // a sent fax takes its image's name as file ID
        "INSERT INTO Fax (DBID, type, status, isRead, imageID) VALUES (3, 2, 2, 1, 5);");
    // The tool runs the script against the test's own database file before the model ever opens
    // the table.
    const ZTTestTools::ToolResult made =
        ZTTestTools::runTool(ZTTestTools::toolPath(QStringLiteral("sqlite3")), {db.databasePath(), script});
    ASSERT_EQ(made.exitCode, 0) << made.output.constData();

    // Restarting runs initTable against the existing older table, which must carry its rows over
    // to the current layout.
    ASSERT_TRUE(db.restart({{kTable, &ZTFaxModel::initTable}}));
    auto read = [&](qint64 DBID) {
        return ZTFaxModel::getFromTheDatabaseByID(DBID);
    };
    ASSERT_TRUE(read(1) && read(2) && read(3));
    // Row 1 had status 0 with isRead set, so it becomes StatusRead.
    EXPECT_EQ(read(1)->status(), ZTFaxModel::StatusRead);
    EXPECT_EQ(read(1)->fileID(), QStringLiteral("0001A2B3"));
    // Row 2 was unread with status 0 and stays StatusNone, while its legacy file name is derived
    // from its file ID.
    EXPECT_EQ(read(2)->status(), ZTFaxModel::StatusNone);
    EXPECT_EQ(read(2)->fileName(), QStringLiteral("\\SDMEM\\FaxFiles\\00\\01\\A2\\B4.tif"));
    // Row 3 is a sent fax: its file ID is the file name of FaxImage row 5, which its imageID
    // points to.
    EXPECT_EQ(read(3)->fileID(), QStringLiteral("2024/0305/x"));
    // The upgraded table also gains columns the older layout lacked, such as totalPage.
    EXPECT_TRUE(ZTArray::containsDBColumnWithName(db.dao().columnsFromTable(kTable), QStringLiteral("totalPage")));
}

} // namespace
