#include "Network/Fax/ZTSendFaxSession.h"

#include "Expand/Data/ZTData.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Expand/Text/ZTString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"
#include "Network/Fax/ZTFaxSessionSupport.h"

namespace {

// "R" then U+0000, or "R" alone: the server wants the next chunk.
bool isContinuation(const QByteArray &data)
{
    return data == QByteArray("R\0\0\0", 4) || data == QByteArray("R\0", 2);
}

// An upload that ended without the server's task ID failed, however it ended
// (a refusal, a time-out, a lost connection with no way left, a fax that
// cannot be uploaded): the fax is marked failed and stored so, so that the
// outbox shows it with Retry and the next start does not upload it again
// unasked. A fax the user stopped meanwhile stays stopped.
void markUploadFailed(const ZTFaxModelPtr &fax)
{
    if (!fax || fax->status() == ZTFaxModel::StatusFailed || fax->status() == ZTFaxModel::StatusStopped ||
        fax->taskID() != 0)
        return;
    fax->setStatus(ZTFaxModel::StatusFailed);
    if (fax->DBID() > 0 && !fax->updateWithColumns({QStringLiteral("status")}))
        ZTLog(QStringLiteral("Failed status of fax %1 not stored").arg(fax->DBID()));
    // What shows the fax redraws it, the user is told as of a fax the server
    // failed to send, and the lists move it to the finished section.
    ZTFaxSession::postWithFax(kZTFaxStatusChangedNotificaion, fax);
    ZTFaxSession::postWithFax(kZTFaxSendResultChangedNotificaion, fax);
    ZTFaxSession::postWithFax(kZTOutboxFaxRemoveNotification, fax);
    ZTFaxSession::postWithFax(kZTOutboxFaxInsertNotificaion, fax);
}

ZTDeviceSession::FailureBlock markingFailure(const ZTFaxModelPtr &fax, ZTDeviceSession::FailureBlock failure)
{
    return [fax, failure = std::move(failure)](int status, const QString &message) {
        markUploadFailed(fax);
        if (failure)
            failure(status, message);
    };
}

} // namespace

ZTSendFaxSession *ZTSendFaxSession::sendFax(const ZTFaxModelPtr &fax, SuccessBlock success, FailureBlock failure)
{
    failure = markingFailure(fax, std::move(failure));
    const ZTDeviceModelPtr device = fax ? ZTFaxSession::deviceFromProductID(fax->deviceHexID()) : nullptr;
    const QByteArray item = device ? fax->faxItemData() : QByteArray();
    const QByteArray file = item.isEmpty() ? QByteArray() : ZTFaxSession::loadFileData(*fax);
    if (!device || item.isEmpty() || file.isEmpty()) {
        performFailureBlock(failure, ZTSessionStatus::CommandFailed);
        return nullptr;
    }
    auto *session = sessionWithDeviceID<ZTSendFaxSession>(device->hexID());
    session->m_faxData = item + file;
    session->m_headerData = item;
    session->setSuccessBlock(std::move(success));
    session->setFailureBlock(std::move(failure));
    session->m_fax = fax;
    fax->setFileLength(0);
    session->loginDevice(device, kFaxUploadPort);
    return session;
}

void ZTSendFaxSession::cancel()
{
    if (m_fax)
        m_fax->setStatus(ZTFaxModel::StatusNotSubmitted);
    ZTDeviceLoginSession::cancel();
}

void ZTSendFaxSession::loginDeviceSuccessWithStatus(int)
{
    sendfax();
}

void ZTSendFaxSession::socketDidReadData(const QByteArray &data, long tag)
{
    ZTDeviceLoginSession::socketDidReadData(data, tag);
    if (tag == kUploadTag)
        sendFaxFileWithData(data);
}

void ZTSendFaxSession::sendfax()
{
    // Every login starts the stream from its first byte.
    m_sentDataLength = 0;
    m_fax->setStatus(ZTFaxModel::StatusNotSubmitted);
    writeString(QStringLiteral("<ACTION>SENDFAX</ACTION><FILELEN>%1</FILELEN><HEADERSIZE>%2</HEADERSIZE><BUFSIZE>%3</BUFSIZE>")
                    .arg(m_faxData.size())
                    .arg(m_headerData.size())
                    .arg(kChunkSize),
                kUploadTag);
    readDataWithTag(kUploadTag);
}

void ZTSendFaxSession::sendFaxFileWithData(const QByteArray &data)
{
    if (isContinuation(data)) {
        sendFaxFileSubData();
        return;
    }
    const QByteArray answer = checkStringData(data, kUploadTag);
    if (!answer.isEmpty())
        sendFaxFileCompletedWithString(ZTData::utf16LittleEndianString(answer));
}

void ZTSendFaxSession::sendFaxFileSubData()
{
    if (m_fax->status() == ZTFaxModel::StatusStopped) {
        // The user stopped the fax meanwhile: the upload ends here.
        performSuccessBlock();
        close();
        return;
    }
    if (m_fax->status() != ZTFaxModel::StatusSubmitting)
        m_fax->setStatus(ZTFaxModel::StatusSubmitting);
    ZTFaxSession::postWithFax(kZTFaxStatusChangedNotificaion, m_fax);
    const QByteArray chunk = getFileSubData();
    if (chunk.isEmpty()) {
        // The server asked for more than was announced.
        performFailureBlock(ZTSessionStatus::CommandFailed);
        close();
        return;
    }
    writeData(chunk, kUploadTag);
    readDataWithTag(kUploadTag);
}

QByteArray ZTSendFaxSession::getFileSubData()
{
    if (m_sentDataLength >= m_faxData.size())
        return {};
    const qint64 length = std::min<qint64>(kChunkSize, m_faxData.size() - m_sentDataLength);
    const QByteArray chunk = m_faxData.mid(m_sentDataLength, length);
    m_sentDataLength += length;
    m_fax->setFileLength(m_sentDataLength - m_headerData.size());
    return chunk;
}

void ZTSendFaxSession::sendFaxFileCompletedWithString(const QString &answer)
{
    const ZTFaxModelPtr fax = m_fax;
    if (ZTString::valueForKey(answer, QStringLiteral("FEEDBACK")) == QLatin1String("RECV_OK")) {
        fax->setStatus(ZTFaxModel::StatusWaiting);
        fax->setTaskID(ZTString::valueForKey(answer, QStringLiteral("TASKID")).trimmed().toLongLong());
        fax->updateWithColumns({QStringLiteral("taskID"), QStringLiteral("status")});
        ZTFaxSession::postWithFax(kZTFaxStatusChangedNotificaion, fax);
        performSuccessBlock();
    } else {
        // The failure block marks the fax failed.
        performFailureBlockWithError(ZTString::valueForKey(answer, QStringLiteral("ERROR")));
    }
    close();
}
