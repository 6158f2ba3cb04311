#pragma once

#include "Model/Fax/ZTFaxModel.h"
#include "Network/Session/ZTDeviceLoginSession.h"

// Fetches the G3 TIFF of one received fax from its server (DOWN_FILE on the
// command port, 1200-byte blocks asked for one by one) and stores it as the
// fax's encrypted local file. The fax's fileStatus follows: 1 while blocks
// arrive, 3 once the file is stored, 2 when the download failed (the server
// refused, the length was wrong, the file could not be stored or no way to
// the server was left), so the download can be asked for again; a cancelled
// download goes back to 0. Lists follow the blocks through
// kZTFaxDownloadFileNotification (one per block, one more once stored).
class ZTDownloadFileSession : public ZTDeviceLoginSession
{
    Q_OBJECT

public:
    // Null, with failure 18 at once, when the fax's server is not among the
    // account's active servers, the fax has no path on the server or its
    // file is already here.
    static ZTDownloadFileSession *downloadFileWithFax(const ZTFaxModelPtr &fax, SuccessBlock success, FailureBlock failure);

    ZTFaxModelPtr fax() const { return m_fax; }
    // Stops the download: fileStatus 0, no callback.
    void cancel() override;

protected:
    void loginDeviceSuccessWithStatus(int status) override;
    void socketDidReadData(const QByteArray &data, long tag) override;
    void deviceDidDisconnectWithReason(int status) override;

private:
    void downloadFaxFile();
    void getFileLengthWithData(const QByteArray &data);
    void getFileSubData(const QByteArray &data);
    void sendReturn();
    void downloadFailed();
    void dropPartialData();

    ZTFaxModelPtr m_fax;
};
