#pragma once

#include "Network/Discovery/ZTFindDeviceSessionDelegate.h"
#include "Network/Transport/ZTUdpSocketDelegate.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <optional>

class ZTUdpSocket;

// Finds fax servers on the local network: broadcasts the greeting text and
// hands every reply that names a server to its delegate. Addresses and ports
// come from ZTAppSettings (255.255.255.255, 5076 -> 5076, replies on 5077).
// The owner decides when to broadcast and when to listen. Replies are taken
// only in the seconds after this session's own broadcast: anyone on the
// network can send one at any other time.
class ZTFindDeviceSession : public QObject, private ZTUdpSocketDelegate
{
    Q_OBJECT

public:
    // One parsed reply.
    struct Reply
    {
        QString productID;
        QString name;
        int type = 0; // 0 "My Merova", 1 "Zantro Device"
    };

    static inline const QString kRequestFormat = QStringLiteral("Merova/Zantro where are you?(ID:%1)");
    // How long after a broadcast its replies are taken, in seconds (scaled
    // like the protocol's time-outs).
    static constexpr double kReplyWindow = 3;

    explicit ZTFindDeviceSession(ZTFindDeviceSessionDelegate *delegate, QObject *parent = nullptr);
    ~ZTFindDeviceSession() override;

    // Restarts the listener; the status becomes 3, or 4 when the port cannot be opened.
    void start();
    // Closes a running listener (status 0); nothing when none is running.
    void stop();
    bool isListening() const;
    // The bound reply port while listening, else 0.
    quint16 listeningPort() const;

    void findAllDevice();
    // The ID is sent in upper case; an empty ID sends nothing.
    void findDeviceWithProductID(const QString &productID);
    // False when the sending socket cannot be opened or the send is refused.
    // A broadcast that went out opens the reply window (expectReplies).
    bool broadcastMessage(const QString &message);
    // Takes replies for kReplyWindow seconds from now.
    void expectReplies();
    bool isExpectingReplies() const;

    // UTF-8, else GB 18030; empty when neither decodes.
    static QString getBroadcastStringWithData(const QByteArray &data);
    // The ID, name and kind of a reply text; nothing without an ID.
    static std::optional<Reply> getDeviceNameWithString(const QString &text);
    // Replies are taken only from addresses on a local link: loopback, IPv6
    // link-local, or inside the subnet of one of this machine's interfaces.
    static bool isOnLinkAddress(const QString &host);

    // Handles one reply from the given sender address text (dropped outside
    // the reply window).
    void udpSokcetDidReceiveData(const QByteArray &data, const QString &host);

private:
    ZTUdpSocket *sendUdpSocket();
    void udpSocketDidReceiveData(ZTUdpSocket *socket, const QByteArray &data, const QString &host, quint16 port) override;

    ZTFindDeviceSessionDelegate *m_delegate;
    QPointer<ZTUdpSocket> m_sendUdpSocket;
    QPointer<ZTUdpSocket> m_recvUdpSocket;
    QDeadlineTimer m_replyDeadline; // expired until the first broadcast
};
