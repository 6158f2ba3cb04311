/*
 * Finds servers on the local network over UDP. A receiving socket listens on the reply port, and a
 * sending socket, made on first use, broadcasts the request text. Each successful broadcast opens
 * a short reply window. A datagram that arrives on the receiving socket inside that window, from
 * an on-link address, is decoded and parsed into an ID, a name and a kind, then reported to the
 * delegate with the sender's address. Listener status changes are reported through
 * setFindDeviceStatus.
 */
#include "Network/Discovery/ZTFindDeviceSession.h"

#include "Expand/Data/ZTData.h"
#include "Expand/Text/ZTString.h"
#include "Expand/Text/ZTTextValue.h"
#include "Foundation/ZTAppSettings.h"
#include "Network/Transport/ZTProtocolTimeout.h"
#include "Network/Transport/ZTUdpSocket.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace {

// The hop limit given to the sending socket.
constexpr quint8 kBroadcastTtl = 255;

// The marker is both the word searched for in a reply's prefix and the name used when a reply
// gives none.
struct Kind
{
    QString marker;
    int type;
};

// The default kind, used unless only the other marker appears.
const Kind kMyMerova{QStringLiteral("My Merova"), 0};
const Kind kZantroDevice{QStringLiteral("Zantro Device"), 1};

} // namespace

ZTFindDeviceSession::ZTFindDeviceSession(ZTFindDeviceSessionDelegate *delegate, QObject *parent)
    : QObject(parent)
    , m_delegate(delegate)
{
}

ZTFindDeviceSession::~ZTFindDeviceSession()
{
    // The sockets are children; keep them from calling back while they go.
    if (m_recvUdpSocket)
        m_recvUdpSocket->setDelegate(nullptr);
    if (m_sendUdpSocket)
        m_sendUdpSocket->setDelegate(nullptr);
}

void ZTFindDeviceSession::start()
{
    // stop() reports Stopped first if a listener was running. The old socket is then deleted from
    // the event loop, not at once.
    stop();
    if (m_recvUdpSocket)
        m_recvUdpSocket->deleteLater();
    m_recvUdpSocket = ZTUdpSocket::udpSocketWithDelegate(this, ZTAppSettings::discoveryReplyPort(), true, 0, this);
    // A null socket from the factory means the port could not be opened, and is reported as
    // ListenFailed.
    if (m_delegate)
        m_delegate->setFindDeviceStatus(m_recvUdpSocket ? ZTFindDeviceSessionDelegate::Listening
                                                        : ZTFindDeviceSessionDelegate::ListenFailed);
}

void ZTFindDeviceSession::stop()
{
    // Without a receiving socket, or when it no longer receives, nothing is closed and no status
    // is sent.
    if (!isListening())
        return;
    // The socket is closed but kept; start() deletes it later.
    m_recvUdpSocket->close();
    if (m_delegate)
        m_delegate->setFindDeviceStatus(ZTFindDeviceSessionDelegate::Stopped);
}

bool ZTFindDeviceSession::isListening() const
{
    return m_recvUdpSocket && m_recvUdpSocket->receiveEnabled();
}

quint16 ZTFindDeviceSession::listeningPort() const
{
    return isListening() ? m_recvUdpSocket->localPort() : 0;
}

void ZTFindDeviceSession::findAllDevice()
{
    // Sends "Merova/Zantro where are you?(ID:ANY)".
    broadcastMessage(kRequestFormat.arg(QStringLiteral("ANY")));
}

void ZTFindDeviceSession::findDeviceWithProductID(const QString &productID)
{
    if (productID.isEmpty())
        return;
    // For example, "ab12" goes out as "(ID:AB12)".
    broadcastMessage(kRequestFormat.arg(productID.toUpper()));
}

bool ZTFindDeviceSession::broadcastMessage(const QString &message)
{
    qInfo().noquote() << QStringLiteral("BROADCAST MSG:%1").arg(message);
    // Made once and reused for every later broadcast.
    ZTUdpSocket *socket = sendUdpSocket();
    if (!socket)
        return false;
    const QHostAddress target(ZTAppSettings::discoveryBroadcastAddress());
    const bool sent = socket->sendData(ZTString::utf8EndianData(message), target, ZTAppSettings::discoveryRequestPort());
    // Only a send that succeeded opens or restarts the reply window, so a failed broadcast does
    // not let replies in.
    if (sent)
        expectReplies();
    return sent;
}

void ZTFindDeviceSession::expectReplies()
{
    // Each call pushes the deadline to a full scaled window from now, not from the first
    // broadcast.
    m_replyDeadline.setRemainingTime(ZTProtocolTimeout::scaled(kReplyWindow));
}

bool ZTFindDeviceSession::isExpectingReplies() const
{
    return !m_replyDeadline.hasExpired();
}

ZTUdpSocket *ZTFindDeviceSession::sendUdpSocket()
{
    if (!m_sendUdpSocket)
        m_sendUdpSocket = ZTUdpSocket::udpSocketWithDelegate(this, ZTAppSettings::discoverySourcePort(), false, kBroadcastTtl, this);
    return m_sendUdpSocket;
}

QString ZTFindDeviceSession::getBroadcastStringWithData(const QByteArray &data)
{
    QString text = ZTData::utf8EndianString(data);
    // GBK is tried only when the UTF-8 decode gives nothing.
    if (text.isEmpty())
        text = ZTData::gbkEndianString(data);
    return text.isNull() ? QString() : text;
}

std::optional<ZTFindDeviceSession::Reply> ZTFindDeviceSession::getDeviceNameWithString(const QString &text)
{
    const QString productID = ZTSubstringBetween(text, QStringLiteral("ID: "), QStringLiteral(")"));
    // A reply with no product ID is not a server answer and yields nothing.
    if (productID.isEmpty())
        return std::nullopt;
    QString name = ZTSubstringBetween(text, QStringLiteral("NAME: "), QStringLiteral("  ID:"));
    // A name made only of blanks counts as missing and is replaced by the kind's marker below.
    if (name.simplified().remove(QLatin1Char(' ')).isEmpty())
        name.clear();

    // The kind is named before the first "(", less the blank before it.
    const qsizetype open = text.indexOf(QLatin1Char('('));
    // For "Zantro Device (…", the "(" is at 14 and left(13) gives "Zantro Device". With no "(" or
    // one at position 0, the prefix is empty and the kind stays My Merova.
    const QString prefix = open > 0 ? text.left(open - 1) : QString();
    Kind kind = kMyMerova;
    // When both markers appear, or neither does, the kind is My Merova.
    if (!prefix.contains(kMyMerova.marker) && prefix.contains(kZantroDevice.marker))
        kind = kZantroDevice;

    Reply reply;
    reply.productID = productID;
    reply.name = name.isEmpty() ? kind.marker : name;
    reply.type = kind.type;
    return reply;
}

bool ZTFindDeviceSession::isOnLinkAddress(const QString &host)
{
    const QHostAddress address(host);
    if (address.isNull())
        return false;
    // Loopback and link-local senders are accepted without looking at the interfaces.
    if (address.isLoopback() || address.isLinkLocal())
        return true;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        // Interfaces that are down are skipped.
        if (!interface.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            if (entry.prefixLength() >= 0 && address.isInSubnet(entry.ip(), entry.prefixLength()))
                return true;
        }
    }
    return false;
}

void ZTFindDeviceSession::udpSokcetDidReceiveData(const QByteArray &data, const QString &host)
{
    // Listening is reported for every datagram, including the ones dropped below.
    if (m_delegate)
        m_delegate->setFindDeviceStatus(ZTFindDeviceSessionDelegate::Listening);
    // A reply nobody asked for, or one from a server on another network (it
    // cannot hear a broadcast), is forged.
    if (!isExpectingReplies() || !isOnLinkAddress(host))
        return;
    // Upper-cased before the family check, so the IPv6 hex letters reach the delegate in capitals.
    const QString sender = host.toUpper();
    const QString text = getBroadcastStringWithData(data);
    if (text.isEmpty())
        return;
    const std::optional<Reply> reply = getDeviceNameWithString(text);
    // Without a delegate a valid reply has nowhere to go and is dropped.
    if (!reply || !m_delegate)
        return;
    QString ipv4;
    QString ipv6;
    // A sender text with neither ':' nor '.' leaves both address fields empty.
    if (sender.contains(QLatin1Char(':')))
        ipv6 = sender;
    else if (sender.contains(QLatin1Char('.')))
        ipv4 = sender;
    m_delegate->foundDeviceWithProductID(reply->productID, reply->name, reply->type, ipv4, ipv6);
}

void ZTFindDeviceSession::udpSocketDidReceiveData(ZTUdpSocket *socket, const QByteArray &data, const QString &host, quint16)
{
    // Datagrams that arrive on the sending socket are ignored; only the listener's traffic is
    // handled.
    if (socket != m_recvUdpSocket)
        return;
    udpSokcetDidReceiveData(data, host);
}
