/*
 * Fetches one server's send queue. queryWithDevice checks its inputs and logs in, and each
 * successful login sends the "all in queue" status command. The status reply either ends the query
 * or sets m_amount and starts pulling item data. Item reads collect in m_dataBuffer until m_amount
 * whole items are there, and finish hands the parsed faxes to the success callback after closing.
 */
#include "Network/Fax/ZTDeviceFaxQueueSession.h"

#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Fax/ZTFaxModel.h"

ZTDeviceFaxQueueSession *ZTDeviceFaxQueueSession::queryWithDevice(const std::shared_ptr<ZTDeviceModel> &device,
                                                                  QueueSuccessBlock success, FailureBlock failure)
{
    if (!device || device->hexID().isEmpty() || !success) {
        performFailureBlock(failure, ZTSessionStatus::CommandFailed);
        return nullptr;
    }
    auto *session = sessionWithDeviceID<ZTDeviceFaxQueueSession>(device->hexID());
    session->m_success = std::move(success);
    session->setFailureBlock(std::move(failure));
    session->loginDevice(device, kCommandPort);
    return session;
}

void ZTDeviceFaxQueueSession::loginDeviceSuccessWithStatus(int)
{
    // A new login after a lost connection asks again from the start.
    m_dataBuffer.clear();
    m_amount = 0;
    sendStatusCommand(commandText(QStringLiteral("all in queue")));
}

void ZTDeviceFaxQueueSession::didReceiveStatusReply(const QString &reply)
{
    const StatusReply status = parseStatusReply(reply);
    // "Not found" and an AMOUNT of 0 both count as an empty queue, not as a failure.
    if (status.kind == StatusReply::NotFound || (status.kind == StatusReply::Items && status.amount == 0)) {
        finish({});
    } else if (status.kind == StatusReply::Items && canFetch(status.amount)) {
        m_amount = status.amount;
        sendReturn();
    } else {
        performFailureBlock(ZTSessionStatus::CommandFailed);
        close();
    }
}

void ZTDeviceFaxQueueSession::didReceiveItemData(const QByteArray &data)
{
    m_dataBuffer.append(data);
    // Example: an AMOUNT of 3 needs 3072 bytes. Reads of 2048 and then 1500 bytes leave 3548, so
    // the second read passes and the 476 extra bytes are cut off.
    if (m_dataBuffer.size() < m_amount * kItemSize) {
        sendReturn();
        return;
    }
    m_dataBuffer.truncate(m_amount * kItemSize);
    FaxList faxes;
    for (const QByteArray &item : takeWholeItems(m_dataBuffer)) {
        // Items that ZTFaxModel cannot build a fax from are skipped, so the list can hold fewer
        // faxes than AMOUNT.
        if (ZTFaxModelPtr fax = ZTFaxModel::initWithFaxItem(item)) {
            fax->setType(ZTFaxModel::TypeOutbox);
            faxes.append(fax);
        }
    }
    finish(faxes);
}

void ZTDeviceFaxQueueSession::finish(const FaxList &faxes)
{
    // Both callbacks are taken out before close(), so the session reports at most once; success
    // runs last, from the local copy.
    const QueueSuccessBlock success = std::exchange(m_success, nullptr);
    setFailureBlock(nullptr);
    close();
    if (success)
        success(faxes);
}
