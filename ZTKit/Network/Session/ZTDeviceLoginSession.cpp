/*
 * Logs a session in to a server by trying, in turn, the ways of reaching it that m_loginType
 * selects. login() starts the present way. Each way ends either in connectAttempt() or in
 * socketDidDisconnectWithReason(), which steps m_loginType forward and calls login() again until
 * the last way has failed. A LAN search is live only while m_timer is set, and it is always ended
 * through stopLANSearch(). A successful greeting and answer reach deviceValidationSuccessful(),
 * which updates the record, raises notifications and hands over to loginDeviceSuccessWithStatus().
 */
#include "Network/Session/ZTDeviceLoginSession.h"

#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Text/ZTString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Session/ZTKnownSessionDevice.h"
#include "Network/Session/ZTLANDeviceFinder.h"
#include "Network/Session/ZTMemorySessionDevice.h"
#include "Network/Session/ZTRemoteAddressLookup.h"
#include "Network/Transport/ZTProtocolTimeout.h"

#include <QTimer>

namespace {

// Wi-Fi or wired, or not known yet: a LAN search can reach the server.
bool lanSearchPossible()
{
    const qint64 status = ZTHelper::helper().networkStatus();
    return status == 2 || status == -1;
}

// An empty stored address never matches; the comparison ignores case, so IPv6 hex digits in either
// case match.
bool isStoredAddress(const QString &stored, const QString &address)
{
    return !stored.isEmpty() && stored.compare(address, Qt::CaseInsensitive) == 0;
}

// The name the user knows the server by; its ID when it has none.
QString nameTheUserKnows(const ZTSessionDevice &device)
{
    // The notification object holds either a model record or a memory device; the record is tried
    // first, and any other content leaves the name empty.
    const QVariant object = device.notificationObject();
    QString name;
    if (const ZTDeviceModelPtr record = object.value<ZTDeviceModelPtr>())
        name = record->name();
    else if (const ZTMemorySessionDevice *memory = object.value<ZTMemorySessionDevice *>())
        name = memory->name();
    return name.isEmpty() ? device.endpoint().deviceID : name;
}

} // namespace

ZTDeviceLoginSession::ZTDeviceLoginSession(QObject *parent)
    : ZTDeviceSession(parent)
{
}

ZTDeviceLoginSession::~ZTDeviceLoginSession()
{
    // The find callback captures this without a guard, so the registration is cancelled before the
    // object goes away.
    if (ZTLANDeviceFinder *finder = ZTLANDeviceFinder::current())
        finder->cancelFind(this);
}

void ZTDeviceLoginSession::loginDevice(const ZTSessionDevicePtr &device, quint16 portType)
{
    // A null device yields an empty endpoint, and the overload it calls then fails at once.
    const ZTDeviceEndpoint endpoint = device ? device->endpoint() : ZTDeviceEndpoint{};
    loginDevice(device, portType, endpoint.account, endpoint.passwordDigest);
}

void ZTDeviceLoginSession::loginDevice(const ZTSessionDevicePtr &device, quint16 portType, const QString &account,
                                       const QString &password)
{
    if (!device || portType == 0) {
        // This goes straight to the final failure (failure block, then close); no way of reaching
        // the server is tried.
        deviceDidDisconnectWithReason(ZTSessionStatus::ConnectionFailed);
        return;
    }
    m_device = device;
    m_portType = portType;
    // The ID is set so that the greeting's SERVER_ID can be checked against it, and so that the
    // lookup and LAN search have a key.
    setDeviceID(device->endpoint().deviceID);
    setPort(portType);
    setAccount(account);
    setPassword(password);
    login();
}

void ZTDeviceLoginSession::loginDevice(const ZTDeviceEndpoint &endpoint, quint16 portType)
{
    // A device the program knows keeps its record; the four-argument endpoint overload uses a
    // memory device instead.
    loginDevice(ZTKnownSessionDevice::deviceForEndpoint(endpoint), portType);
}

void ZTDeviceLoginSession::loginDevice(const ZTDeviceEndpoint &endpoint, quint16 portType, const QString &account,
                                       const QString &password)
{
    loginDevice(ZTMemorySessionDevice::make(endpoint), portType, account, password);
}

void ZTDeviceLoginSession::login()
{
    if (isClosing())
        return;
    // Cleared so that a failure of this try counts as a failed way, not as the loss of a logged-in
    // connection.
    m_loggedIn = false;
    // One way at a time: a lookup or search still running belongs to an earlier try.
    if (m_lookup)
        m_lookup->cancel();
    stopLANSearch();
    switch (m_loginType) {
    case LocalAddress:
        connectLocalIPAddress();
        break;
    case AddressLookup:
        connectRemoteIPAddressByQueryID();
        break;
    case RemoteAddress:
        connectRemoteIPAddress();
        break;
    case LANSearch:
        connectByFindLANIPAddress();
        break;
    // Reached only when setLoginType stored a value outside the four ways.
    default:
        deviceDidDisconnectWithReason(ZTSessionStatus::ConnectionFailed);
        break;
    }
}

bool ZTDeviceLoginSession::nextLoginType()
{
    // Example: 0 becomes 1 and returns true; 3 wraps to 0 and returns false, so the next login()
    // starts again from the first way.
    if (m_loginType < LANSearch) {
        ++m_loginType;
        return true;
    }
    m_loginType = LocalAddress;
    return false;
}

void ZTDeviceLoginSession::reconnect()
{
    // The login runs by the present way, not from the first, and with the record's credentials,
    // even after a login with another account.
    disconnectDevice();
    if (m_device) {
        const ZTDeviceEndpoint endpoint = m_device->endpoint();
        setAccount(endpoint.account);
        setPassword(endpoint.passwordDigest);
    }
    login();
}

void ZTDeviceLoginSession::close()
{
    // The base close sets the closing flag first, so a lookup answer or LAN answer that still
    // arrives returns early.
    ZTDeviceSession::close();
    stopLANSearch();
    if (m_lookup)
        m_lookup->cancel();
}

void ZTDeviceLoginSession::connectLocalIPAddress()
{
    // With no device every address is empty, so connectToAddress moves straight on to the next
    // way.
    const ZTDeviceEndpoint endpoint = m_device ? m_device->endpoint() : ZTDeviceEndpoint{};
    // Local addresses take the service port itself, never a converted remote one.
    connectToAddress(endpoint.localIPv4Address, endpoint.localIPv6Address, endpoint.localPortForType(m_portType));
}

void ZTDeviceLoginSession::connectRemoteIPAddressByQueryID()
{
    // Without an ID there is nothing to look up; this fails only this way, because m_loggedIn is
    // false here.
    if (deviceID().isEmpty()) {
        socketDidDisconnectWithReason(ZTSessionStatus::ServerNotFound);
        return;
    }
    // One lookup object, owned by this session, is made once and reused on each later try.
    if (!m_lookup)
        m_lookup = new ZTRemoteAddressLookup(this);
    // The guard drops an answer that arrives after the session is gone or closing.
    QPointer<ZTDeviceLoginSession> self(this);
    m_lookup->lookup(deviceID(), [self](const std::optional<ZTRemoteAddress> &address) {
        if (!self || self->isClosing())
            return;
        if (!address) {
            self->socketDidDisconnectWithReason(ZTSessionStatus::AddressLookupFailed);
            return;
        }
        self->setHost(address->host);
        // The lookup's base port is converted for the port type; without one the port type itself
        // is used.
        self->setPort(address->basePort ? ZTDeviceEndpoint::converPort(*address->basePort, self->m_portType)
                                        : self->m_portType);
        self->connectAttempt();
    });
}

void ZTDeviceLoginSession::connectRemoteIPAddress()
{
    const ZTDeviceEndpoint endpoint = m_device ? m_device->endpoint() : ZTDeviceEndpoint{};
    // The stored remote port is converted for the port type, unlike the local port.
    connectToAddress(endpoint.remoteIPv4Address, endpoint.remoteIPv6Address,
                     ZTDeviceEndpoint::converPort(endpoint.remotePort, m_portType));
}

void ZTDeviceLoginSession::connectToAddress(const QString &ipv4Address, const QString &ipv6Address, quint16 port)
{
    // IPv6 only when there is no IPv4 address, not after an IPv4 failure.
    const QString address = !ipv4Address.isEmpty() ? ipv4Address : ipv6Address;
    if (address.isEmpty()) {
        // An endpoint with neither address gets no connection attempt; the next way starts at
        // once.
        if (nextLoginType())
            login();
        return;
    }
    setHost(address);
    setPort(port);
    connectAttempt();
}

void ZTDeviceLoginSession::connectByFindLANIPAddress()
{
    ZTLANDeviceFinder *finder = ZTLANDeviceFinder::current();
    // Any missing precondition fails this last way, which ends the round.
    if (!finder || deviceID().isEmpty() || !lanSearchPossible()) {
        socketDidDisconnectWithReason(ZTSessionStatus::ConnectionFailed);
        return;
    }
    // Clears a timer or find left by an earlier search before the new one starts.
    stopLANSearch();
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &ZTDeviceLoginSession::findLANDeviceTimeout);
    // kLANSearchTimeout is five seconds before scaling by the protocol timeout.
    timer->start(ZTProtocolTimeout::scaled(kLANSearchTimeout));
    m_timer = timer;
    finder->findLANDevice(deviceID(), this, [this](const QString &address) { foundLANDevice(address); });
}

void ZTDeviceLoginSession::foundLANDevice(const QString &localAddress)
{
    // Ignores answers after the search stopped or timed out (m_timer null), empty addresses, and
    // answers while a socket is already in use.
    if (isClosing() || !m_timer || localAddress.isEmpty() || !socket()->isDisconnected())
        return;
    // Stopping first keeps the timeout from firing during the connection attempt.
    stopLANSearch();
    // Still the last way: a failure of this connection ends the round.
    setHost(localAddress);
    setPort(m_device ? m_device->endpoint().localPortForType(m_portType) : m_portType);
    connectAttempt();
}

void ZTDeviceLoginSession::findLANDeviceTimeout()
{
    stopLANSearch();
    // With no answer in time, the last way fails, and socketDidDisconnectWithReason ends the
    // round.
    if (!socket()->isConnected())
        socketDidDisconnectWithReason(ZTSessionStatus::ConnectionFailed);
}

void ZTDeviceLoginSession::stopLANSearch()
{
    if (m_timer) {
        m_timer->stop();
        // deleteLater, because this can run inside the timer's own timeout slot.
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    if (ZTLANDeviceFinder *finder = ZTLANDeviceFinder::current())
        finder->cancelFind(this);
}

void ZTDeviceLoginSession::connectAttempt()
{
    // A fresh socket for every attempt; connectDevice then clears the reply buffer and connects
    // with kConnectTimeout.
    newSocket();
    connectDevice();
}

QString ZTDeviceLoginSession::verificationStringWithDeviceInfo(const DeviceInfo &info)
{
    // The base checks run first: a null result means the session has already failed and closed, so
    // the record is not renamed.
    const QString login = ZTDeviceSession::verificationStringWithDeviceInfo(info);
    // Only the server we meant to reach may rename its record.
    const QString name = info.value(QStringLiteral("SERVER_NAME"));
    // A notice of a move names the server as the user knew it, not as the greeting did.
    m_knownName = m_device ? nameTheUserKnows(*m_device) : QString();
    if (!login.isNull() && m_device && !name.isEmpty() && m_device->updateName(name))
        ZTObject::postNotificationName(kZTDeviceUpdatedNotification, m_device->notificationObject());
    return login;
}

void ZTDeviceLoginSession::deviceValidationSuccessful(const QString &answer)
{
    ZTDeviceSession::deviceValidationSuccessful(answer);
    // Set so that a later socket loss is treated as a lost login in socketDidDisconnectWithReason.
    m_loggedIn = true;
    if (!m_device) {
        loginDeviceSuccessWithStatus(isLocalConnection() ? ZTSessionStatus::ConnectedLocally
                                                         : ZTSessionStatus::ConnectedRemotely);
        return;
    }
    const QString extension = ZTString::valueForKey(answer, QStringLiteral("EXT_NUM"));
    const quint64 permission = ZTString::valueForKey(answer, QStringLiteral("PERMISSION")).toULongLong();
    // A record marked as findable counts as local even over a remote connection.
    const int status = m_device->endpoint().canFinded || isLocalConnection() ? ZTSessionStatus::ConnectedLocally
                                                                             : ZTSessionStatus::ConnectedRemotely;
    const quint64 previous = m_device->status();
    m_device->setStatus(quint64(status), host());
    // Notifies only on a real change of status; likewise for account details, which notify only
    // when updateAccountDetails reports a change.
    if (previous != quint64(status))
        ZTObject::postNotificationName(kZTDeviceStatusChangedNotification, m_device->notificationObject());
    if (m_device->updateAccountDetails(extension, permission))
        ZTObject::postNotificationName(kZTDeviceUpdatedNotification, m_device->notificationObject());
    // The move notice comes before the command takes over.
    if (m_loginType == LANSearch)
        noticeAddressFromLANSearch();
    loginDeviceSuccessWithStatus(status);
}

void ZTDeviceLoginSession::noticeAddressFromLANSearch()
{
    const ZTDeviceEndpoint endpoint = m_device->endpoint();
    // No notice for a server that is not added, or for a host equal to either stored local
    // address.
    if (!m_device->isAdded() || isStoredAddress(endpoint.localIPv4Address, host()) ||
        isStoredAddress(endpoint.localIPv6Address, host()))
        return;
    ZTObject::postUserNotifyWithTitle(ZTLocalizedString(QStringLiteral("text_device_address_changed")),
                                      ZTLocalizedString(QStringLiteral("tips_device_address_changed"))
                                          .arg(m_knownName, host()));
}

bool ZTDeviceLoginSession::startAgainAfterLoss()
{
    // exchange returns the earlier flag: the first call after allowStartAgainAfterLoss returns
    // true and sets it; every later call returns false.
    if (std::exchange(m_startedAgainAfterLoss, true))
        return false;
    m_loginType = LocalAddress;
    return true;
}

void ZTDeviceLoginSession::socketDidDisconnectWithReason(int status)
{
    // Any search still running belongs to the way that just failed.
    stopLANSearch();
    if (takeLostLogin()) {
        // A restart or a NAT time-out: the ways the user stored, the one that
        // just worked first, come before whoever answers a LAN search.
        if (startAgainAfterLoss()) {
            login();
            return;
        }
        // A second loss resets the way so a later login starts from the first one, then fails the
        // session.
        m_loginType = LocalAddress;
        ZTDeviceSession::socketDidDisconnectWithReason(status);
        return;
    }
    if (nextLoginType()) {
        login();
        return;
    }
    // nextLoginType has already wrapped to the first way, and the session fails with this way's
    // status.
    ZTDeviceSession::socketDidDisconnectWithReason(status);
}
