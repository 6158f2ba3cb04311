#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

// The fixed 1024-byte record a fax server keeps for each fax: sent by the
// server in status replies and by the client in front of every uploaded fax
// file. Little-endian words, UTF-16LE text slots padded with zero bytes, and
// time records holding GMT wall-clock time.
//
// The fax record builds itself from a parsed item: it reads every field below
// except the plan, stop and window times, the dial retry time and the two
// disable flags; it fills those (and the rest of what faxItemData writes)
// before uploading. Times are UTC instants; an invalid QDateTime stands for an
// unset or impossible time record.
class ZTDeviceFaxItem
{
public:
    static constexpr qsizetype kSize = 1024;

    enum Type { TypeInbox = 1, TypeOutbox = 2 };

    // Slot lengths in UTF-16 units of the texts the client writes.
    static constexpr qsizetype kFaxNumberUnits = 32;
    static constexpr qsizetype kNameUnits = 31; // receiver and sender keep a zero unit

    // std::nullopt when the data is shorter than an item; bytes past 1024 are ignored.
    static std::optional<ZTDeviceFaxItem> fromData(const QByteArray &data);

    // The item for upload; a null QByteArray when the fax number is empty or
    // longer than its slot. Writes only the fields the server takes from a
    // client (see the .cpp); every other byte is zero.
    QByteArray faxItemData() const;

    // Inbox when the item names a caller, is public or has no fax number.
    Type type() const;
    // The public flag as the server means it: any bit of the word.
    bool isPublicItem() const;
    // The stored flag: the low byte of the word.
    bool isPublic() const { return (publicWord & 0xFFu) != 0; }

    QString fileIDText() const;   // "%08X"
    QString deviceHexID() const;  // "%08X" of serverID
    QString lineNumberText() const; // "%u"
    // Seconds since 1970 of the fax time, 0 when it is unset or impossible.
    qint64 timestamp() const;
    // The local calendar date of the fax time, "yyyy-MM-dd"; "" when unset.
    QString dateString() const;

    static bool isEncodableFaxNumber(const QString &number);
    // The first kNameUnits units, without splitting a surrogate pair.
    static QString truncatedName(const QString &name);

    quint32 taskID = 0;
    quint32 fileID = 0;
    quint32 serverID = 0;
    quint32 status = 0;
    quint32 priority = 0;
    QString callerID;
    QString phoneNumber;
    quint32 totalPage = 0;
    quint32 sendedPage = 0;
    quint32 totalDial = 0;
    quint32 alreadyDial = 0;
    QDateTime dateTime;
    QDateTime dateTimePlan;
    QString issue;
    QString fileName;
    QString receiver;
    QString sender;
    QString remarks;
    quint32 sendingPercentage = 0;
    qint32 sendingState = 0;
    quint32 sendingBaudrate = 0;
    QDateTime dateTimeStop;
    // The daily sending window, time of day in GMT; a null QTime is unset.
    QTime timeLimitStart;
    QTime timeLimitEnd;
    quint32 dialRetryTime = 0;
    quint32 quality = 0;
    quint32 spendTime = 0;
    bool disableServerHeader = false;
    quint32 taskGroup = 0;
    bool disableDialPrefix = false;
    quint32 publicWord = 0;
    quint32 lineNumber = 0;
};
