/*
 * Uploads a firmware image to a server, or restarts the server, on top of a device login session.
 * uploadUpgradeFile unpacks a package and hands the image to uploadUnpackedImage, which checks the
 * header, refuses a second upload to the same server, opens the file and logs in.
 * loginDeviceSuccessWithStatus then picks startUpload or sendRebootDeviceCommand by m_type. During
 * an upload each request of the server sends one block through sendNextBlock, and a RECV_OK either
 * opens the software part or ends the upload. m_dwSendedLen counts bytes across both parts, and
 * close deletes the image and zeroes every counter.
 */
#include "Network/Update/ZTDeviceUpdateSession.h"

#include "Expand/Data/ZTData.h"
#include "Expand/File/ZTFileHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Text/ZTString.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Files/ZTFileTransfer.h"
#include "Network/Update/ZTFirmwarePackage.h"

#include <QtEndian>

#include <algorithm>

ZTDeviceUpdateSession *ZTDeviceUpdateSession::uploadUpgradeFile(const QString &packagePath, const ZTDeviceEndpoint &device,
                                                                ProgressBlock progress, SuccessBlock success,
                                                                FailureBlock failure)
{
    // Unpacking runs on the calling thread, and a null path from unpackImage falls into the
    // empty-path check below.
    const QString imagePath = ZTFirmwarePackage::unpackImage(packagePath, ZTFileHelper::tempFilesDirectoryPath());
    return uploadUnpackedImage(imagePath, device, std::move(progress), std::move(success), std::move(failure));
}

ZTDeviceUpdateSession *ZTDeviceUpdateSession::uploadUnpackedImage(const QString &imagePath,
                                                                  const ZTDeviceEndpoint &device,
                                                                  ProgressBlock progress, SuccessBlock success,
                                                                  FailureBlock failure)
{
    // Nothing exists to remove yet, so failure is reported without touching a file.
    if (imagePath.isEmpty()) {
        performFailureBlock(failure, ZTSessionStatus::CommandFailed);
        return nullptr;
    }
    // From here on the call owns the image, so every refusal deletes it.
    const auto refuse = [&imagePath] { QFile::remove(imagePath); };
    // A server takes the operating-system part, then waits for the software
    // part: a package without one would leave it waiting and the user with a
    // time-out. Such a package is refused before anything is sent.
    const std::optional<ImageParts> parts = imagePartsOfFile(imagePath);
    if (!parts) {
        refuse();
        performFailureBlock(failure, ZTSessionStatus::CommandFailed);
        return nullptr;
    }
    // For example, a header giving 1000 for a 1004-byte file leaves 1000 system bytes and 0
    // software bytes.
    if (parts->softwareLength == 0) {
        refuse();
        if (failure)
            failure(ZTSessionStatus::CommandFailed, ZTLocalizedString(QStringLiteral("tips_firmware_without_software")));
        return nullptr;
    }
    // One upload at a time per server: a second one would interleave its
    // blocks with the first one's, or cut it off between its two parts.
    if (hasUploadRunning(device.deviceID)) {
        refuse();
        if (failure)
            failure(ZTSessionStatus::CommandFailed, ZTLocalizedString(QStringLiteral("tips_firmware_upload_running")));
        return nullptr;
    }
    auto *session = sessionWithDeviceID<ZTDeviceUpdateSession>(device.deviceID);
    session->m_strImgFilePath = imagePath;
    session->m_hImgFile.setFileName(imagePath);
    // m_strImgFilePath is already set, so close deletes the image through removeImage.
    if (!session->m_hImgFile.open(QIODevice::ReadOnly)) {
        session->close();
        performFailureBlock(failure, ZTSessionStatus::CommandFailed);
        return nullptr;
    }
    session->m_type = FirmwareUpload;
    session->setProgressBlock(std::move(progress));
    session->setSuccessBlock(std::move(success));
    session->setFailureBlock(std::move(failure));
    // The outcome of the login arrives in loginDeviceSuccessWithStatus.
    session->loginDevice(device, kFirmwareUploadPort);
    return session;
}

bool ZTDeviceUpdateSession::hasUploadRunning(const QString &deviceID)
{
    const QList<ZTDeviceSession *> sessions = ZTSessionRegistry::current()->sessionsWithDeviceID(deviceID);
    return std::any_of(sessions.begin(), sessions.end(), [](ZTDeviceSession *session) {
        const auto *upload = qobject_cast<const ZTDeviceUpdateSession *>(session);
        // Restart sessions never count, and close clears the path, so a finished, failed or
        // cancelled upload stops blocking new ones.
        return upload && upload->type() == FirmwareUpload && !upload->m_strImgFilePath.isEmpty() && !upload->isClosing();
    });
}

ZTDeviceUpdateSession *ZTDeviceUpdateSession::rebootDevice(const ZTDeviceEndpoint &device, SuccessBlock success,
                                                           FailureBlock failure)
{
    auto *session = sessionWithDeviceID<ZTDeviceUpdateSession>(device.deviceID);
    // No image is involved, and the command port is used instead of the firmware port.
    session->m_type = Restart;
    session->setSuccessBlock(std::move(success));
    session->setFailureBlock(std::move(failure));
    session->loginDevice(device, kCommandPort);
    return session;
}

// Reads only the 4-byte header. For example, a 1004-byte file whose header says 600 gives 600
// system bytes and 400 software bytes. A header saying 1001 gives nothing, and so does a file of 4
// bytes or fewer.
std::optional<ZTDeviceUpdateSession::ImageParts> ZTDeviceUpdateSession::imagePartsOfFile(const QString &imagePath)
{
    QFile image(imagePath);
    if (!image.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 fileSize = image.size();
    const QByteArray header = image.read(kHeaderSize);
    if (fileSize <= kHeaderSize || header.size() != kHeaderSize)
        return std::nullopt;
    const quint64 total = quint64(fileSize - kHeaderSize);
    const quint64 osLength = qFromLittleEndian<quint32>(header.constData());
    if (osLength > total)
        return std::nullopt;
    return ImageParts{osLength, total - osLength};
}

QByteArray ZTDeviceUpdateSession::scrambledBlock(const QByteArray &block)
{
    QByteArray result = block;
    // For example, 1200 bytes give 1200 and 7 bytes give 4, so the last 3 bytes are copied
    // unchanged.
    const qsizetype fullGroups = block.size() / 4 * 4;
    for (qsizetype i = 0; i < fullGroups; i += 4) {
        // Bytes 01 02 03 04 become FB FC FD FE.
        for (int k = 0; k < 4; ++k)
            result[i + k] = char(~quint8(block.at(i + 3 - k)));
    }
    return result;
}

void ZTDeviceUpdateSession::loginDeviceSuccessWithStatus(int)
{
    if (m_type == FirmwareUpload)
        startUpload();
    else if (m_type == Restart)
        sendRebootDeviceCommand();
}

void ZTDeviceUpdateSession::socketDidReadData(const QByteArray &data, long tag)
{
    // The base class sees every read first, and only then does the tag pick the upload or reboot
    // handler.
    ZTDeviceLoginSession::socketDidReadData(data, tag);
    if (tag == kUploadTag)
        uploadFileData(data);
    else if (tag == kRebootTag)
        rebootDeviceFeedback(data);
}

void ZTDeviceUpdateSession::socketDidDisconnectWithReason(int status)
{
    // Part of the image may already be on the server: logging in again would
    // send it a second, unannounced copy. The upload fails instead.
    if (m_type == FirmwareUpload && m_sendState != NotStarted) {
        deviceDidDisconnectWithReason(status);
        return;
    }
    ZTDeviceLoginSession::socketDidDisconnectWithReason(status);
}

void ZTDeviceUpdateSession::startUpload()
{
    // Resetting here lets a repeated login start its counts from zero.
    m_sendState = NotStarted;
    m_dwSendedLen = 0;
    const qint64 fileSize = m_hImgFile.size();
    m_dwTotalFileLen = fileSize > kHeaderSize ? quint64(fileSize - kHeaderSize) : 0;
    // Always from the start of the image, whatever an earlier attempt read.
    QByteArray header;
    // After the header read the file position sits at the first system byte, and sendNextBlock
    // reads on sequentially from there.
    if (m_hImgFile.seek(0))
        header = m_hImgFile.read(kHeaderSize);
    if (m_dwTotalFileLen == 0 || header.size() != kHeaderSize) {
        fail(QString());
        return;
    }
    const quint64 osLength = qFromLittleEndian<quint32>(header.constData());
    if (osLength > m_dwTotalFileLen) {
        fail(QString());
        return;
    }
    m_dwNkFileLen = osLength;
    m_dwCabFileLen = m_dwTotalFileLen - osLength;
    // With an empty system part the upload goes straight to the software part, which starts right
    // after the header.
    if (m_dwNkFileLen != 0) {
        m_sendState = SendingOS;
        announcePart(QStringLiteral("UPDATE_OS"), m_dwNkFileLen);
    } else {
        m_sendState = SendingSW;
        announcePart(QStringLiteral("UPDATE_SW"), m_dwCabFileLen);
    }
}

void ZTDeviceUpdateSession::announcePart(const QString &action, quint64 length)
{
    writeString(QStringLiteral("<ACTION>%1</ACTION><FILELEN>%2</FILELEN><BUFSIZE>%3</BUFSIZE>")
                    .arg(action)
                    .arg(length)
                    .arg(ZTFileTransfer::kBlockSize),
                kUploadTag);
    // The server's reply comes back under kUploadTag to uploadFileData.
    readDataWithTag(kUploadTag);
}

void ZTDeviceUpdateSession::uploadFileData(const QByteArray &data)
{
    // "R" may come without its U+0000, which tag-text reassembly would wait for.
    if (data == ZTFileTransfer::returnMessage().left(2)) {
        // Progress is reported before the next block is sent, so it excludes the block about to go
        // out.
        performProgressBlock(qint64(m_dwSendedLen), qint64(m_dwTotalFileLen));
        sendNextBlock();
        return;
    }
    const QByteArray reply = checkStringData(data, kUploadTag);
    // An empty result ends the handling of this read without failing the upload.
    if (reply.isEmpty())
        return;
    const QString answer = ZTData::utf16LittleEndianString(reply);
    if (answer == QStringLiteral("R") + QChar(0)) {
        performProgressBlock(qint64(m_dwSendedLen), qint64(m_dwTotalFileLen));
        sendNextBlock();
        return;
    }
    // RECV_OK during the software part is success. During the system part it opens the software
    // part, but only once every system byte has been sent. Any other RECV_OK fails the upload.
    if (ZTString::valueForKey(answer, QStringLiteral("FEEDBACK")) == QLatin1String("RECV_OK")) {
        if (m_sendState == SendingSW) {
            performProgressBlock(qint64(m_dwTotalFileLen), qint64(m_dwTotalFileLen));
            performSuccessBlock();
            close();
        } else if (m_sendState == SendingOS && m_dwSendedLen == m_dwNkFileLen) {
            m_sendState = SendingSW;
            announcePart(QStringLiteral("UPDATE_SW"), m_dwCabFileLen);
        } else {
            fail(QString());
        }
        return;
    }
    // Any other answer fails with the ERROR value, which may be empty.
    fail(ZTString::valueForKey(answer, QStringLiteral("ERROR")));
}

void ZTDeviceUpdateSession::sendNextBlock()
{
    // With 600 system bytes of 1000, the system part stops at 600. The software part then runs
    // from 600 to 1000, because m_dwSendedLen is never reset between the parts.
    const quint64 end = m_sendState == SendingOS ? m_dwNkFileLen : m_dwTotalFileLen;
    if (m_dwSendedLen >= end) {
        // The part is complete: wait for the server's RECV_OK (or the read time-out).
        readDataWithTag(kUploadTag);
        return;
    }
    // If the block size is 1200 and 400 bytes remain, a 400-byte block is read.
    const qint64 size = qint64(std::min<quint64>(ZTFileTransfer::kBlockSize, end - m_dwSendedLen));
    const QByteArray block = m_hImgFile.read(size);
    // A short read fails the upload before the counter moves.
    if (block.size() != size) {
        fail(QString());
        return;
    }
    // The counter advances before the write, so the next progress report includes this block.
    m_dwSendedLen += quint64(size);
    writeData(scrambledBlock(block), kUploadTag);
    readDataWithTag(kUploadTag);
}

void ZTDeviceUpdateSession::sendRebootDeviceCommand()
{
    writeString(QStringLiteral("<ACTION>RESET_SYSTEM</ACTION><REASON>Manual reset system</REASON>"), kRebootTag);
    readDataWithTag(kRebootTag);
}

void ZTDeviceUpdateSession::rebootDeviceFeedback(const QByteArray &data)
{
    const QByteArray reply = checkStringData(data, kRebootTag);
    if (reply.isEmpty())
        return;
    const QString answer = ZTData::utf16LittleEndianString(reply);
    // Only FEEDBACK OK counts as success. Anything else fails with the ERROR value.
    if (ZTString::valueForKey(answer, QStringLiteral("FEEDBACK")) == QLatin1String("OK")) {
        performSuccessBlock();
        close();
        return;
    }
    fail(ZTString::valueForKey(answer, QStringLiteral("ERROR")));
}

void ZTDeviceUpdateSession::fail(const QString &message)
{
    // The callback runs before close, which deletes the image and resets the counters.
    performFailureBlockWithError(message);
    close();
}

ZTDeviceUpdateSession::~ZTDeviceUpdateSession()
{
    // The image is deleted even when close never ran.
    removeImage();
}

void ZTDeviceUpdateSession::removeImage()
{
    // The handle is closed first so that systems which lock open files allow the removal.
    m_hImgFile.close();
    if (!m_strImgFilePath.isEmpty())
        QFile::remove(m_strImgFilePath);
    m_strImgFilePath.clear();
}

void ZTDeviceUpdateSession::close()
{
    if (isClosing())
        return;
    // The image was made for this one upload.
    removeImage();
    m_sendState = NotStarted;
    // Returning to NotStarted hands any later disconnect back to the base class.
    m_dwTotalFileLen = m_dwNkFileLen = m_dwCabFileLen = m_dwSendedLen = 0;
    ZTDeviceLoginSession::close();
}
