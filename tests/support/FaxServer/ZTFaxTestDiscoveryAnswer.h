#pragma once

// The loopback fax server answering a discovery as "Front Desk" from `host`:
// it joins the device manager's found list and is reached on the server's
// service ports. Answers the found record, or null when it did not join.

#include "Service/Manager/ZTDeviceManager.h"
#include "support/FaxServer/ZTFaxTestServer.h"

inline ZTDeviceModelPtr ZTFaxTestAnswerDiscovery(const ZTDeviceManagerPtr &manager, const ZTFaxTestServer &server,
                                                 const QString &serverID, const QString &host)
{
    manager->foundDeviceWithProductID(serverID, QStringLiteral("Front Desk"), 0, host, QString());
    const ZTDeviceModelPtr found = manager->foundDevicesList().value(0);
    if (found)
        found->setLocalPortBase(server.servicePortBase());
    return found;
}
