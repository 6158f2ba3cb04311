/*
 * Checks how a fax item is turned into and read back from a fixed-size binary record of
 * Item::kSize bytes. The record holds little-endian 32-bit words, UTF-16 text slots and 16-byte
 * time records, each at a fixed offset. The helpers put and putWord lay out raw records byte by
 * byte, and parsed() feeds them through Item::fromData. On the other side, uploadItem() goes
 * through faxItemData() and is compared against an independent Python packing. Tests that touch
 * time run once per zone in kZones, each under a ZTSystemTimeZone, so that the written and read
 * times can be shown not to follow the system zone.
 */
#include "Model/Fax/ZTDeviceFaxItem.h"

#include "support/ZTSystemTimeZone.h"
#include "support/ZTTestTools.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

using Item = ZTDeviceFaxItem;

// The three zones are zero offset, east of UTC and west of UTC. Any result that changes between
// them would mean local time is leaking into a record.
const char *const kZones[] = {"UTC", "Asia/Shanghai", "America/Los_Angeles"};

// 2024-03-05 08:09:10 GMT as a time record.
const QByteArray kExampleRecord = QByteArray::fromHex("E807030000000500080009000A000000");
const QDateTime kExampleInstant(QDate(2024, 3, 5), QTime(8, 9, 10), Qt::UTC);

// This is the smallest input fromData accepts; the short-data test shows that kSize - 1 bytes is
// refused.
QByteArray zeroItem()
{
    return QByteArray(Item::kSize, '\0');
}

void put(QByteArray &item, qsizetype offset, const QByteArray &bytes)
{
    // Replacing a span with bytes of the same length overwrites in place, so the item keeps
    // exactly kSize bytes.
    item.replace(offset, bytes.size(), bytes);
}

void putWord(QByteArray &item, qsizetype offset, quint32 value)
{
    // There is no bounds check, so callers must keep offset + 4 within the buffer.
    qToLittleEndian<quint32>(value, item.data() + offset);
}

QByteArray deviceFaxItemUtf16(const QString &text)
{
    // The string's UTF-16 code units are copied as raw bytes, two per unit, with no terminating
    // zero unit. This lets a test fill a slot to the last byte.
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

Item parsed(const QByteArray &data)
{
    const std::optional<Item> item = Item::fromData(data);
    // EXPECT rather than ASSERT records the failure and still returns a default Item, so the
    // remaining checks in the test keep running.
    EXPECT_TRUE(item.has_value());
    return item.value_or(Item());
}

// An outbox fax ready for upload; fields the client never writes are set too,
// so a writer that leaks them shows.
Item uploadItem()
{
    Item item;
    item.taskID = 77;
    item.fileID = 0x1234;
    item.serverID = 0x99;
    item.status = 3;
    item.priority = 2;
    item.callerID = QStringLiteral("555");
    item.phoneNumber = QStringLiteral("0086-10-1234");
    item.totalPage = 4;
    item.sendedPage = 2;
    item.totalDial = 3;
    item.alreadyDial = 1;
    item.dateTime = kExampleInstant;
    item.dateTimePlan = QDateTime(QDate(2024, 3, 6), QTime(10, 0, 0), Qt::UTC);
    item.issue = QStringLiteral("busy");
    item.fileName = QStringLiteral("a.tif");
    item.receiver = QStringLiteral("张三 Zhang");
    item.sender = QStringLiteral("Li");
    item.remarks = QStringLiteral("note");
    item.sendingPercentage = 50;
    item.sendingState = -1;
    item.sendingBaudrate = 9600;
    item.dateTimeStop = QDateTime(QDate(2024, 3, 7), QTime(11, 30, 5), Qt::UTC);
    item.timeLimitStart = QTime(8, 0, 0);
    item.timeLimitEnd = QTime(18, 30, 15);
    item.dialRetryTime = 120;
    item.quality = 2;
    item.spendTime = 55;
    item.disableServerHeader = true;
    item.taskGroup = 6;
    item.disableDialPrefix = true;
    item.publicWord = 1;
    item.lineNumber = 2;
    return item;
}

// The same upload item packed by Python's struct module, as hex.
const char *const kUploadScript = R"PY(
import struct, sys
b = bytearray(1024)
def w(o, v): struct.pack_into('<I', b, o, v)
def t(o, s): e = s.encode('utf-16-le'); b[o:o + len(e)] = e
def tm(o, y, mo, d, h, mi, s): struct.pack_into('<8H', b, o, y, mo, 0, d, h, mi, s, 0)
w(24, 3); w(28, 2); w(160, 4); w(168, 3); w(912, 120); w(916, 2); w(920, 55); w(924, 1); w(932, 1)
t(96, '0086-10-1234'); t(404, '\u5f20\u4e09 Zhang'); t(468, 'Li')
tm(176, 2024, 3, 5, 8, 9, 10); tm(192, 2024, 3, 6, 10, 0, 0); tm(864, 2024, 3, 7, 11, 30, 5)
tm(880, 0, 0, 0, 8, 0, 0); tm(896, 0, 0, 0, 18, 30, 15)
sys.stdout.write(b.hex())
)PY";

// The script writes only the fields the client is meant to send. Every field it leaves out must
// therefore come out as zero bytes, even though uploadItem sets it: taskID, fileID, callerID,
// sendedPage, issue, fileName, remarks, sendingState, taskGroup, lineNumber and others. In the
// script, tm packs eight 16-bit values: year, month, 0, day, hour, minute, second, 0. Both
// Python's hex() and QByteArray::toHex give lowercase digits, so the texts can be compared
// directly.
TEST(ZTDeviceFaxItemTest, UploadItemMatchesAnIndependentPacking)
{
    ZT_REQUIRE_TOOL("python3");
    const ZTTestTools::ToolResult packed =
        ZTTestTools::runTool(ZTTestTools::toolPath("python3"), {"-c", kUploadScript});
    ASSERT_EQ(packed.exitCode, 0) << packed.output.constData();
    for (const char *zone : kZones) {
        // The zone object lives for the loop body while faxItemData runs, so a time record that
        // depends on the local zone would differ between iterations.
        ZTSystemTimeZone tz(zone);
        EXPECT_EQ(uploadItem().faxItemData().toHex(), packed.output) << zone;
    }
}

TEST(ZTDeviceFaxItemTest, ReadsEveryFieldOfAServerItem)
{
    QByteArray data = zeroItem();
    // The values are chosen to catch sign and width mistakes. 4000000000 is above the signed
    // 32-bit range, 0xFFFFFFFE at 856 must read as sendingState -2, and 0x100 at 936 has a zero
    // low byte.
    const std::pair<qsizetype, quint32> words[] = {
        {4, 4000000000u}, {8, 0x0001A2B3}, {20, 0xC0FFEE}, {24, 15}, {28, 4}, {160, 9}, {164, 8},
        {168, 5}, {172, 3}, {852, 100}, {856, 0xFFFFFFFEu}, {860, 14400}, {912, 60}, {916, 1},
        {920, 321}, {924, 1}, {928, 12}, {932, 1}, {936, 0x100}, {940, 4294967295u},
    };
    for (const auto &[offset, value] : words)
        putWord(data, offset, value);
    // Offset 8 is written a second time with explicit bytes, which pins the little-endian order
    // that fileIDText must turn back into "0001A2B3".
    put(data, 8, QByteArray::fromHex("B3A20100"));
    put(data, 176, kExampleRecord);
    const struct
    {
        qsizetype offset;
        QString text;
    } texts[] = {
        {32, "0123"}, {96, "5550100"}, {212, "No answer"}, {340, "fax_0001.tif"},
        {404, "王五"}, {468, "Sender"}, {596, QString(128, u'r')},
    };
    for (const auto &text : texts)
        put(data, text.offset, deviceFaxItemUtf16(text.text));
    // Bytes after the first kSize are ignored, so fromData accepts longer input.
    data.append("trailing bytes are not part of the item");

    const Item item = parsed(data);
    EXPECT_EQ(item.taskID, 4000000000u);
    EXPECT_EQ(item.fileIDText(), "0001A2B3");
    // The device ID is read from offset 20 and zero-padded to eight uppercase hex digits: 0xC0FFEE
    // gives "00C0FFEE".
    EXPECT_EQ(item.deviceHexID(), "00C0FFEE");
    EXPECT_EQ(item.status, 15u);
    EXPECT_EQ(item.priority, 4u);
    EXPECT_EQ(item.callerID, "0123");
    EXPECT_EQ(item.phoneNumber, "5550100");
    EXPECT_EQ(item.totalPage, 9u);
    EXPECT_EQ(item.sendedPage, 8u);
    EXPECT_EQ(item.totalDial, 5u);
    EXPECT_EQ(item.alreadyDial, 3u);
    EXPECT_EQ(item.dateTime, kExampleInstant);
    EXPECT_EQ(item.timestamp(), kExampleInstant.toSecsSinceEpoch());
    EXPECT_EQ(item.issue, "No answer");
    EXPECT_EQ(item.fileName, "fax_0001.tif");
    EXPECT_EQ(item.receiver, "王五");
    EXPECT_EQ(item.sender, "Sender");
    EXPECT_EQ(item.remarks, QString(128, u'r'));
    EXPECT_EQ(item.sendingPercentage, 100u);
    EXPECT_EQ(item.sendingState, -2);
    EXPECT_EQ(item.sendingBaudrate, 14400u);
    EXPECT_EQ(item.dialRetryTime, 60u);
    EXPECT_EQ(item.quality, 1u);
    EXPECT_EQ(item.spendTime, 321u);
    EXPECT_TRUE(item.disableServerHeader);
    EXPECT_EQ(item.taskGroup, 12u);
    EXPECT_TRUE(item.disableDialPrefix);
    // The stored flag is the low byte; the type rule looks at the whole word.
    EXPECT_FALSE(item.isPublic());
    EXPECT_TRUE(item.isPublicItem());
    // The word is shown as unsigned decimal, so all bits set gives "4294967295" rather than -1.
    EXPECT_EQ(item.lineNumberText(), "4294967295");
}

// taskID and callerID come back zero and empty even though uploadItem sets them, which confirms
// the writer leaves them out.
TEST(ZTDeviceFaxItemTest, WrittenItemReadsBack)
{
    const Item item = parsed(uploadItem().faxItemData());
    EXPECT_EQ(item.phoneNumber, "0086-10-1234");
    EXPECT_EQ(item.receiver, "张三 Zhang");
    EXPECT_EQ(item.dateTimePlan, uploadItem().dateTimePlan);
    EXPECT_EQ(item.dateTimeStop, uploadItem().dateTimeStop);
    EXPECT_EQ(item.timeLimitStart, QTime(8, 0, 0));
    EXPECT_EQ(item.timeLimitEnd, QTime(18, 30, 15));
    EXPECT_EQ(item.taskID, 0u);
    EXPECT_TRUE(item.callerID.isEmpty());
}

// Reading treats the record as a GMT wall clock in every zone. Writing maps an instant to its GMT
// fields whether the QDateTime is UTC or local, so both forms give identical bytes.
TEST(ZTDeviceFaxItemTest, TimeRecordIsGMTWallClockInEveryZone)
{
    QByteArray data = zeroItem();
    put(data, 176, kExampleRecord);
    Item outgoing = uploadItem();
    for (const char *zone : kZones) {
        ZTSystemTimeZone tz(zone);
        // This is reset on each pass because the second half of the loop body switches it to local
        // time.
        outgoing.dateTime = kExampleInstant;
        const Item item = parsed(data);
        EXPECT_EQ(item.dateTime, kExampleInstant) << zone;
        EXPECT_EQ(item.dateString(), "2024-03-05") << zone;
        EXPECT_EQ(outgoing.faxItemData().mid(176, 16).toHex(), kExampleRecord.toHex()) << zone;
        // The same instant given as local time writes the same record.
        outgoing.dateTime = kExampleInstant.toLocalTime();
        EXPECT_EQ(outgoing.faxItemData().mid(176, 16).toHex(), kExampleRecord.toHex()) << zone;
    }
}

TEST(ZTDeviceFaxItemTest, ShortDataIsRefusedAndZeroItemHasNoTime)
{
    EXPECT_FALSE(Item::fromData(QByteArray()).has_value());
    EXPECT_FALSE(Item::fromData(QByteArray(Item::kSize - 1, '\0')).has_value());

    // An all-zero time record yields an invalid QDateTime; timestamp() then gives 0 and
    // dateString() an empty string. A zero file ID word still formats as eight zero digits.
    const Item item = parsed(zeroItem());
    EXPECT_FALSE(item.dateTime.isValid());
    EXPECT_EQ(item.timestamp(), 0);
    EXPECT_EQ(item.dateString(), "");
    EXPECT_FALSE(item.timeLimitStart.isValid());
    EXPECT_EQ(item.phoneNumber, "");
    EXPECT_EQ(item.fileIDText(), "00000000");
}

// A text slot is read only up to its own end. A zero unit inside a slot is dropped rather than
// ending the text, which is why "a\0b" reads back as "ab".
TEST(ZTDeviceFaxItemTest, TextIsReadWithinItsSlotOnly)
{
    QByteArray data = zeroItem();
    put(data, 96, deviceFaxItemUtf16(QString(32, u'9'))); // fills the slot, no zero unit
    putWord(data, 160, 0x00410041);          // "AA" if a reader ran past the slot
    put(data, 404, deviceFaxItemUtf16(QString::fromUtf16(u"a\0b", 3)));
    const Item item = parsed(data);
    EXPECT_EQ(item.phoneNumber, QString(32, u'9'));
    EXPECT_EQ(item.receiver, "ab");
}

// The fax number slot at 96 is 64 bytes, so 32 units fill it exactly and are written, while 33
// units make faxItemData return a null array. An empty number is refused the same way.
TEST(ZTDeviceFaxItemTest, FaxNumberMustFitItsSlot)
{
    const struct
    {
        QString number;
        bool written;
    } cases[] = {
        {"", false},
        {QString(32, u'1'), true},
        {QString(33, u'1'), false},
    };
    for (const auto &c : cases) {
        Item item = uploadItem();
        item.phoneNumber = c.number;
        const QByteArray data = item.faxItemData();
        EXPECT_EQ(!data.isNull(), c.written) << c.number.size();
        if (c.written) {
            EXPECT_EQ(data.size(), Item::kSize);
            EXPECT_EQ(data.mid(96, 64), deviceFaxItemUtf16(c.number));
            EXPECT_EQ(data.mid(160, 4), QByteArray::fromHex("04000000")); // the next field is intact
        }
    }
}

// Names are cut to 31 units so at least one zero unit is left in each 64-byte slot. In pairAtCut
// the emoji's surrogate pair sits at units 30 and 31, and cutting after 31 would split it, so only
// the 30 leading units are written.
TEST(ZTDeviceFaxItemTest, NamesKeepAZeroUnitInTheirSlot)
{
    const QString fortyChars = QString(40, u'x');
    const QString pairAtCut = QString(30, u'x') + QString::fromUtf16(u"\U0001F600") + "yy";
    const struct
    {
        QString name;
        QString written;
    } cases[] = {
        {"", ""},
        {fortyChars, QString(31, u'x')},
        {QString(31, u'x'), QString(31, u'x')},
        {pairAtCut, QString(30, u'x')}, // the pair is not split
    };
    for (const auto &c : cases) {
        Item item = uploadItem();
        item.receiver = c.name;
        item.sender = c.name;
        const QByteArray data = item.faxItemData();
        QByteArray slot = deviceFaxItemUtf16(c.written);
        // The expected slot is padded with zero bytes up to the full 64 so that the comparison
        // covers the slot's tail too.
        slot.append(64 - slot.size(), '\0');
        EXPECT_EQ(data.mid(404, 64).toHex(), slot.toHex()) << c.name.size();
        EXPECT_EQ(data.mid(468, 64).toHex(), slot.toHex()) << c.name.size();
    }
}

TEST(ZTDeviceFaxItemTest, SendingWindowEndsAreWrittenTogether)
{
    // Only hour, minute and second are set, at bytes 8, 10 and 12. This matches the record layout
    // where year, month, a zero, day, hour, minute, second and a zero are each 16-bit.
    const auto timeRecord = [](int hour, int minute, int second) {
        QByteArray record(16, '\0');
        qToLittleEndian<quint16>(hour, record.data() + 8);
        qToLittleEndian<quint16>(minute, record.data() + 10);
        qToLittleEndian<quint16>(second, record.data() + 12);
        return record.toHex();
    };
    for (const char *zone : kZones) {
        ZTSystemTimeZone tz(zone);
        Item item = uploadItem();
        // With only the end of the window set, both records are still written. The unset start
        // comes out as midnight, which is an all-zero record, and the end holds 01:00:00.
        item.timeLimitStart = QTime();
        item.timeLimitEnd = QTime(1, 0, 0);
        QByteArray data = item.faxItemData();
        EXPECT_EQ(data.mid(880, 16).toHex(), timeRecord(0, 0, 0)) << zone;
        EXPECT_EQ(data.mid(896, 16).toHex(), timeRecord(1, 0, 0)) << zone;

        // Once both ends are unset, the 32 bytes covering the start and end records at 880 to 911
        // are all zero.
        item.timeLimitEnd = QTime();
        data = item.faxItemData();
        EXPECT_EQ(data.mid(880, 32), QByteArray(32, '\0')) << zone;
    }
}

// An invalid planned time and a stop time at the Unix epoch both leave their 16-byte records zero,
// the same as an item that never had those times.
TEST(ZTDeviceFaxItemTest, UnsetAndEarlyTimesLeaveTheirRecordsZero)
{
    Item item = uploadItem();
    item.dateTimePlan = QDateTime();
    item.dateTimeStop = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    const QByteArray data = item.faxItemData();
    EXPECT_EQ(data.mid(192, 16), QByteArray(16, '\0'));
    EXPECT_EQ(data.mid(864, 16), QByteArray(16, '\0'));
}

// A record is an inbox item if any of these holds: it has a caller ID, its receiver is "PUBLIC",
// its whole public word is non-zero (0x100 counts, unlike isPublic), or its phone number is empty.
// Otherwise it is an outbox item. The "publican" case shows that neither a prefix nor a
// case-insensitive substring match counts.
TEST(ZTDeviceFaxItemTest, TypeRule)
{
    const struct
    {
        const char *callerID;
        quint32 publicWord;
        const char *receiver;
        const char *phoneNumber;
        Item::Type type;
    } cases[] = {
        {"0123", 0, "", "5550100", Item::TypeInbox},
        {"", 0, "PUBLIC", "5550100", Item::TypeInbox},
        {"", 0x100, "", "5550100", Item::TypeInbox},
        {"", 0, "", "", Item::TypeInbox},
        {"", 0, "publican", "5550100", Item::TypeOutbox},
        {"", 0, "", "5550100", Item::TypeOutbox},
    };
    for (const auto &c : cases) {
        QByteArray data = zeroItem();
        put(data, 32, deviceFaxItemUtf16(c.callerID));
        putWord(data, 936, c.publicWord);
        put(data, 404, deviceFaxItemUtf16(c.receiver));
        put(data, 96, deviceFaxItemUtf16(c.phoneNumber));
        EXPECT_EQ(parsed(data).type(), c.type) << c.callerID << "/" << c.receiver << "/" << c.phoneNumber;
    }
}

} // namespace
