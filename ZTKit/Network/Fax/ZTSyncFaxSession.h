#pragma once

#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Imaging/ZTImagingOperation.h"
#include "Network/Session/ZTDeviceLoginSession.h"

#include <functional>

// Fetches the faxes one server received since the last synchronisation, one
// at a time: GET_NEW_FAX with the highest task ID stored so far, the fax's
// 1024-byte item to complete it, then the stored row and the server's
// inboxFaxMaxTaskID advanced, so a session that fails half way resumes from
// the last stored fax. When received faxes are exported automatically, a new
// fax's file is downloaded and exported before the next fax is asked for.
// It repeats while the server reports more faxes, then succeeds.
//
// What a server reply names is checked before it chooses a path: a server ID
// other than the session's own (ignoring case) is replaced by the session's,
// a file ID that is not hexadecimal by the one in the fax's item.
// What automatic export of received faxes asks of the synchronisation.
struct ZTReceivedFaxExport
{
    enum FileType : int { TIFF = 0, PDF = 1 };
    bool exportReceivedFax = false;
    int fileType = TIFF;
    // The full target path for the fax; null when it cannot be exported.
    std::function<QString(const ZTFaxModelPtr &fax)> exportPathForFax;

    // The logged-in account's automatic export settings.
    static ZTReceivedFaxExport current();
};

class ZTSyncFaxSession : public ZTDeviceLoginSession
{
    Q_OBJECT

public:
    using ConnectedBlock = std::function<void()>;
    // After each stored fax: the first count the server reported, how many
    // remain, and the fax.
    using FaxProgressBlock = std::function<void(qint64 estimatedTotal, qint64 remaining, const ZTFaxModelPtr &fax)>;

    static constexpr long kNewFaxTag = 2000;
    static constexpr long kFaxStatusTag = 5000;
    static constexpr long kFaxItemTag = 5001;
    // The date every GET_NEW_FAX carries.
    static inline const QString kSinceDateTime = QStringLiteral("2003-01-01 00:00:00");

    // Null, with failure 18 at once, for no device or one without ID.
    static ZTSyncFaxSession *synchronizeDevice(const ZTDeviceModelPtr &device, ConnectedBlock connected,
                                               FaxProgressBlock progress, SuccessBlock success, FailureBlock failure);
    static ZTSyncFaxSession *synchronizeDevice(const ZTDeviceModelPtr &device, FaxProgressBlock progress,
                                               SuccessBlock success, FailureBlock failure);

    qint64 estimatedTotalCount() const { return m_estimatedTotalCount; }
    qint64 remainingCount() const { return m_remainingCount; }
    ZTFaxModelPtr inboxFax() const { return m_inboxFax; }
    // Taken from the account when the session is made.
    const ZTReceivedFaxExport &config() const { return m_config; }
    void setConfig(const ZTReceivedFaxExport &config) { m_config = config; }

protected:
    void loginDeviceSuccessWithStatus(int status) override;
    void socketDidReadData(const QByteArray &data, long tag) override;
    void deviceDidDisconnectWithReason(int status) override;

private:
    void dropInterruptedDownload();
    void synchronousFax();
    void receivedFaxInfoData(const QByteArray &data);
    ZTFaxModelPtr inboxFaxWithString(const QString &reply) const;
    void downloadFaxItem();
    void getSendFaxStatusWithData(const QByteArray &data);
    void getSendFaxItemData(const QByteArray &data);
    void applyFaxItem(const QByteArray &item);
    void saveFax();
    void synchronousFaxIfNeeded();
    void downloadFaxFile();
    void getFileLengthWithData(const QByteArray &data);
    void receivedFileData(const QByteArray &data);
    void exportFaxFile();
    void sendReturnWithTag(long tag);
    // The fax goes on without its file; the next one is asked for.
    void skipFaxFile();

    ZTDeviceModelPtr m_deviceRecord;
    qint64 m_estimatedTotalCount = 0;
    qint64 m_remainingCount = 0;
    ZTFaxModelPtr m_inboxFax;
    QByteArray m_faxItemDataBuffer;
    FaxProgressBlock m_progress;
    ConnectedBlock m_connected;
    ZTReceivedFaxExport m_config;
    ZTImagingOperationPtr m_export;
};
