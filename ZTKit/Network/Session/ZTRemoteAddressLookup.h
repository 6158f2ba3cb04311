#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class ZTHTTPClient;

// The server's current public address as the remote-address lookup service
// knows it, by server ID: "host" or "host:port" (the remote base port).
struct ZTRemoteAddress
{
    QString host;
    std::optional<quint16> basePort;

    bool operator==(const ZTRemoteAddress &) const = default;
};

// One lookup at a time over HTTPS (ZTAppSettings::remoteAddressLookupURL, its
// time-out, certificates verified). Main thread only.
class ZTRemoteAddressLookup : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(const std::optional<ZTRemoteAddress> &address)>;

    explicit ZTRemoteAddressLookup(QObject *parent = nullptr);

    // The service's address with "?act=getremoteip2&svrid=" and the ID, percent-encoded.
    static QUrl lookupURL(const QString &deviceID);
    // A usable address from a reply; none for an empty or undecodable body, a
    // host that is not a host name or address, or a port outside 1..65535.
    static std::optional<ZTRemoteAddress> addressFromReply(const QByteArray &body);

    // Replaces any running lookup (which then reports nothing). `completion`
    // runs once, on the main thread: with the address, or none when the
    // request failed or its reply is unusable.
    void lookup(const QString &deviceID, Completion completion);
    void cancel();

private:
    ZTHTTPClient *m_client = nullptr;
};
