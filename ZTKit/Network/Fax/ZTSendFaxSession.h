#pragma once

#include "Network/Session/ZTDeviceLoginSession.h"

#include <QByteArray>
#include <memory>

class ZTFaxModel;

// Hands one outbox fax to its server for sending, on the upload port: SENDFAX
// announces the length, then the 1024-byte fax item followed by the TIFF go
// out in 1200-byte chunks, one per "R" continuation from the server. The
// server answers the last chunk with RECV_OK and the task ID it will send the
// fax under. The fax's status follows in memory (3 announced, 4 uploading)
// and is saved at the end: 5 accepted with its task ID, or 1 on any failure
// (a refusal, a time-out, a connection lost with no way left, a fax that
// cannot be uploaded), which also moves it to the finished outbox section;
// every change is posted with the fax. A lost connection logs in again by
// the next way and starts the upload over.
class ZTSendFaxSession : public ZTDeviceLoginSession
{
    Q_OBJECT

public:
    static constexpr long kUploadTag = 4000;
    static constexpr int kChunkSize = 1200;

    // The running session, or null (failure 18 at once, the fax marked
    // failed) when the fax's server is not an active server, its item cannot
    // be written (fax number empty or too long) or it has no file data.
    static ZTSendFaxSession *sendFax(const std::shared_ptr<ZTFaxModel> &fax, SuccessBlock success,
                                     FailureBlock failure);

    std::shared_ptr<ZTFaxModel> fax() const { return m_fax; }
    qint64 sentDataLength() const { return m_sentDataLength; }

    // Marks the fax not submitted (in memory) and ends the upload without a callback.
    void cancel() override;

protected:
    void loginDeviceSuccessWithStatus(int status) override;
    void socketDidReadData(const QByteArray &data, long tag) override;

private:
    void sendfax();
    void sendFaxFileWithData(const QByteArray &data);
    void sendFaxFileSubData();
    QByteArray getFileSubData();
    void sendFaxFileCompletedWithString(const QString &answer);

    std::shared_ptr<ZTFaxModel> m_fax;
    QByteArray m_headerData;
    QByteArray m_faxData;
    qint64 m_sentDataLength = 0;
};
