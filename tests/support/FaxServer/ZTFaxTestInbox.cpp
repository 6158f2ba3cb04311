/*
 * Acts as a server's received faxes. m_faxes keeps faxes in the order they were added, and
 * m_byTask holds their indices sorted by task ID. Binary searches over m_byTask answer
 * GET_NEW_FAX, which wants the first fax above the client's task and how many lie above it. They
 * also answer GET_SEND_FAX_STATUS, which wants an exact task and gets an AMOUNT header followed by
 * a 1024-byte binary item streamed in parts. addFax also stores each TIFF in the file store under
 * serverPath, so DOWN_FILE can serve it.
 */
#include "support/FaxServer/ZTFaxTestInbox.h"

#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestServer.h"

#include "Imaging/ZTTIFFImage.h"

#include <QDate>
#include <QTime>
#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <optional>

namespace {

void putWord(QByteArray &item, int offset, quint32 value)
{
    // The value is written little-endian, and the offset must leave four bytes inside the
    // 1024-byte item.
    qToLittleEndian<quint32>(value, item.data() + offset);
}

void putText(QByteArray &item, int offset, int size, const QString &text)
{
    // Text is encoded as the server encodes it and cut to the field size. Shorter text leaves the
    // item's zero bytes after it.
    const QByteArray bytes = ZTFaxTestServer::encode(text).left(size);
    std::copy(bytes.begin(), bytes.end(), item.begin() + offset);
}

// "yyyy-MM-dd HH:mm:ss" read by position: a large inbox writes thousands of items.
std::optional<std::pair<QDate, QTime>> gmtTime(const QString &text)
{
    // Each 'd' marks a digit position, and every other character must match exactly.
    static const QString pattern = QStringLiteral("dddd-dd-dd dd:dd:dd");
    if (text.size() != pattern.size())
        return {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (pattern[i] == u'd' ? !text[i].isDigit() : text[i] != pattern[i])
            return {};
    }
    const auto number = [&text](int at, int digits) { return QStringView(text).mid(at, digits).toInt(); };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    // Out-of-range values such as month 13 are rejected, and the time field then stays all zero.
    if (!date.isValid() || !time.isValid())
        return {};
    return std::pair{date, time};
}

void putTime(QByteArray &item, int offset, const QString &gmt)
{
    const auto parsed = gmtTime(gmt);
    if (!parsed)
        return;
    const auto &[date, time] = *parsed;
    // The eight 16-bit words are year, month, zero, day, hour, minute, second and zero.
    const quint16 words[8] = {quint16(date.year()), quint16(date.month()), 0, quint16(date.day()),
                              quint16(time.hour()), quint16(time.minute()), quint16(time.second()), 0};
    for (int i = 0; i < 8; ++i)
        qToLittleEndian<quint16>(words[i], item.data() + offset + 2 * i);
}

QString tag(const QString &name, const QString &value)
{
    // A null value leaves the tag out entirely, while an empty value gives an empty element.
    return value.isNull() ? QString() : QLatin1Char('<') + name + QLatin1Char('>') + value + QLatin1String("</") + name + QLatin1Char('>');
}

} // namespace

ZTFaxTestInbox::ZTFaxTestInbox(ZTFaxTestServer &server, ZTFaxTestFileStore &files)
    : m_server(server)
    , m_files(files)
{
    server.setHandler(QStringLiteral("GET_NEW_FAX"), [this](ZTFaxTestServerConnection &connection, const ZTFaxTestServerRequest &request) {
        const qint64 task = request.value(QStringLiteral("TASK")).toLongLong();
        m_requestedTasks.append(task);
        // The first fax above the task, and how many faxes lie above it.
        const auto first = std::upper_bound(m_byTask.cbegin(), m_byTask.cend(), task,
                                            [this](qint64 t, qsizetype i) { return t < qint64(m_faxes[i].taskID); });
        const qsizetype pendingCount = m_byTask.cend() - first;
        if (pendingCount == 0) {
            connection.reply(QStringLiteral("<FEEDBACK>OK</FEEDBACK><COUNT>0</COUNT>"));
            return;
        }
        const Fax &f = m_faxes[*first];
        const QString serverID = f.serverID.isNull() ? m_server.greetingValue(QStringLiteral("SERVER_ID")) : f.serverID;
        // Without a set text, the file is the fileID as 8 uppercase hex digits: 0x1a2b gives
        // "00001A2B".
        const QString fileText = f.fileText.isNull() ? QStringLiteral("%1").arg(f.fileID, 8, 16, QLatin1Char('0')).toUpper() : f.fileText;
        connection.reply(QStringLiteral("<FEEDBACK>OK</FEEDBACK>") + tag(QStringLiteral("COUNT"), QString::number(pendingCount))
                         + tag(QStringLiteral("TASK"), QString::number(f.taskID)) + tag(QStringLiteral("SVRID"), serverID)
                         + tag(QStringLiteral("CID"), f.callerID) + tag(QStringLiteral("FILE"), fileText)
                         + tag(QStringLiteral("SENDER"), f.sender) + tag(QStringLiteral("RECEIVER"), f.receiver)
                         + tag(QStringLiteral("LINE"), f.line) + tag(QStringLiteral("TIME"), f.time)
                         + tag(QStringLiteral("REMARK"), f.remark) + tag(QStringLiteral("STATUS_ID"), f.statusID));
    });

    server.setHandler(QStringLiteral("GET_SEND_FAX_STATUS"), [this](ZTFaxTestServerConnection &connection,
                                                                    const ZTFaxTestServerRequest &request) {
        const quint32 task = request.value(QStringLiteral("TASK_ID_LIST")).toUInt();
        // This finds the first entry whose task is not smaller, so with duplicate tasks the one
        // added first is reported.
        const auto at = std::lower_bound(m_byTask.cbegin(), m_byTask.cend(), task,
                                         [this](qsizetype i, quint32 t) { return m_faxes[i].taskID < t; });
        // An unknown task, or an item amount below 1, is answered with AMOUNT 0 and no stream.
        if (at == m_byTask.cend() || m_faxes[*at].taskID != task || m_itemAmount < 1) {
            connection.reply(QStringLiteral("<FEEDBACK>OK</FEEDBACK><AMOUNT>0</AMOUNT>"));
            return;
        }
        // The greeting's SERVER_ID is read as hex for the item.
        const QByteArray item = itemData(m_faxes[*at], m_server.greetingValue(QStringLiteral("SERVER_ID")).toUInt(nullptr, 16));
        connection.reply(QStringLiteral("<FEEDBACK>OK</FEEDBACK><AMOUNT>%1</AMOUNT>").arg(m_itemAmount));
        auto sent = std::make_shared<qsizetype>(0);
        // A part size below 1 becomes 1, so every continuation moves forward.
        const int partSize = std::max(1, m_itemPartSize);
        connection.setStreamHandler([item, sent, partSize](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &r) {
            if (!r.isContinuation())
                return;
            const QByteArray part = item.mid(*sent, partSize);
            *sent += part.size();
            if (*sent >= item.size())
                c.clearStreamHandler();
            c.replyData(part);
        });
    });
}

ZTFaxTestInbox::Fax ZTFaxTestInbox::fax(quint32 taskID, quint32 fileID, const QByteArray &tiff)
{
    Fax f;
    f.taskID = taskID;
    f.fileID = fileID;
    f.tiff = tiff;
    return f;
}

QByteArray ZTFaxTestInbox::sampleTIFF(int pages)
{
    QList<QImage> images;
    for (int p = 0; p < pages; ++p) {
        // Each page is a white strip 1728 pixels wide. Its black bar moves 40 pixels per page, so
        // the pages differ.
        QImage page(1728, 240, QImage::Format_Grayscale8);
        page.fill(255);
        QPainter painter(&page);
        painter.fillRect(100 + 40 * p, 60, 600, 40, Qt::black);
        images << page;
    }
    return ZTTIFFImage::TIFFRepresentationWithImages(images);
}

QString ZTFaxTestInbox::serverPath(quint32 fileID)
{
    const QString hex = QStringLiteral("%1").arg(fileID, 8, 16, QLatin1Char('0')).toUpper();
    // Each byte of the hex ID becomes one path level: 0x1A2B3C4D gives
    // "$STG_DIR$FAXFILES\1A\2B\3C\4D.tif".
    return QStringLiteral("$STG_DIR$FAXFILES\\%1\\%2\\%3\\%4.tif").arg(hex.mid(0, 2), hex.mid(2, 2), hex.mid(4, 2), hex.mid(6, 2));
}

QByteArray ZTFaxTestInbox::itemData(const Fax &fax, quint32 serverID)
{
    // Fields sit at fixed offsets, and every byte not written stays zero.
    QByteArray item(1024, '\0');
    putWord(item, 4, fax.taskID);
    putWord(item, 8, fax.fileID);
    putWord(item, 20, serverID);
    putWord(item, 24, fax.itemStatus);
    putWord(item, 28, 2);
    putText(item, 32, 64, fax.callerID);
    putWord(item, 160, fax.totalPage);
    putTime(item, 176, fax.time);
    // The server prefix is swapped for the device's own, giving "\SDMEM\FaxFiles\1A\2B\3C\4D.tif"
    // for the same ID.
    putText(item, 340, 64, QStringLiteral("\\SDMEM\\FaxFiles\\") + serverPath(fax.fileID).mid(QStringLiteral("$STG_DIR$FAXFILES\\").size()));
    putText(item, 404, 64, fax.receiver);
    putText(item, 468, 64, fax.sender);
    putText(item, 596, 256, fax.itemRemarks);
    putWord(item, 920, fax.spendTime);
    putWord(item, 928, fax.taskGroup);
    putWord(item, 940, fax.lineNumber);
    return item;
}

void ZTFaxTestInbox::addFax(const Fax &fax)
{
    // Kept in task order (faxes of one task in the order added), so a server
    // with many thousands of faxes answers each request at once.
    const auto at = std::upper_bound(m_byTask.cbegin(), m_byTask.cend(), fax.taskID,
                                     [this](quint32 t, qsizetype i) { return t < m_faxes[i].taskID; });
    // upper_bound puts equal tasks after the existing ones. m_faxes is only ever appended to, so
    // the indices already in m_byTask stay valid.
    m_byTask.insert(at - m_byTask.cbegin(), m_faxes.size());
    m_faxes.append(fax);
    // A fax without TIFF bytes adds no file. A later fax with the same fileID overwrites the
    // stored file.
    if (!fax.tiff.isEmpty())
        m_files.setFile(serverPath(fax.fileID), fax.tiff);
}
