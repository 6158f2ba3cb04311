#pragma once

#include "Network/Fax/ZTFaxStatusPollSession.h"

#include <functional>

// Polls one fax's item on its own connection and applies it quietly (no
// notifications, no export). The completion gets (true, null) when the item
// was applied or the server had nothing to say, else (false, the status's
// message). The session closes after its completion.
class ZTGetSendFaxStatusSession : public ZTFaxStatusPollSession
{
    Q_OBJECT

public:
    using CompletionBlock = std::function<void(bool success, const QString &message)>;

    // Null, with completion(false, message of 18) at once, for no fax, a fax
    // without server, a server that is not active or not connected.
    static ZTGetSendFaxStatusSession *updateFax(const std::shared_ptr<ZTFaxModel> &fax, CompletionBlock completion);

protected:
    void loginDeviceSuccessWithStatus(int status) override;

    void didReceiveItems(const QList<QByteArray> &items) override;
    void didFindNoItems() override;
    void didRefuse() override;

private:
    void complete(bool success, int status);
};
