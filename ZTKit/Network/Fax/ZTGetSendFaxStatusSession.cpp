/*
 * Polls one fax's item on a connection of its own. updateFax checks that the fax's server is known
 * and connected, makes a session for it with a one-fax list and logs in. After login the poll
 * runs, each item is applied to the faxes with its task ID, and complete releases the holds, runs
 * the success or failure block and closes the session.
 */
#include "Network/Fax/ZTGetSendFaxStatusSession.h"

#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Network/Fax/ZTFaxSessionSupport.h"

#include <QDateTime>

ZTGetSendFaxStatusSession *ZTGetSendFaxStatusSession::updateFax(const ZTFaxModelPtr &fax, CompletionBlock completion)
{
    // An empty server ID skips the lookup, and no failure block is passed to it, so the completion
    // below is the only report.
    const ZTDeviceModelPtr device =
        fax && !fax->deviceHexID().isEmpty() ? ZTFaxSession::deviceFromProductID(fax->deviceHexID()) : nullptr;
    if (!device || !device->isConnected()) {
        if (completion)
            completion(false, ZTSessionStatus::message(ZTSessionStatus::CommandFailed));
        return nullptr;
    }
    auto *session = sessionWithDeviceID<ZTGetSendFaxStatusSession>(device->hexID());
    session->setFaxList({fax});
    // Success and failure both end in the one completion.
    session->setSuccessBlock([completion] {
        if (completion)
            completion(true, QString());
    });
    session->setFailureBlock([completion](int, const QString &message) {
        if (completion)
            completion(false, message);
    });
    session->loginDevice(device, kCommandPort);
    return session;
}

void ZTGetSendFaxStatusSession::loginDeviceSuccessWithStatus(int)
{
    pollFaxes(faxList());
}

void ZTGetSendFaxStatusSession::didReceiveItems(const QList<QByteArray> &items)
{
    // Seconds with a fraction, since the milliseconds are divided by 1000.0.
    const double now = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    for (const QByteArray &item : items) {
        for (const ZTFaxModelPtr &fax : faxesForItem(item)) {
            fax->setLastSyncStatusTime(now);
            fax->updateWithData(item);
        }
    }
    // An empty item list, as for zero items, still ends in success with status 0.
    complete(true, 0);
}

void ZTGetSendFaxStatusSession::didFindNoItems()
{
    complete(false, ZTSessionStatus::CommandFailed);
}

void ZTGetSendFaxStatusSession::didRefuse()
{
    complete(false, ZTSessionStatus::CommandFailed);
}

void ZTGetSendFaxStatusSession::complete(bool success, int status)
{
    // The holds are released before the callbacks run, and close comes last, so the session ends
    // after its completion.
    releaseFaxes();
    if (success)
        performSuccessBlock();
    else
        performFailureBlock(status);
    close();
}
