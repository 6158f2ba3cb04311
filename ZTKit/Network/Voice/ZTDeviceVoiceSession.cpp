/*
 * Monitors a server's line audio over UDP alongside a login session. monitoringWithDevice binds
 * the first free port of the configured range, registers the session and logs in, and the
 * verification string tells the server that port. A successful login starts a repeating ping
 * timer. Datagrams from the logged-in host go to the delegate, and close stops the timer, releases
 * the socket and notifies the delegate once.
 */
#include "Network/Voice/ZTDeviceVoiceSession.h"

#include "Expand/Text/ZTString.h"
#include "Foundation/ZTAppSettings.h"
#include "Network/Transport/ZTProtocolTimeout.h"
#include "Network/Transport/ZTUdpSocket.h"

#include <QHostAddress>

namespace {

// "<PING>" and its U+0000 in UTF-16LE: 14 bytes.
const QByteArray &pingData()
{
    // Built once on first use and shared by every session.
    static const QByteArray data = ZTString::utf16LittleEndianData(QStringLiteral("<PING>") + QChar(0));
    return data;
}

} // namespace

ZTDeviceVoiceSession *ZTDeviceVoiceSession::monitoringWithDevice(const ZTDeviceEndpoint &device,
                                                                 ZTDeviceVoiceSessionDelegate *delegate)
{
    if (device.deviceID.isEmpty())
        return nullptr;
    // If no port binds, the session is deleted before it is registered or logs in.
    auto *session = new ZTDeviceVoiceSession;
    const int first = ZTAppSettings::voiceMonitorFirstPort();
    const int last = ZTAppSettings::voiceMonitorLastPort();
    // The loop stops at the first port that binds. When first is greater than last, no port is
    // tried.
    for (int port = first; port <= last && !session->m_udpSocket; ++port)
        session->m_udpSocket = ZTUdpSocket::udpSocketWithDelegate(session, quint16(port), true, 0, session);
    if (!session->m_udpSocket) {
        delete session;
        return nullptr;
    }
    // This is the bound port, which verificationStringWithDeviceInfo sends to the server.
    session->m_voicePort = session->m_udpSocket->localPort();
    session->m_delegate = delegate;
    session->setDeviceID(device.deviceID);
    ZTSessionRegistry::current()->addSession(session, device.deviceID);
    session->loginDevice(device, kVoiceMonitorPort);
    return session;
}

ZTDeviceVoiceSession::~ZTDeviceVoiceSession()
{
    // Detaching the delegate keeps a datagram that arrives later from reaching a destroyed
    // session.
    if (m_udpSocket)
        m_udpSocket->setDelegate(nullptr);
}

QString ZTDeviceVoiceSession::verificationStringWithDeviceInfo(const DeviceInfo &info)
{
    const QString login = ZTDeviceLoginSession::verificationStringWithDeviceInfo(info);
    // A null base string is passed through unchanged, so no port is appended.
    if (login.isNull())
        return login;
    // For example, port 40000 adds <UDP_PORT>40000</UDP_PORT>.
    return login + QStringLiteral("<UDP_PORT>%1</UDP_PORT>").arg(m_voicePort);
}

void ZTDeviceVoiceSession::loginDeviceSuccessWithStatus(int status)
{
    if (m_delegate)
        m_delegate->deviceVoiceSessionDidStart(this);
    // A new login after a lost connection replaces the old timer: one runs at a time.
    stopKeepTimer();
    m_keepTimer = new QTimer(this);
    connect(m_keepTimer, &QTimer::timeout, this, &ZTDeviceVoiceSession::keepTimeout);
    m_keepTimer->start(ZTProtocolTimeout::scaled(kPingInterval));
}

void ZTDeviceVoiceSession::stopKeepTimer()
{
    // Possibly called from the timer's own signal: release it later.
    if (QTimer *timer = std::exchange(m_keepTimer, nullptr)) {
        timer->stop();
        timer->deleteLater();
    }
}

void ZTDeviceVoiceSession::keepTimeout()
{
    // The ping is the 14-byte UTF-16LE text built by pingData.
    writeData(pingData(), kWriteTimeout, kPingTag);
    // The answer is not examined: a silent server ends the connection by the time-out.
    readDataWithTimeout(kPingReadTimeout, kPingAnswerTag);
}

bool ZTDeviceVoiceSession::isFromConnectedServer(const QString &host) const
{
    const QHostAddress server(this->host());
    // An IPv4-mapped IPv6 sender matches its IPv4 server. If the session's host does not parse as
    // an address, every sender is rejected.
    return !server.isNull() && server.isEqual(QHostAddress(host), QHostAddress::ConvertV4MappedToIPv4);
}

void ZTDeviceVoiceSession::udpSocketDidReceiveData(ZTUdpSocket *socket, const QByteArray &data, const QString &host, quint16)
{
    // Only the server logged in to speaks on this port; anyone else could inject sound.
    if (socket != m_udpSocket || !m_delegate || !isFromConnectedServer(host))
        return;
    m_delegate->deviceVoiceSession(this, data);
}

void ZTDeviceVoiceSession::close()
{
    if (isClosing())
        return;
    stopKeepTimer();
    if (m_udpSocket) {
        m_udpSocket->setDelegate(nullptr);
        m_udpSocket->close();
        m_udpSocket->deleteLater();
        m_udpSocket = nullptr;
    }
    // Clearing the delegate before calling it ensures a second close cannot notify it again.
    if (ZTDeviceVoiceSessionDelegate *delegate = std::exchange(m_delegate, nullptr))
        delegate->deviceVoiceSessionDidStop(this);
    ZTDeviceLoginSession::close();
}
