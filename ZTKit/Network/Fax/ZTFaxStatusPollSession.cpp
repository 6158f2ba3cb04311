/*
 * Runs the shared status poll. pollFaxes holds the faxes by raising their faxRetainCount, sends
 * the list of task IDs, and collects the item data the server streams until the announced amount
 * has arrived; whole items then go to the subclass. The hold is taken once per held set.
 * releaseFaxes gives it back from close, from the destructor or from a subclass's completion.
 */
#include "Network/Fax/ZTFaxStatusPollSession.h"

#include "Model/Fax/ZTFaxModel.h"

#include <QStringList>

ZTFaxStatusPollSession::ZTFaxStatusPollSession(QObject *parent)
    : ZTFaxItemQuerySession(parent)
{
}

ZTFaxStatusPollSession::~ZTFaxStatusPollSession()
{
    releaseFaxes();
}

QString ZTFaxStatusPollSession::taskIDList(const FaxList &faxes)
{
    QStringList ids;
    for (const ZTFaxModelPtr &fax : faxes)
        ids.append(QString::number(fax->taskID()));
    // Example: task IDs 12, 15 and 20 give "12,15,20"; an empty list gives an empty string.
    return ids.join(QLatin1Char(','));
}

void ZTFaxStatusPollSession::close()
{
    releaseFaxes();
    ZTFaxItemQuerySession::close();
}

void ZTFaxStatusPollSession::pollFaxes(const FaxList &faxes)
{
    retainFaxes();
    // Buffer and amount are reset, so a repeated poll does not mix in bytes from an earlier one.
    m_dataBuffer.clear();
    m_amount = 0;
    sendStatusCommand(commandText(taskIDList(faxes)));
}

void ZTFaxStatusPollSession::retainFaxes()
{
    // The hold is taken from m_faxList, and only when nothing is held yet.
    if (!m_retained.isEmpty())
        return;
    m_retained = m_faxList;
    for (const ZTFaxModelPtr &fax : std::as_const(m_retained))
        fax->setFaxRetainCount(fax->faxRetainCount() + 1);
}

void ZTFaxStatusPollSession::releaseFaxes()
{
    // std::exchange empties the held list before the loop, so a second call releases nothing.
    for (const ZTFaxModelPtr &fax : std::exchange(m_retained, {}))
        fax->setFaxRetainCount(fax->faxRetainCount() - 1);
}

ZTFaxStatusPollSession::FaxList ZTFaxStatusPollSession::faxesForItem(const QByteArray &item) const
{
    const qint64 taskID = ZTFaxModel::getTaskIDFromData(item);
    FaxList faxes;
    for (const ZTFaxModelPtr &fax : m_faxList) {
        if (fax->taskID() == taskID)
            faxes.append(fax);
    }
    return faxes;
}

void ZTFaxStatusPollSession::didReceiveStatusReply(const QString &reply)
{
    const StatusReply status = parseStatusReply(reply);
    // Zero items finish at once with an empty list; a fetchable amount is stored and sendReturn
    // asks for the data; NotFound and every other reply go to their own handlers.
    if (status.kind == StatusReply::Items && status.amount == 0) {
        didReceiveItems({});
    } else if (status.kind == StatusReply::Items && canFetch(status.amount)) {
        m_amount = status.amount;
        sendReturn();
    } else if (status.kind == StatusReply::NotFound) {
        didFindNoItems();
    } else {
        didRefuse();
    }
}

void ZTFaxStatusPollSession::didReceiveItemData(const QByteArray &data)
{
    m_dataBuffer.append(data);
    // Example: an amount of 3 needs 3 * kItemSize bytes; fewer bytes ask for more, and any bytes
    // past that are cut before the split into items.
    if (m_dataBuffer.size() < m_amount * kItemSize) {
        sendReturn();
        return;
    }
    m_dataBuffer.truncate(m_amount * kItemSize);
    didReceiveItems(takeWholeItems(m_dataBuffer));
}
