#pragma once

#include "Network/Fax/ZTFaxItemQuerySession.h"

#include <QList>
#include <functional>
#include <memory>

class ZTDeviceModel;
class ZTFaxModel;

// Lists the faxes waiting in a server's send queue ("all in queue"): one
// unsaved outbox ZTFaxModel per item, in the server's order.
class ZTDeviceFaxQueueSession : public ZTFaxItemQuerySession
{
    Q_OBJECT

public:
    using FaxList = QList<std::shared_ptr<ZTFaxModel>>;
    using QueueSuccessBlock = std::function<void(const FaxList &faxes)>;

    // The session, logging in; null (and failure 18 at once) for no server,
    // a server without ID or no success callback.
    static ZTDeviceFaxQueueSession *queryWithDevice(const std::shared_ptr<ZTDeviceModel> &device,
                                                    QueueSuccessBlock success, FailureBlock failure);

protected:
    void loginDeviceSuccessWithStatus(int status) override;
    void didReceiveStatusReply(const QString &reply) override;
    void didReceiveItemData(const QByteArray &data) override;

private:
    void finish(const FaxList &faxes);

    QueueSuccessBlock m_success;
    QByteArray m_dataBuffer;
    qint64 m_amount = 0;
};
