/*
 * Provides the request, the reply parsing and the item splitting of a fax item query, plus the
 * socket routing. Reads under kStatusTag are put together into text and passed to
 * didReceiveStatusReply. Reads under kItemTag go raw to didReceiveItemData, and the subclass
 * decides when to call sendReturn for more. The static helpers hold no state.
 */
#include "Network/Fax/ZTFaxItemQuerySession.h"

#include "Expand/Data/ZTData.h"
#include "Expand/Text/ZTString.h"
#include "Expand/Text/ZTXMLMap.h"
#include "Network/Files/ZTFileTransfer.h"

ZTFaxItemQuerySession::ZTFaxItemQuerySession(QObject *parent)
    : ZTDeviceLoginSession(parent)
{
}

QString ZTFaxItemQuerySession::commandText(const QString &taskList, const QList<std::pair<QString, QString>> &extraTags)
{
    ZTXMLMap body;
    body.setString(taskList, QStringLiteral("TASK_ID_LIST"));
    // Extra tags follow TASK_ID_LIST in list order.
    for (const auto &[tag, value] : extraTags)
        body.setString(value, tag);
    return QStringLiteral("<ACTION>GET_SEND_FAX_STATUS</ACTION>") + body.string();
}

ZTFaxItemQuerySession::StatusReply ZTFaxItemQuerySession::parseStatusReply(const QString &reply)
{
    // ERROR is checked only on a non-OK reply, so an OK reply is never NotFound.
    if (ZTString::valueForKey(reply, QStringLiteral("FEEDBACK")) != QLatin1String("OK")) {
        const bool notFound = ZTString::valueForKey(reply, QStringLiteral("ERROR")) == kFaxItemNotFound;
        return {notFound ? StatusReply::NotFound : StatusReply::Refused, 0};
    }
    // Examples: " 5 " gives Items 5, "-3" gives Items 0, "abc" gives Refused and a missing AMOUNT
    // gives Items 0.
    const QString amountText = ZTString::valueForKey(reply, QStringLiteral("AMOUNT")).trimmed();
    if (amountText.isEmpty())
        return {StatusReply::Items, 0};
    bool ok = false;
    const qint64 amount = amountText.toLongLong(&ok);
    if (!ok)
        return {StatusReply::Refused, 0};
    return {StatusReply::Items, std::max<qint64>(0, amount)};
}

QList<QByteArray> ZTFaxItemQuerySession::takeWholeItems(QByteArray &buffer)
{
    QList<QByteArray> items;
    // Example: a 2500-byte buffer gives two items and keeps its last 452 bytes, the start of a
    // third item.
    const qsizetype count = buffer.size() / kItemSize;
    items.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        items.append(buffer.mid(i * kItemSize, kItemSize));
    buffer.remove(0, count * kItemSize);
    return items;
}

void ZTFaxItemQuerySession::sendStatusCommand(const QString &text)
{
    writeString(text, kStatusTag);
    readDataWithTag(kStatusTag);
}

void ZTFaxItemQuerySession::sendReturn()
{
    writeData(ZTFileTransfer::returnMessage(), kItemTag);
    readDataWithTag(kItemTag);
}

void ZTFaxItemQuerySession::socketDidReadData(const QByteArray &data, long tag)
{
    ZTDeviceLoginSession::socketDidReadData(data, tag);
    if (tag == kStatusTag) {
        const QByteArray reply = checkStringData(data, tag);
        // An empty result leaves the reply waiting for further reads.
        if (!reply.isEmpty())
            didReceiveStatusReply(ZTData::utf16LittleEndianString(reply));
    } else if (tag == kItemTag) {
        // Item data is passed on uncut, because a read may end inside an item.
        didReceiveItemData(data);
    }
}
