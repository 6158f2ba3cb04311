/*
 * Downloads one fax's file. downloadFileWithFax checks the fax and logs in, and each login sends
 * DOWN_FILE under the length tag. The length reply sets up the fax's buffer through
 * ZTFaxFileDownload::begin. Every block read under the data tag is then appended until appendBlock
 * reports the whole length; at that point the fax saves its file asynchronously and the session
 * reports and closes. The partial data lives on the fax model itself, so cancel, disconnect,
 * failure and a new login each clear it with dropPartialData.
 */
#include "Network/Fax/ZTDownloadFileSession.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Fax/ZTFaxNotifications.h"
#include "Network/Fax/ZTFaxFileDownload.h"
#include "Network/Files/ZTFileTransfer.h"

#include <QPointer>

ZTDownloadFileSession *ZTDownloadFileSession::downloadFileWithFax(const ZTFaxModelPtr &fax, SuccessBlock success,
                                                                  FailureBlock failure)
{
    const ZTDeviceModelPtr device = fax ? fax->device() : nullptr;
    if (!device || fax->fileStatus() == ZTFaxModel::FileStatusDownloaded || fax->filePathInTheDevice().isEmpty()) {
        performFailureBlock(failure, ZTSessionStatus::CommandFailed);
        return nullptr;
    }
    auto *session = sessionWithDeviceID<ZTDownloadFileSession>(device->hexID());
    session->m_fax = fax;
    session->setSuccessBlock(std::move(success));
    session->setFailureBlock(std::move(failure));
    session->loginDevice(device, kCommandPort);
    return session;
}

void ZTDownloadFileSession::cancel()
{
    // A closing session has already reported, so its fax is left as it is. Otherwise the
    // half-filled buffer is dropped and the status goes back to none.
    if (m_fax && !isClosing()) {
        dropPartialData();
        m_fax->setFileStatus(ZTFaxModel::FileStatusNone);
    }
    ZTDeviceLoginSession::cancel();
}

void ZTDownloadFileSession::loginDeviceSuccessWithStatus(int)
{
    downloadFaxFile();
}

void ZTDownloadFileSession::socketDidReadData(const QByteArray &data, long tag)
{
    // The base class sees every read first; only the two download tags are handled here.
    ZTDeviceLoginSession::socketDidReadData(data, tag);
    if (tag == ZTFaxFileDownload::kFileLengthTag)
        getFileLengthWithData(data);
    else if (tag == ZTFaxFileDownload::kFileDataTag)
        getFileSubData(data);
}

void ZTDownloadFileSession::deviceDidDisconnectWithReason(int status)
{
    // No way to the server is left: the download failed and may be tried again.
    if (m_fax && !isClosing()) {
        dropPartialData();
        m_fax->setFileStatus(ZTFaxModel::FileStatusDownloadFailed);
    }
    ZTDeviceLoginSession::deviceDidDisconnectWithReason(status);
}

void ZTDownloadFileSession::downloadFaxFile()
{
    // After a new login the file is asked for again from its start.
    dropPartialData();
    writeString(ZTFaxFileDownload::downFileCommand(m_fax->filePathInTheDevice()), ZTFaxFileDownload::kFileLengthTag);
    readDataWithTag(ZTFaxFileDownload::kFileLengthTag);
}

void ZTDownloadFileSession::getFileLengthWithData(const QByteArray &data)
{
    // An empty result leaves the exchange waiting for more of the reply.
    const QByteArray reply = checkStringData(data, ZTFaxFileDownload::kFileLengthTag);
    if (reply.isEmpty())
        return;
    const std::optional<qint64> length = ZTFaxFileDownload::announcedLength(reply);
    // A length the server did not accept, or one of zero or less, ends the download as failed.
    if (!length) {
        downloadFailed();
        return;
    }
    ZTFaxFileDownload::begin(*m_fax, *length);
    sendReturn();
}

void ZTDownloadFileSession::getFileSubData(const QByteArray &data)
{
    switch (ZTFaxFileDownload::appendBlock(*m_fax, data)) {
    case ZTFaxFileDownload::BlockResult::NeedMore:
        // The next block is asked for before the notification is posted. Example: a 3000-byte file
        // arrives as 1200, 1200 and 600 bytes, giving NeedMore twice and then Complete.
        sendReturn();
        ZTObject::postNotificationName(kZTFaxDownloadFileNotification, QVariant::fromValue(m_fax));
        break;
    case ZTFaxFileDownload::BlockResult::TooLong:
        downloadFailed();
        break;
    case ZTFaxFileDownload::BlockResult::Complete: {
        // saveFile reports later. The guarded pointer makes the callback do nothing if the session
        // is gone or has started closing, for instance after cancel, in the meantime.
        QPointer<ZTDownloadFileSession> self(this);
        m_fax->saveFile([self](bool saved) {
            if (!self || self->isClosing())
                return;
            if (saved)
                self->performSuccessBlock();
            else
                self->performFailureBlock(ZTSessionStatus::CommandFailed);
            self->close();
        });
        break;
    }
    }
}

void ZTDownloadFileSession::sendReturn()
{
    writeData(ZTFileTransfer::returnMessage(), ZTFaxFileDownload::kFileDataTag);
    readDataWithTag(ZTFaxFileDownload::kFileDataTag);
}

void ZTDownloadFileSession::downloadFailed()
{
    dropPartialData();
    // A failed status lets the download be asked for again.
    m_fax->setFileStatus(ZTFaxModel::FileStatusDownloadFailed);
    performFailureBlock(ZTSessionStatus::CommandFailed);
    close();
}

void ZTDownloadFileSession::dropPartialData()
{
    // Clearing both the buffer and the length keeps a later appendBlock from counting old bytes.
    m_fax->setDataBuffer(QByteArray());
    m_fax->setFileLength(0);
}
