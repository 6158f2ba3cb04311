/*
 * Decodes and encodes the fixed 1024-byte fax record a server keeps per fax. fromData reads
 * little-endian 32-bit words, UTF-16LE text slots and 16-byte time records at fixed offsets.
 * faxItemData writes the subset sent on upload into a zeroed buffer. The unnamed helpers below
 * read and write raw memory without bounds checks, so every offset plus its slot size must stay
 * within kSize, which fromData's length test and faxItemData's fixed buffer provide. The remaining
 * methods derive the type, public flag and display texts from the parsed fields.
 */
#include "Model/Fax/ZTDeviceFaxItem.h"

#include "Expand/Data/ZTData.h"
#include "Expand/Language/ZTDateFormatters.h"
#include "Expand/Text/ZTString.h"

#include <QtEndian>

#include <algorithm>

namespace {

// Byte offsets of the fields.
enum Offset : qsizetype {
    // A text slot's size is the gap to the next offset: CallerID spans 32 to 96 (64 bytes), Issue
    // 212 to 340 (128) and Remarks 596 to 852 (256). Time records take 16 bytes, and the last
    // word, LineNumber, ends at byte 944.
    TaskID = 4,
    FileID = 8,
    ServerID = 20,
    Status = 24,
    Priority = 28,
    CallerID = 32,
    PhoneNumber = 96,
    TotalPage = 160,
    SendedPage = 164,
    TotalDial = 168,
    AlreadyDial = 172,
    FaxTime = 176,
    PlanTime = 192,
    Issue = 212,
    FileName = 340,
    Receiver = 404,
    Sender = 468,
    Remarks = 596,
    SendingPercentage = 852,
    SendingState = 856,
    SendingBaudrate = 860,
    StopTime = 864,
    WindowStart = 880,
    WindowEnd = 896,
    DialRetryTime = 912,
    Quality = 916,
    SpendTime = 920,
    DisableServerHeader = 924,
    TaskGroup = 928,
    DisableDialPrefix = 932,
    Public = 936,
    LineNumber = 940,
};

// Sizes are in bytes, so a 64-byte slot holds 32 UTF-16 units, matching kFaxNumberUnits.
constexpr qsizetype kShortSlot = 64;
constexpr qsizetype kIssueSlot = 128;
constexpr qsizetype kRemarksSlot = 256;

// A time record: eight 16-bit words, year, month, day of the week, day,
// hour, minute, second, milliseconds. Day of the week and milliseconds are
// written as 0 and ignored when read.
enum TimeWord { Year = 0, Month = 1, Day = 3, Hour = 4, Minute = 5, Second = 6 };
// Eight 16-bit words of 2 bytes each.
constexpr qsizetype kTimeRecordSize = 16;

// An unaligned 4-byte read at item + offset; callers guarantee at least kSize bytes.
quint32 wordAt(const char *item, qsizetype offset)
{
    return qFromLittleEndian<quint32>(item + offset);
}

void putWord(char *item, qsizetype offset, quint32 value)
{
    qToLittleEndian<quint32>(value, item + offset);
}

quint16 timeWord(const char *item, qsizetype record, TimeWord word)
{
    // Words are 2 bytes apart, so Hour (4) sits at record + 8.
    return qFromLittleEndian<quint16>(item + record + 2 * word);
}

void putTimeWord(char *item, qsizetype record, TimeWord word, int value)
{
    qToLittleEndian<quint16>(quint16(value), item + record + 2 * word);
}

QString textAt(const QByteArray &item, qsizetype offset, qsizetype size)
{
    // The whole slot, zero padding included, goes to ZTData's decoder.
    return ZTData::utf16LittleEndianStringFaultTolerant(item.mid(offset, size));
}

// Text longer than its slot is cut by the callers before it gets here.
void putText(QByteArray &item, qsizetype offset, const QByteArray &bytes)
{
    // No bound here: the fax number is size-checked by isEncodableFaxNumber, and names are cut to
    // 31 units (62 bytes) of their 64-byte slot.
    std::copy(bytes.cbegin(), bytes.cend(), item.begin() + offset);
}

// The instant whose GMT wall clock the record shows; invalid for an
// impossible record (an all-zero one included).
QDateTime dateFromSystemTime(const char *item, qsizetype record)
{
    // An all-zero record gives year 0 and month 0, an invalid date; month 13 or hour 25 is also
    // refused.
    const QDate date(timeWord(item, record, Year), timeWord(item, record, Month), timeWord(item, record, Day));
    const QTime time(timeWord(item, record, Hour), timeWord(item, record, Minute), timeWord(item, record, Second));
    if (!date.isValid() || !time.isValid())
        return {};
    // The stored wall clock is taken as UTC, so no local offset enters the instant.
    return QDateTime(date, time, Qt::UTC);
}

// Only times after 1970 are written; the record stays zero otherwise.
void putDateTime(char *item, qsizetype record, const QDateTime &instant)
{
    // The epoch itself and earlier instants leave the record zero, which dateFromSystemTime reads
    // back as invalid.
    if (!instant.isValid() || instant.toSecsSinceEpoch() <= 0)
        return;
    // Converted to UTC first, so the local time zone never reaches the record.
    const QDateTime gmt = instant.toUTC();
    putTimeWord(item, record, Year, gmt.date().year());
    putTimeWord(item, record, Month, gmt.date().month());
    putTimeWord(item, record, Day, gmt.date().day());
    putTimeWord(item, record, Hour, gmt.time().hour());
    putTimeWord(item, record, Minute, gmt.time().minute());
    putTimeWord(item, record, Second, gmt.time().second());
}

QTime timeOfDayAt(const char *item, qsizetype record)
{
    // Only an all-zero record is unset. The date words are ignored, so a record with date words
    // but a zero clock is midnight, and bad clock words give an invalid QTime.
    if (std::all_of(item + record, item + record + kTimeRecordSize, [](char c) { return c == 0; }))
        return {};
    return QTime(timeWord(item, record, Hour), timeWord(item, record, Minute), timeWord(item, record, Second));
}

void putTimeOfDay(char *item, qsizetype record, const QTime &time)
{
    if (!time.isValid())
        return; // 00:00:00
    putTimeWord(item, record, Hour, time.hour());
    putTimeWord(item, record, Minute, time.minute());
    putTimeWord(item, record, Second, time.second());
}

QString hexID(quint32 word)
{
    // Eight upper-case hex digits, zero-padded: 0x1A2B gives "00001A2B".
    return QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

std::optional<ZTDeviceFaxItem> ZTDeviceFaxItem::fromData(const QByteArray &data)
{
    // This length test guards every raw read below.
    if (data.size() < kSize)
        return std::nullopt;
    const char *item = data.constData();
    ZTDeviceFaxItem result;
    result.taskID = wordAt(item, TaskID);
    result.fileID = wordAt(item, FileID);
    result.serverID = wordAt(item, ServerID);
    result.status = wordAt(item, Status);
    result.priority = wordAt(item, Priority);
    result.callerID = textAt(data, CallerID, kShortSlot);
    result.phoneNumber = textAt(data, PhoneNumber, kShortSlot);
    result.totalPage = wordAt(item, TotalPage);
    result.sendedPage = wordAt(item, SendedPage);
    result.totalDial = wordAt(item, TotalDial);
    result.alreadyDial = wordAt(item, AlreadyDial);
    result.dateTime = dateFromSystemTime(item, FaxTime);
    result.dateTimePlan = dateFromSystemTime(item, PlanTime);
    result.issue = textAt(data, Issue, kIssueSlot);
    result.fileName = textAt(data, FileName, kShortSlot);
    result.receiver = textAt(data, Receiver, kShortSlot);
    result.sender = textAt(data, Sender, kShortSlot);
    result.remarks = textAt(data, Remarks, kRemarksSlot);
    result.sendingPercentage = wordAt(item, SendingPercentage);
    // The same 32 bits, read as signed.
    result.sendingState = qint32(wordAt(item, SendingState));
    result.sendingBaudrate = wordAt(item, SendingBaudrate);
    result.dateTimeStop = dateFromSystemTime(item, StopTime);
    result.timeLimitStart = timeOfDayAt(item, WindowStart);
    result.timeLimitEnd = timeOfDayAt(item, WindowEnd);
    result.dialRetryTime = wordAt(item, DialRetryTime);
    result.quality = wordAt(item, Quality);
    result.spendTime = wordAt(item, SpendTime);
    result.disableServerHeader = wordAt(item, DisableServerHeader) != 0;
    result.taskGroup = wordAt(item, TaskGroup);
    result.disableDialPrefix = wordAt(item, DisableDialPrefix) != 0;
    // The raw word is kept because isPublic tests only its low byte while isPublicItem tests any
    // bit.
    result.publicWord = wordAt(item, Public);
    result.lineNumber = wordAt(item, LineNumber);
    return result;
}

QByteArray ZTDeviceFaxItem::faxItemData() const
{
    // Checked first so a number that does not fit never reaches putText.
    if (!isEncodableFaxNumber(phoneNumber))
        return {};
    // Zero-filled, so unwritten fields, text padding and skipped time records are all zero.
    QByteArray data(kSize, '\0');
    char *item = data.data();
    putWord(item, Status, status);
    putWord(item, TotalPage, totalPage);
    putWord(item, Priority, priority);
    putWord(item, Quality, quality);
    putWord(item, DisableServerHeader, disableServerHeader ? 1 : 0);
    putWord(item, DisableDialPrefix, disableDialPrefix ? 1 : 0);
    putWord(item, SpendTime, spendTime);
    putDateTime(item, PlanTime, dateTimePlan);
    putDateTime(item, StopTime, dateTimeStop);
    // The window's two ends go together: one set end makes the other midnight.
    if (timeLimitStart.isValid() || timeLimitEnd.isValid()) {
        putTimeOfDay(item, WindowStart, timeLimitStart);
        putTimeOfDay(item, WindowEnd, timeLimitEnd);
    }
    putDateTime(item, FaxTime, dateTime);
    putWord(item, DialRetryTime, dialRetryTime);
    putWord(item, TotalDial, totalDial);
    // isEncodableFaxNumber has already limited this to the 64-byte slot.
    putText(data, PhoneNumber, ZTString::utf16LittleEndianData(phoneNumber));
    putText(data, Receiver, ZTString::utf16LittleEndianData(truncatedName(receiver)));
    putText(data, Sender, ZTString::utf16LittleEndianData(truncatedName(sender)));
    return data;
}

ZTDeviceFaxItem::Type ZTDeviceFaxItem::type() const
{
    // Any one test is enough: a fax with a phone number but a public flag is still inbox.
    if (!callerID.isEmpty() || isPublicItem() || phoneNumber.isEmpty())
        return TypeInbox;
    return TypeOutbox;
}

bool ZTDeviceFaxItem::isPublicItem() const
{
    // Either any bit of the word, or a receiver that ZTString::isLikeToString matches with
    // "public".
    return publicWord != 0 || ZTString::isLikeToString(receiver, QStringLiteral("public"));
}

QString ZTDeviceFaxItem::fileIDText() const
{
    return hexID(fileID);
}

QString ZTDeviceFaxItem::deviceHexID() const
{
    return hexID(serverID);
}

QString ZTDeviceFaxItem::lineNumberText() const
{
    return QString::number(lineNumber);
}

qint64 ZTDeviceFaxItem::timestamp() const
{
    // An unset or impossible fax time maps to 0 rather than an invalid count.
    return dateTime.isValid() ? dateTime.toSecsSinceEpoch() : 0;
}

QString ZTDeviceFaxItem::dateString() const
{
    if (!dateTime.isValid())
        return QStringLiteral("");
    // Formatted in the local calendar, as the header says; an unset time was handled above.
    return ZTDateFormatterWithFormat(QStringLiteral("yyyy-MM-dd"))->stringFromDate(dateTime);
}

bool ZTDeviceFaxItem::isEncodableFaxNumber(const QString &number)
{
    // Counts encoded bytes, so 32 units (64 bytes) pass, while 33 units or an empty number fail.
    const qsizetype bytes = ZTString::utf16LittleEndianData(number).size();
    return bytes > 0 && bytes <= 2 * kFaxNumberUnits;
}

QString ZTDeviceFaxItem::truncatedName(const QString &name)
{
    if (name.size() <= kNameUnits)
        return name;
    qsizetype units = kNameUnits;
    // A lone high surrogate at the cut would reach the server as a broken character.
    if (name.at(units - 1).isHighSurrogate())
        --units;
    return name.left(units);
}
