#pragma once

#include "support/Https/ZTHttpsTestServer.h"

#include <QByteArray>
#include <QStringList>

// The remote-address lookup service on loopback HTTPS: answers GET
// "/?act=getremoteip2&svrid=<ID>" with the reply set (by default an empty
// body). Constructing it points the lookup setting and the CA bundle at it.
class ZTAddressLookupDouble
{
public:
    ZTAddressLookupDouble();

    ZTHttpsTestServer &server() { return m_server; }
    // The body of every later answer ("host" or "host:port").
    void setReply(const QByteArray &body) { m_reply = ZTHttpsTestResponse::text(body); }
    // Any other answer: a fault, an error status.
    void setReply(const ZTHttpsTestResponse &reply) { m_reply = reply; }

    // The server IDs asked for, in order.
    QStringList requestedIDs() const;

private:
    ZTHttpsTestServer m_server;
    ZTHttpsTestResponse m_reply = ZTHttpsTestResponse::text({});
};
