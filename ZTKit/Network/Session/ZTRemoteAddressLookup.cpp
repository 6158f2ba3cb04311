/*
 * Asks an HTTP service for a server's public address by its ID and parses the plain-text reply,
 * either "host" or "host:port", into a ZTRemoteAddress. Only one request runs per object, because
 * a new lookup cancels the pending one. The completion receives nullopt on an HTTP error or a
 * reply that cannot be parsed.
 */
#include "Network/Session/ZTRemoteAddressLookup.h"

#include "Expand/Data/ZTData.h"
#include "Foundation/ZTAppSettings.h"
#include "Network/HTTP/ZTHTTPClient.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {

bool isHost(const QString &host)
{
    // A host is either a literal IP address or a name that starts with a letter or digit and is at
    // most 253 characters long.
    static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9._-]{0,252})$"));
    return !QHostAddress(host).isNull() || hostName.match(host).hasMatch();
}

std::optional<quint16> portFromText(const QString &text)
{
    // "80" passes; "0", "70000", "+80" and "" are rejected.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const uint port = text.toUInt();
    if (port == 0 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

} // namespace

ZTRemoteAddressLookup::ZTRemoteAddressLookup(QObject *parent)
    : QObject(parent)
{
}

QUrl ZTRemoteAddressLookup::lookupURL(const QString &deviceID)
{
    QUrl url = ZTAppSettings::remoteAddressLookupURL();
    // The ID is percent-encoded so characters such as "&" or spaces cannot break the query.
    const QByteArray query = "act=getremoteip2&svrid=" + QUrl::toPercentEncoding(deviceID);
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

std::optional<ZTRemoteAddress> ZTRemoteAddressLookup::addressFromReply(const QByteArray &body)
{
    const QString text = ZTData::utf8EndianString(body).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    ZTRemoteAddress address;
    if (!text.contains(QLatin1Char(':'))) {
        // Without a colon, basePort stays unset.
        address.host = text;
    } else {
        const QStringList pieces = text.split(QLatin1Char(':'));
        address.host = pieces.first();
        address.basePort = portFromText(pieces.last());
        if (!address.basePort)
            return std::nullopt;
    }
    if (!isHost(address.host))
        return std::nullopt;
    return address;
}

void ZTRemoteAddressLookup::lookup(const QString &deviceID, Completion completion)
{
    cancel();
    m_client = new ZTHTTPClient(this);
    m_client->setTimeout(ZTAppSettings::remoteAddressLookupTimeout());
    // Both handlers call one shared completion object.
    auto shared = std::make_shared<Completion>(std::move(completion));
    m_client->get(
        lookupURL(deviceID), [shared](const QByteArray &body) { (*shared)(addressFromReply(body)); },
        [shared](const ZTHTTPError &) { (*shared)(std::nullopt); });
}

void ZTRemoteAddressLookup::cancel()
{
    if (!m_client)
        return;
    m_client->cancelAllRequests();
    // Deletion is deferred because cancel can run from inside one of this client's own callbacks,
    // for example a completion that starts a new lookup.
    m_client->deleteLater();
    m_client = nullptr;
}
