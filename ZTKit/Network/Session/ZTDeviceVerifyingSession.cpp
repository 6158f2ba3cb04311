/*
 * Runs a trial login to a server named by an existing record, by an address or by an ID, and
 * reports the outcome through one success or one failure callback. Each entry point builds the
 * session through makeSession and then checks the current device directory. A server the directory
 * knows gets a login to its record. An unknown address is connected to directly. An unknown ID
 * gets a fresh directory record and starts with the address lookup. A session that connected
 * without a record is bound to one once the server's info names its SERVER_ID. On success both
 * callbacks are cleared and the session closes.
 */
#include "Network/Session/ZTDeviceVerifyingSession.h"

#include "Model/Device/ZTSessionStatus.h"
#include "Network/Session/ZTSessionDeviceDirectory.h"

#include <QRegularExpression>

namespace {

// The leading integer of a text, as a port typed by a user is read: "6001x"
// is 6001, a text without digits 0; taken modulo 65536.
quint16 portValue(const QString &text)
{
    // Only a leading optional sign and digits count, after optional white space; anything that
    // follows is ignored.
    static const QRegularExpression leadingInteger(QStringLiteral("^\\s*([+-]?)([0-9]+)"));
    const QRegularExpressionMatch match = leadingInteger.match(text);
    if (!match.hasMatch())
        return 0;
    quint64 value = 0;
    for (const QChar digit : match.capturedView(2))
        value = (value * 10 + quint64(digit.digitValue())) % 65536;
    // A minus sign wraps around, so "-1" gives 65535.
    return match.capturedView(1) == QLatin1String("-") ? quint16(65536 - value) : quint16(value);
}

} // namespace

ZTDeviceVerifyingSession::HostAndPort ZTDeviceVerifyingSession::hostAndPortFromAddress(const QString &text)
{
    const QString bracketEnd = QStringLiteral("]:");
    // Bracketed form, e.g. "[fe80::1]:6001": the host is everything before "]:" with "[" removed
    // ("fe80::1") and the port is what follows (6001).
    if (text.contains(QLatin1Char(':')) && text.contains(QLatin1Char('[')) && text.contains(bracketEnd)) {
        const qsizetype split = text.indexOf(bracketEnd);
        const QString after = text.mid(split + bracketEnd.size());
        // With nothing after "]:" the whole text, brackets included, is returned as the host.
        if (after.isEmpty())
            return {text, 0};
        return {text.left(split).remove(QLatin1Char('[')), portValue(after)};
    }
    if (text.contains(QLatin1Char(':'))) {
        // Plain form: "host:6001" gives {"host", 6001}; the host is the first piece and the port
        // the last, and a trailing empty port keeps the whole text as host.
        const QStringList pieces = text.split(QLatin1Char(':'));
        if (pieces.last().isEmpty())
            return {text, 0};
        return {pieces.first(), portValue(pieces.last())};
    }
    return {text, 0};
}

ZTDeviceVerifyingSession *ZTDeviceVerifyingSession::makeSession(const QString &deviceID, DeviceSuccess success,
                                                                FailureBlock failure)
{
    // Callbacks are stored before any login starts, so every later report finds them in place.
    auto *session = ZTDeviceSession::sessionWithDeviceID<ZTDeviceVerifyingSession>(deviceID);
    session->m_success = std::move(success);
    session->setFailureBlock(std::move(failure));
    return session;
}

ZTDeviceVerifyingSession *ZTDeviceVerifyingSession::verifyingDeviceWithInfo(const QString &info, const QString &account,
                                                                            const QString &password,
                                                                            DeviceSuccess success, FailureBlock failure)
{
    if (info.contains(QLatin1Char(':')) || info.contains(QLatin1Char('.')))
        return verifyingDeviceWithHost(info, account, password, std::move(success), std::move(failure));
    return verifyingDeviceWithID(info, account, password, std::move(success), std::move(failure));
}

ZTDeviceVerifyingSession *ZTDeviceVerifyingSession::verifyingDevice(const ZTSessionDevicePtr &device,
                                                                    const QString &account, const QString &password,
                                                                    DeviceSuccess success, FailureBlock failure)
{
    const QString deviceID = device ? device->endpoint().deviceID : QString();
    // The QPointer turns null if the session object is destroyed during loginDevice, so the caller
    // then receives null.
    QPointer<ZTDeviceVerifyingSession> session = makeSession(deviceID, std::move(success), std::move(failure));
    session->loginDevice(device, kCommandPort, account, password);
    return session;
}

ZTDeviceVerifyingSession *ZTDeviceVerifyingSession::verifyingDeviceWithHost(const QString &text, const QString &account,
                                                                            const QString &password,
                                                                            DeviceSuccess success, FailureBlock failure)
{
    const HostAndPort address = hostAndPortFromAddress(text);
    const ZTSessionDevicePtr known = ZTSessionDeviceDirectory::current()->deviceWithAddress(address.host);
    // A known record that is not yet added is still allowed through, as a login to that record.
    if (known && known->isAdded()) {
        performFailureBlock(failure, ZTSessionStatus::ServerAlreadyAdded);
        return nullptr;
    }
    QPointer<ZTDeviceVerifyingSession> session
        = makeSession(known ? known->endpoint().deviceID : QString(), std::move(success), std::move(failure));
    if (known) {
        // The typed port is put on the known device before the login uses it.
        known->setRemotePort(address.port);
        session->loginDevice(known, kCommandPort, account, password);
        return session;
    }
    // The typed port is the server's base port.
    session->setPortType(kCommandPort);
    session->connectToHost(address.host, ZTDeviceEndpoint::converPort(address.port, kCommandPort), account, password);
    return session;
}

ZTDeviceVerifyingSession *ZTDeviceVerifyingSession::verifyingDeviceWithID(const QString &deviceID, const QString &account,
                                                                          const QString &password,
                                                                          DeviceSuccess success, FailureBlock failure)
{
    // IDs are uppercased up front, so "abc1" and "ABC1" make the same session and record.
    const QString upperID = deviceID.toUpper();
    QPointer<ZTDeviceVerifyingSession> session = makeSession(upperID, std::move(success), std::move(failure));
    ZTSessionDeviceDirectory *directory = ZTSessionDeviceDirectory::current();
    ZTSessionDevicePtr device = directory->deviceWithID(upperID);
    if (!device) {
        ZTDeviceEndpoint endpoint;
        endpoint.deviceID = upperID;
        // The record is added to the directory before the login, so the login always has a device
        // to work on.
        device = directory->addDevice(endpoint);
        // Nothing but the ID is known: ask the lookup service first.
        session->setLoginType(AddressLookup);
    }
    session->loginDevice(device, kCommandPort, account, password);
    return session;
}

QString ZTDeviceVerifyingSession::verificationStringWithDeviceInfo(const DeviceInfo &info)
{
    const QString serverID = info.value(QStringLiteral("SERVER_ID")).toUpper();
    // Only a session started by bare address has no device here; the reported SERVER_ID then picks
    // or creates its directory record.
    if (!device() && !serverID.isEmpty()) {
        ZTSessionDeviceDirectory *directory = ZTSessionDeviceDirectory::current();
        ZTSessionDevicePtr record = directory->deviceWithID(serverID);
        if (!record) {
            ZTDeviceEndpoint endpoint;
            endpoint.deviceID = serverID;
            // The host the session actually reached is the only address known, so it fills all
            // four address fields.
            endpoint.localIPv4Address = endpoint.localIPv6Address = host();
            endpoint.remoteIPv4Address = endpoint.remoteIPv6Address = host();
            endpoint.remotePort = ZTDeviceEndpoint::converPortFromPortType(port(), portType());
            record = directory->addDevice(endpoint);
        }
        setDevice(record);
    }
    if (device())
        setDeviceID(device()->endpoint().deviceID);
    return ZTDeviceLoginSession::verificationStringWithDeviceInfo(info);
}

void ZTDeviceVerifyingSession::loginDeviceSuccessWithStatus(int status)
{
    // Taking the success callback out and clearing the failure block before calling means each
    // runs at most once, even if the callback or close reaches this session again.
    const DeviceSuccess success = std::exchange(m_success, nullptr);
    setFailureBlock(nullptr);
    if (success)
        success(device());
    close();
}
