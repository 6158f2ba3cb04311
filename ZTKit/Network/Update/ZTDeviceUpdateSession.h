#pragma once

#include "Network/Session/ZTDeviceLoginSession.h"

#include <QFile>
#include <optional>

// Installs firmware on a server, or restarts it. The upload unpacks the
// package's image, logs in on the firmware port and sends the image's
// operating-system part, then its software part, in blocks of at most 1200
// bytes, each scrambled by scrambledBlock, one block per request of the
// server. A lost connection during the upload fails; it never starts over.
class ZTDeviceUpdateSession : public ZTDeviceLoginSession
{
    Q_OBJECT

public:
    enum Type : quint64 { FirmwareUpload = 0, Restart = 2 };
    enum SendState : quint64 { NotStarted = 0, SendingOS = 1, SendingSW = 2 };

    static constexpr long kUploadTag = 7022;
    static constexpr long kRebootTag = 7023;
    static constexpr int kHeaderSize = 4;

    // Nothing, after failure 18, when the package is missing, holds no usable
    // image or the image cannot be opened; a package whose software part is
    // empty is refused the same way, with a message that says so, before
    // any connection. A server that is already being sent an image (by
    // whichever page or window) refuses a second one the same way.
    static ZTDeviceUpdateSession *uploadUpgradeFile(const QString &packagePath, const ZTDeviceEndpoint &device,
                                                    ProgressBlock progress, SuccessBlock success, FailureBlock failure);
    // The same for an image already unpacked (ZTFirmwarePackage::unpackImage,
    // which a caller runs on a worker: an image may be 512 MB). The image is
    // a temporary file up to 512 MB the call takes over: it is removed once
    // the upload ends, sent, failed or cancelled, and at once when refused.
    static ZTDeviceUpdateSession *uploadUnpackedImage(const QString &imagePath, const ZTDeviceEndpoint &device,
                                                      ProgressBlock progress, SuccessBlock success,
                                                      FailureBlock failure);
    // An image upload to that server is under way.
    static bool hasUploadRunning(const QString &deviceID);
    static ZTDeviceUpdateSession *rebootDevice(const ZTDeviceEndpoint &device, SuccessBlock success, FailureBlock failure);

    // The two parts of an unpacked image: a 4-byte little-endian length of the
    // operating-system part, that part, then the software part.
    struct ImageParts
    {
        quint64 systemLength = 0;
        quint64 softwareLength = 0;
    };
    // Nothing for an image without header or whose system part is longer than the image.
    static std::optional<ImageParts> imagePartsOfFile(const QString &imagePath);

    // Each full group of 4 bytes reversed and complemented; a final group of
    // 1 to 3 bytes unchanged.
    static QByteArray scrambledBlock(const QByteArray &block);

    quint64 type() const { return m_type; }
    quint64 sendState() const { return m_sendState; }

    ~ZTDeviceUpdateSession() override;
    void close() override;

protected:
    void loginDeviceSuccessWithStatus(int status) override;
    void socketDidReadData(const QByteArray &data, long tag) override;
    void socketDidDisconnectWithReason(int status) override;

private:
    void startUpload();
    void uploadFileData(const QByteArray &data);
    void sendNextBlock();
    void announcePart(const QString &action, quint64 length);
    void sendRebootDeviceCommand();
    void rebootDeviceFeedback(const QByteArray &data);
    void fail(const QString &message);
    void removeImage();

    quint64 m_type = FirmwareUpload;
    QString m_strImgFilePath;
    QFile m_hImgFile;
    quint64 m_sendState = NotStarted;
    quint64 m_dwTotalFileLen = 0;
    quint64 m_dwNkFileLen = 0;
    quint64 m_dwCabFileLen = 0;
    quint64 m_dwSendedLen = 0;
};
