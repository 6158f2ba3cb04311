#pragma once

#include "Network/Session/ZTDeviceLoginSession.h"

// Moves the server's advanced-parameter file ("$STG_DIR$SvrAdvParam.cfg",
// UTF-16LE sections of key=value lines) over the command port, in blocks of
// 1200 bytes paced by the client (download) or by the server (upload).
class ZTDeviceAdvParamSession : public ZTDeviceLoginSession
{
    Q_OBJECT

public:
    using DownloadBlock = std::function<void(const QByteArray &data)>;

    static inline const QString kFilePath = QStringLiteral("$STG_DIR$SvrAdvParam.cfg");
    static constexpr long kDownloadLengthTag = 7016;
    static constexpr long kDownloadDataTag = 7017;
    static constexpr long kUploadLengthTag = 7018;
    static constexpr long kUploadDataTag = 7019;

    static ZTDeviceAdvParamSession *downloadWithDevice(const ZTDeviceEndpoint &device, DownloadBlock success, FailureBlock failure);
    // The server asks for each block; once the whole file is out, any answer
    // other than such a request ends the upload as a success (FEEDBACK OK
    // included), unless it carries a FEEDBACK other than OK or an ERROR. A
    // refusal, an ERROR, or an answer other than a block request before the
    // last block fails with 18.
    static ZTDeviceAdvParamSession *uploadToDevcie(const ZTDeviceEndpoint &device, const QByteArray &data, SuccessBlock success,
                                                   FailureBlock failure);

    bool isDownload() const { return m_isDownload; }

protected:
    void loginDeviceSuccessWithStatus(int status) override;
    void socketDidReadData(const QByteArray &data, long tag) override;

private:
    void getDownloadDataLengthWithData(const QByteArray &data);
    void downloadedSubData(const QByteArray &data);
    void uploadedDataLengthWithFeedbackData(const QByteArray &data);
    void uploadDataWithFeedbackData(const QByteArray &data);
    void sendReturn(long tag);
    void uploadFileData();
    void performDownloadSuccess();
    void fail(const QString &message);
    // FEEDBACK present and not OK, or an ERROR text.
    static bool isRefusal(const QString &answer);

    bool m_isDownload = true;
    DownloadBlock m_downloadBlock;
    QByteArray m_downloadData;
    qint64 m_downloadedDataLength = 0;
    QByteArray m_uploadData;
    qint64 m_uploadedDataLength = 0;
};
