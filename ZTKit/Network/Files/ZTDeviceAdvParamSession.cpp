/*
 * Downloads or uploads the server's advanced-parameter file over a logged-in command connection.
 * Both entry points fill a session registered under the device ID and then log in.
 * loginDeviceSuccessWithStatus sends the opening request, and socketDidReadData routes each reply
 * by tag to the step expecting it. A download reads the file length, then sends a return for each
 * block until that length is reached. An upload announces its length and waits for OK, then sends
 * a block each time the server asks. Finishing either way closes the session.
 */
#include "Network/Files/ZTDeviceAdvParamSession.h"

#include "Expand/Data/ZTData.h"
#include "Expand/Text/ZTString.h"
#include "Network/Files/ZTFileTransfer.h"

ZTDeviceAdvParamSession *ZTDeviceAdvParamSession::downloadWithDevice(const ZTDeviceEndpoint &device, DownloadBlock success,
                                                                     FailureBlock failure)
{
    // The transfer itself starts only after login.
    auto *session = sessionWithDeviceID<ZTDeviceAdvParamSession>(device.deviceID);
    session->m_isDownload = true;
    session->m_downloadBlock = std::move(success);
    session->setFailureBlock(std::move(failure));
    session->loginDevice(device, kCommandPort);
    return session;
}

ZTDeviceAdvParamSession *ZTDeviceAdvParamSession::uploadToDevcie(const ZTDeviceEndpoint &device, const QByteArray &data,
                                                                 SuccessBlock success, FailureBlock failure)
{
    auto *session = sessionWithDeviceID<ZTDeviceAdvParamSession>(device.deviceID);
    session->m_isDownload = false;
    // Held until the upload ends; its size is sent as FILELEN.
    session->m_uploadData = data;
    session->setSuccessBlock(std::move(success));
    session->setFailureBlock(std::move(failure));
    session->loginDevice(device, kCommandPort);
    return session;
}

void ZTDeviceAdvParamSession::loginDeviceSuccessWithStatus(int)
{
    // A new login after a lost connection starts the transfer afresh.
    m_downloadData.clear();
    m_downloadedDataLength = 0;
    m_uploadedDataLength = 0;
    // The opening request carries the path and block size; its reply is read under the matching
    // length tag.
    if (m_isDownload) {
        writeString(QStringLiteral("<ACTION>DOWN_FILE</ACTION><FILE>%1</FILE><BUFSIZE>%2</BUFSIZE>")
                        .arg(kFilePath)
                        .arg(ZTFileTransfer::kBlockSize),
                    kDownloadLengthTag);
        readDataWithTag(kDownloadLengthTag);
    } else {
        writeString(QStringLiteral("<ACTION>UP_FILE</ACTION><FILE>%1</FILE><BUFSIZE>%2</BUFSIZE><FILELEN>%3</FILELEN>")
                        .arg(kFilePath)
                        .arg(ZTFileTransfer::kBlockSize)
                        .arg(m_uploadData.size()),
                    kUploadLengthTag);
        readDataWithTag(kUploadLengthTag);
    }
}

void ZTDeviceAdvParamSession::socketDidReadData(const QByteArray &data, long tag)
{
    // The base class sees every reply first; tags not listed here get nothing more.
    ZTDeviceLoginSession::socketDidReadData(data, tag);
    switch (tag) {
    case kDownloadLengthTag:
        getDownloadDataLengthWithData(data);
        break;
    case kDownloadDataTag:
        downloadedSubData(data);
        break;
    case kUploadLengthTag:
        uploadedDataLengthWithFeedbackData(data);
        break;
    case kUploadDataTag:
        uploadDataWithFeedbackData(data);
        break;
    default:
        break;
    }
}

void ZTDeviceAdvParamSession::getDownloadDataLengthWithData(const QByteArray &data)
{
    // An empty result from checkStringData ends this step without sending anything further.
    const QByteArray reply = checkStringData(data, kDownloadLengthTag);
    if (reply.isEmpty())
        return;
    const std::optional<qint64> length = ZTFileTransfer::acceptedFileLength(ZTData::utf16LittleEndianString(reply));
    // A missing or zero length fails with an empty message.
    if (!length || *length <= 0) {
        fail(QString());
        return;
    }
    m_downloadedDataLength = *length;
    // This return asks for the first block.
    sendReturn(kDownloadDataTag);
}

void ZTDeviceAdvParamSession::downloadedSubData(const QByteArray &data)
{
    m_downloadData.append(data);
    // Blocks are summed until the announced length is reached. A 3000-byte file in 1200-byte
    // blocks gets returns after 1200 and 2400 bytes, then succeeds at 3000.
    if (m_downloadData.size() >= m_downloadedDataLength)
        performDownloadSuccess();
    else
        sendReturn(kDownloadDataTag);
}

void ZTDeviceAdvParamSession::uploadedDataLengthWithFeedbackData(const QByteArray &data)
{
    const QByteArray reply = checkStringData(data, kUploadLengthTag);
    if (reply.isEmpty())
        return;
    const QString answer = ZTData::utf16LittleEndianString(reply);
    // No block goes out until the server accepts the length with FEEDBACK OK.
    if (ZTString::valueForKey(answer, QStringLiteral("FEEDBACK")) != QLatin1String("OK")) {
        fail(ZTFileTransfer::errorText(answer));
        return;
    }
    // START makes the server ask for the first block.
    writeString(QStringLiteral("<ACTION>UP_FILE</ACTION><UPLOAD>START</UPLOAD>"), kUploadDataTag);
    readDataWithTag(kUploadDataTag);
}

void ZTDeviceAdvParamSession::uploadDataWithFeedbackData(const QByteArray &data)
{
    // A block request is looked for in the raw reply before the checked string.
    if (ZTFileTransfer::isBlockRequest(data)) {
        uploadFileData();
        return;
    }
    const QByteArray reply = checkStringData(data, kUploadDataTag);
    if (reply.isEmpty())
        return;
    if (ZTFileTransfer::isBlockRequest(reply)) {
        uploadFileData();
        return;
    }
    // Anything but a request for more ends the upload. Once the whole file
    // is out, that is the server taking it (servers answer the last block
    // with FEEDBACK OK, or with nothing in particular), unless the answer
    // says it failed. Before that, the file on the server is cut short.
    const QString answer = ZTData::utf16LittleEndianString(reply);
    if (m_uploadedDataLength >= m_uploadData.size() && !isRefusal(answer)) {
        performSuccessBlock();
        close();
        return;
    }
    fail(ZTFileTransfer::errorText(answer));
}

bool ZTDeviceAdvParamSession::isRefusal(const QString &answer)
{
    const QString feedback = ZTString::valueForKey(answer, QStringLiteral("FEEDBACK"));
    // FEEDBACK OK without ERROR is not a refusal, and neither is an answer with neither key. Any
    // other FEEDBACK value, or a non-empty ERROR, is a refusal.
    return (!feedback.isNull() && feedback != QLatin1String("OK"))
           || !ZTString::valueForKey(answer, QStringLiteral("ERROR")).isEmpty();
}

void ZTDeviceAdvParamSession::sendReturn(long tag)
{
    writeData(ZTFileTransfer::returnMessage(), tag);
    readDataWithTag(tag);
}

void ZTDeviceAdvParamSession::uploadFileData()
{
    // 2500 bytes go out as 1200, 1200 and 100 bytes. The next request finds nothing left and
    // succeeds.
    const qint64 remaining = m_uploadData.size() - m_uploadedDataLength;
    if (remaining <= 0) {
        performSuccessBlock();
        close();
        return;
    }
    const qint64 size = std::min<qint64>(remaining, ZTFileTransfer::kBlockSize);
    const QByteArray block = m_uploadData.mid(m_uploadedDataLength, size);
    // Counted before writing, so once the last block is out, uploadDataWithFeedbackData sees the
    // whole file as sent.
    m_uploadedDataLength += size;
    writeData(block, kUploadDataTag);
    readDataWithTag(kUploadDataTag);
}

void ZTDeviceAdvParamSession::performDownloadSuccess()
{
    // Taken with exchange so the callback runs at most once. The failure callback is dropped
    // before it.
    const DownloadBlock success = std::exchange(m_downloadBlock, nullptr);
    setFailureBlock(nullptr);
    if (success)
        success(m_downloadData);
    close();
}

void ZTDeviceAdvParamSession::fail(const QString &message)
{
    // Without the download callback, a later reply cannot report success after this failure.
    m_downloadBlock = nullptr;
    performFailureBlockWithError(message);
    close();
}
