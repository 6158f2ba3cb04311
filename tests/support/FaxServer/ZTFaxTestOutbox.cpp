#include "support/FaxServer/ZTFaxTestOutbox.h"

#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"

#include <QTimeZone>
#include <QtEndian>
#include <algorithm>
#include <memory>

namespace {

// The reply for an unknown task, an empty queue and an empty history window.
const QString kNotFound = QStringLiteral("<FEEDBACK>ERROR</FEEDBACK><ERROR>FAX ITEM NOT FOUND</ERROR>");

// Stores a 32-bit little-endian word at a byte offset. Callers keep offset + 4 within the
// 1024-byte item.
void faxTestOutboxPutWord(QByteArray &item, int offset, quint32 value)
{
    qToLittleEndian<quint32>(value, item.data() + offset);
}

quint32 word(const QByteArray &item, int offset)
{
    return qFromLittleEndian<quint32>(item.constData() + offset);
}

// The text is encoded with the server's codec and cut to the slot size. Shorter text leaves the
// rest of the slot zero; text that fills the slot exactly has no terminating zero.
void faxTestOutboxPutText(QByteArray &item, int offset, int slotBytes, const QString &text)
{
    const QByteArray bytes = ZTFaxTestServer::encode(text).left(slotBytes);
    std::copy(bytes.cbegin(), bytes.cend(), item.begin() + offset);
}

QString text(const QByteArray &item, int offset, int slotBytes)
{
    // Every NUL is removed, so the zero padding of a short text disappears.
    return ZTFaxTestServer::decode(item.mid(offset, slotBytes)).remove(QChar(0));
}

// Writes eight 16-bit little-endian words in UTC: year, month, 0, day, hour, minute, second, 0.
// For example, 2024-03-05 08:09:10 UTC gives 2024, 3, 0, 5, 8, 9, 10, 0 at bytes 176..191. An
// invalid time leaves those bytes zero.
void putTime(QByteArray &item, int offset, const QDateTime &instant)
{
    if (!instant.isValid())
        return;
    const QDateTime gmt = instant.toUTC();
    const quint16 words[8] = {quint16(gmt.date().year()), quint16(gmt.date().month()), 0, quint16(gmt.date().day()),
                              quint16(gmt.time().hour()), quint16(gmt.time().minute()), quint16(gmt.time().second()), 0};
    for (int i = 0; i < 8; ++i)
        qToLittleEndian<quint16>(words[i], item.data() + offset + 2 * i);
}

} // namespace

QByteArray ZTFaxTestOutbox::Fax::itemData(quint32 serverID) const
{
    // The item starts zero-filled, so unset fields and the unused gap from 532 to 595 read as
    // zero.
    QByteArray item(1024, '\0');
    faxTestOutboxPutWord(item, 4, taskID);
    faxTestOutboxPutWord(item, 8, fileID);
    faxTestOutboxPutWord(item, 20, serverID);
    faxTestOutboxPutWord(item, 24, status);
    faxTestOutboxPutWord(item, 28, priority);
    faxTestOutboxPutText(item, 32, 64, callerID);
    faxTestOutboxPutText(item, 96, 64, phoneNumber);
    faxTestOutboxPutWord(item, 160, totalPage);
    faxTestOutboxPutWord(item, 164, sendedPage);
    faxTestOutboxPutWord(item, 168, totalDial);
    faxTestOutboxPutWord(item, 172, alreadyDial);
    putTime(item, 176, dateTime);
    faxTestOutboxPutText(item, 212, 128, issue);
    faxTestOutboxPutText(item, 340, 64, fileName);
    faxTestOutboxPutText(item, 404, 64, receiver);
    faxTestOutboxPutText(item, 468, 64, sender);
    faxTestOutboxPutText(item, 596, 256, remarks);
    faxTestOutboxPutWord(item, 852, sendingPercentage);
    faxTestOutboxPutWord(item, 856, quint32(sendingState));
    faxTestOutboxPutWord(item, 860, sendingBaudrate);
    faxTestOutboxPutWord(item, 916, quality);
    faxTestOutboxPutWord(item, 920, spendTime);
    faxTestOutboxPutWord(item, 928, taskGroup);
    faxTestOutboxPutWord(item, 936, isPublic ? 1 : 0);
    faxTestOutboxPutWord(item, 940, lineNumber);
    return item;
}

ZTFaxTestOutbox::ZTFaxTestOutbox(ZTFaxTestServer &server)
    : m_server(server)
{
    using Connection = ZTFaxTestServerConnection;
    using Request = ZTFaxTestServerRequest;
    const auto value = [](const Request &r, const char *tag) {
        return ZTFaxTestServerAdmin::unescape(r.value(QLatin1String(tag)));
    };

    server.setHandler(QStringLiteral("GET_SEND_FAX_STATUS"), [this](Connection &c, const Request &r) {
        answerStatus(c, r);
    });

    // Records the announced lengths and answers with a continuation, which asks the client for its
    // first chunk.
    server.setHandler(QStringLiteral("SENDFAX"), [this, value](Connection &c, const Request &r) {
        Upload upload;
        upload.fileLength = value(r, "FILELEN").toLongLong();
        upload.headerSize = value(r, "HEADERSIZE").toLongLong();
        upload.bufferSize = value(r, "BUFSIZE").toInt();
        m_uploads.append(upload);
        // An index is kept instead of a reference because later uploads can make m_uploads
        // reallocate.
        const qsizetype index = m_uploads.size() - 1;
        // Gathers network data until a whole chunk has arrived. It is shared so that copies of the
        // lambda all see the same buffer.
        auto pending = std::make_shared<QByteArray>();
        c.setStreamHandler([this, index, pending](Connection &connection, const Request &chunk) {
            pending->append(chunk.data);
            Upload &current = m_uploads[index];
            const qint64 received = current.item.size() + current.file.size();
            // A chunk is BUFSIZE bytes, or whatever is still due if that is less. For example,
            // FILELEN 5000, BUFSIZE 2048 and 4096 bytes received gives 904. A BUFSIZE of 0 counts
            // as 1.
            const qint64 expected = std::min<qint64>(std::max(1, current.bufferSize), current.fileLength - received);
            if (pending->size() < expected)
                return;
            // Takes everything pending, even bytes past the expected size, and leaves the buffer
            // empty.
            const QByteArray bytes = std::exchange(*pending, {});
            current.chunkSizes.append(int(bytes.size()));
            // The first HEADERSIZE bytes go to item, across as many chunks as needed, and the rest
            // go to file. For example, HEADERSIZE 1024 and a first chunk of 2048 gives 1024 bytes
            // to each.
            const qint64 headerLeft = std::max<qint64>(0, current.headerSize - current.item.size());
            current.item += bytes.left(headerLeft);
            current.file += bytes.mid(headerLeft);
            receiveUpload(connection, index);
        });
        c.replyData(continuation());
    });
}

void ZTFaxTestOutbox::receiveUpload(ZTFaxTestServerConnection &connection, qsizetype index)
{
    Upload &upload = m_uploads[index];
    // Counts this upload's chunks. The setting is reset to -1 so that only one upload is dropped.
    if (m_dropAfterChunks >= 0 && upload.chunkSizes.size() >= m_dropAfterChunks) {
        m_dropAfterChunks = -1;
        connection.clearStreamHandler();
        connection.close();
        return;
    }
    if (upload.item.size() + upload.file.size() < upload.fileLength) {
        connection.replyData(continuation());
        return;
    }
    // Once the handler is cleared, the next request on this connection goes to the server's normal
    // handlers.
    connection.clearStreamHandler();
    upload.complete = true;
    // A refused upload is marked complete but keeps task ID 0.
    if (!m_uploadRefusal.isNull()) {
        connection.reply(QStringLiteral("<FEEDBACK>FAIL</FEEDBACK><ERROR>%1</ERROR>").arg(m_uploadRefusal));
        return;
    }
    Fax fax;
    fax.user = connection.account();
    // Fields are read only from a full item, at the same offsets itemData writes them. A shorter
    // header leaves the Fax defaults in place.
    if (upload.item.size() >= 1024) {
        fax.status = 5;
        fax.priority = word(upload.item, 28);
        fax.totalPage = word(upload.item, 160);
        fax.totalDial = word(upload.item, 168);
        fax.quality = word(upload.item, 916);
        fax.phoneNumber = text(upload.item, 96, 64);
        fax.receiver = text(upload.item, 404, 64);
        fax.sender = text(upload.item, 468, 64);
    }
    // The fax has task ID 0, so add gives it the next free ID.
    upload.taskID = add(fax);
    connection.reply(QStringLiteral("<FEEDBACK>RECV_OK</FEEDBACK><TASKID>%1</TASKID>").arg(upload.taskID));
}

ZTFaxTestOutbox::Fax ZTFaxTestOutbox::sentFax(quint32 taskID, const QString &phoneNumber, const QDateTime &dateTime)
{
    Fax fax;
    fax.taskID = taskID;
    fax.phoneNumber = phoneNumber;
    fax.dateTime = dateTime;
    return fax;
}

quint32 ZTFaxTestOutbox::add(Fax fax)
{
    // Example: with the next ID at 500, adding task 12 leaves it at 500, and adding task 600 moves
    // it to 601. Duplicate IDs are stored as they are; find returns the first one.
    if (fax.taskID == 0)
        fax.taskID = m_nextTaskID;
    m_nextTaskID = std::max(m_nextTaskID, fax.taskID + 1);
    if (!fax.dateTime.isValid())
        fax.dateTime = QDateTime::currentDateTimeUtc();
    m_faxes.append(fax);
    return fax.taskID;
}

void ZTFaxTestOutbox::addMany(const Fax &fax, const QList<QDateTime> &times)
{
    for (const QDateTime &time : times) {
        // The task ID is reset so that each copy is given a new ID by add.
        Fax copy = fax;
        copy.taskID = 0;
        copy.dateTime = time;
        add(copy);
    }
}

ZTFaxTestOutbox::Fax *ZTFaxTestOutbox::find(quint32 taskID)
{
    const auto it = std::find_if(m_faxes.begin(), m_faxes.end(), [taskID](const Fax &f) { return f.taskID == taskID; });
    // The pointer stays valid only until m_faxes changes.
    return it == m_faxes.end() ? nullptr : &*it;
}

bool ZTFaxTestOutbox::setStatus(quint32 taskID, quint32 status)
{
    Fax *fax = find(taskID);
    if (fax)
        fax->status = status;
    return fax;
}

bool ZTFaxTestOutbox::setRemarks(quint32 taskID, const QString &remarks)
{
    Fax *fax = find(taskID);
    if (fax)
        fax->remarks = remarks;
    return fax;
}

bool ZTFaxTestOutbox::remove(quint32 taskID)
{
    // Removes every fax with that ID and reports whether there was any.
    return m_faxes.removeIf([taskID](const Fax &f) { return f.taskID == taskID; }) > 0;
}

QDateTime ZTFaxTestOutbox::parseWindowTime(const QString &text)
{
    // Text that does not parse gives an invalid time, and in answerStatus that matches no fax.
    // setTimeZone reads the parsed wall clock as UTC.
    QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-M-d HH:mm:ss"));
    time.setTimeZone(QTimeZone::utc());
    return time;
}

void ZTFaxTestOutbox::answerStatus(ZTFaxTestServerConnection &connection, const ZTFaxTestServerRequest &request)
{
    const auto value = [&request](const char *tag) {
        return ZTFaxTestServerAdmin::unescape(request.value(QLatin1String(tag)));
    };
    const QString taskList = value("TASK_ID_LIST");
    const QString userText = value("QY_USER");
    const QString beginText = value("QY_DTBGN");
    const QString endText = value("QY_DTEND");
    const QString typeText = value("QY_TYPE");
    QList<const Fax *> chosen;
    if (taskList == QLatin1String("all in queue")) {
        for (const Fax &fax : m_faxes)
            if (fax.inQueue)
                chosen.append(&fax);
    } else if (taskList == QLatin1String("query history")) {
        // The query is recorded before filtering, so it is kept even when nothing matches.
        m_historyQueries.append({userText, beginText, endText, typeText});
        const QDateTime begin = parseWindowTime(beginText);
        const QDateTime end = parseWindowTime(endText);
        for (const Fax &fax : m_faxes) {
            // "recvsend" matches both directions. Any other type text matches no fax.
            const bool typeMatches = typeText == QLatin1String("recvsend")
                                     || (typeText == QLatin1String("recv") && fax.received)
                                     || (typeText == QLatin1String("send") && !fax.received);
            const bool userMatches = userText.isEmpty() || fax.user == userText;
            // Both ends of the window are inclusive, and an empty user matches every fax.
            if (typeMatches && userMatches && begin.isValid() && end.isValid() && fax.dateTime >= begin
                && fax.dateTime <= end)
                chosen.append(&fax);
        }
    } else {
        // The list is recorded before parsing, so a failing poll still counts.
        m_polledTaskLists.append(taskList);
        // One non-numeric or unknown part fails the whole request; an empty list splits into one
        // empty part and fails too. A repeated ID yields its item twice.
        for (const QString &part : taskList.split(QLatin1Char(','))) {
            bool ok = false;
            const Fax *fax = find(part.toUInt(&ok));
            if (!ok || !fax) {
                connection.reply(kNotFound);
                return;
            }
            chosen.append(fax);
        }
    }
    if (chosen.isEmpty()) {
        connection.reply(kNotFound);
        return;
    }
    QByteArray items;
    for (const Fax *fax : chosen)
        items += fax->itemData(serverID());
    // AMOUNT goes out first. The items follow only as the client sends continuations.
    connection.reply(QStringLiteral("<FEEDBACK>OK</FEEDBACK><AMOUNT>%1</AMOUNT>").arg(chosen.size()));
    sendItems(connection, items);
}

void ZTFaxTestOutbox::sendItems(ZTFaxTestServerConnection &connection, const QByteArray &items)
{
    auto sent = std::make_shared<qsizetype>(0);
    // Copied when the reply is made, so a test changing itemBlockSizes later does not affect this
    // reply.
    auto blocks = std::make_shared<QList<int>>(itemBlockSizes);
    const int blockSize = std::max(1, itemBlockSize);
    connection.setStreamHandler([this, items, sent, blocks, blockSize](ZTFaxTestServerConnection &c,
                                                                      const ZTFaxTestServerRequest &r) {
        // While items are pending, any request that is not a continuation is ignored unless it is
        // a new status request.
        if (!r.isContinuation()) {
            // A client may leave the items unfetched and ask again (a narrower history window).
            if (ZTFaxTestServer::tagValue(r.text, QStringLiteral("ACTION")) == QLatin1String("GET_SEND_FAX_STATUS")) {
                c.clearStreamHandler();
                answerStatus(c, r);
            }
            return;
        }
        // Example: blocks {100}, itemBlockSize 1200 and two items of 2048 bytes in total give
        // blocks of 100, 1200 and 748.
        const int size = blocks->isEmpty() ? blockSize : blocks->takeFirst();
        const QByteArray block = items.mid(*sent, size);
        *sent += block.size();
        // The handler is cleared before the last block is sent, so the next request goes to the
        // normal handlers.
        if (*sent >= items.size())
            c.clearStreamHandler();
        c.replyData(block);
    });
}

QByteArray ZTFaxTestOutbox::continuation() const
{
    // An "R" followed by one zero byte in the short form, or by three.
    return m_shortContinuation ? QByteArray("R\0", 2) : QByteArray("R\0\0\0", 4);
}

quint32 ZTFaxTestOutbox::serverID() const
{
    // SERVER_ID is read as hex. A value that is not hex gives 0.
    return m_server.greetingValue(QStringLiteral("SERVER_ID")).toUInt(nullptr, 16);
}
