/*
 * Stands in for the remote-address lookup on a loopback HTTPS server: the constructor routes GET
 * "/" to the stored reply and points the lookup setting at it, and requestedIDs reads the requests
 * the server recorded.
 */
#include "support/AddressLookup/ZTAddressLookupDouble.h"

#include "Foundation/ZTAppSettings.h"

ZTAddressLookupDouble::ZTAddressLookupDouble()
{
    m_server.trustInClients();
    ZTAppSettings::setRemoteAddressLookupURL(m_server.url());
    m_server.route("GET", QStringLiteral("/"), [this](const ZTHttpsTestRequest &request) {
        // Any other act gets a 400 text answer instead of the set reply.
        if (request.query.queryItemValue(QStringLiteral("act")) != QLatin1String("getremoteip2"))
            return ZTHttpsTestResponse::text("unknown act", 400);
        // Read through `this` when a request arrives, so a setReply made after construction
        // changes later answers.
        return m_reply;
    });
}

QStringList ZTAddressLookupDouble::requestedIDs() const
{
    QStringList ids;
    for (const ZTHttpsTestRequest &request : m_server.requests())
        ids.append(request.query.queryItemValue(QStringLiteral("svrid"), QUrl::FullyDecoded));
    return ids;
}
