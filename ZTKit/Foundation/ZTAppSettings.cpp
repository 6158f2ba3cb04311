/*
 * Reads and writes the deployment settings through ZTUserDefaults and turns the raw stored values
 * into checked results. stringValue, intValue and setValue are the shared path every accessor
 * takes, and each key is prefixed with the "Settings/" group on the way. The helpers in the
 * anonymous namespaces add URL parsing, time-out checks and port range checks on top of them. A
 * stored value that does not parse, or that lies outside its range, falls back to the accessor's
 * default. Only protocolTimeScale keeps a copy between calls, and it rereads once the user
 * defaults' change count moves.
 */
#include "Foundation/ZTAppSettings.h"

#include "Foundation/ZTUserDefaults.h"

namespace {

// Every key lives under the "Settings/" group, so "CABundlePath" is read and written as
// "Settings/CABundlePath".
QString settingKey(const QString &key)
{
    return QStringLiteral("Settings/") + key;
}

QUrl urlValue(const QString &key, const QString &defaultValue)
{
    // The default applies only when no value is stored; a stored string that strict parsing
    // rejects gives an invalid QUrl rather than the default.
    return QUrl(ZTAppSettings::stringValue(key, defaultValue), QUrl::StrictMode);
}

std::chrono::milliseconds timeoutValue(const QString &key, int defaultMilliseconds)
{
    const int milliseconds = ZTAppSettings::intValue(key, defaultMilliseconds);
    // A stored 0 or negative value gives the default. An unparsable value has already been
    // replaced by intValue. For example, -5 under "CloudRequestTimeout" yields 60000 ms.
    return std::chrono::milliseconds(milliseconds > 0 ? milliseconds : defaultMilliseconds);
}

} // namespace

namespace ZTAppSettings {

QByteArray aesKey()
{
    return stringValue(QStringLiteral("AESKey"), QStringLiteral("lop-Quarnel-Tvix")).toUtf8();
}

QByteArray aesIV()
{
    return stringValue(QStringLiteral("AESIV"), QStringLiteral("93-Kelpo--Vrandu")).toUtf8();
}

QString sealKeyPrefix()
{
    return stringValue(QStringLiteral("SealKeyPrefix"), QStringLiteral("Zt-Seal-Key"));
}

double protocolTimeScale()
{
    // Read for every time-out armed (several per fax of a synchronisation):
    // kept until the defaults change.
    struct Kept
    {
        quint64 changeCount;
        double scale;
    };
    // All bits set marks the copy as never read, so the first call on each thread misses and reads
    // the defaults.
    static constexpr quint64 kNotRead = ~quint64(0);
    // thread_local gives each thread its own copy, so no lock is taken. A thread rereads once the
    // count it stored differs from ZTUserDefaults::changeCount().
    thread_local Kept kept{kNotRead, 1.0};
    const quint64 changeCount = ZTUserDefaults::changeCount();
    if (kept.changeCount == changeCount)
        return kept.scale;
    bool ok = false;
    const double scale = ZTUserDefaults::value(settingKey(QStringLiteral("ProtocolTimeScale")), 1.0).toDouble(&ok);
    // A non-numeric, zero or negative scale gives 1.0, which keeps the result above 0. For
    // example, a stored 0.1 is kept, while -2 becomes 1.0.
    kept = {changeCount, ok && scale > 0 ? scale : 1.0};
    return kept.scale;
}

quint16 localServicePortBase()
{
    const int base = intValue(QStringLiteral("LocalServicePortBase"), 3001);
    // Only 1..65535 is accepted. Values such as 0, -1 or 70000 fall back to 3001.
    return base > 0 && base < 65536 ? quint16(base) : quint16(3001);
}

namespace {

quint16 portValue(const QString &key, quint16 defaultPort, bool zeroAllowed)
{
    const int port = intValue(key, defaultPort);
    // Port 0 passes only when zeroAllowed is set, meaning any port; without it, 0 gives
    // defaultPort. 65536 and above always give defaultPort. The source and reply ports allow 0;
    // the request and voice-monitor ports do not.
    return (port > 0 || (zeroAllowed && port == 0)) && port < 65536 ? quint16(port) : defaultPort;
}

} // namespace

QString discoveryBroadcastAddress()
{
    return stringValue(QStringLiteral("DiscoveryBroadcastAddress"), QStringLiteral("255.255.255.255"));
}

quint16 discoverySourcePort()
{
    return portValue(QStringLiteral("DiscoverySourcePort"), 5076, true);
}

quint16 discoveryRequestPort()
{
    return portValue(QStringLiteral("DiscoveryRequestPort"), 5076, false);
}

quint16 discoveryReplyPort()
{
    return portValue(QStringLiteral("DiscoveryReplyPort"), 5077, true);
}

quint16 voiceMonitorFirstPort()
{
    return portValue(QStringLiteral("VoiceMonitorFirstPort"), 3520, false);
}

quint16 voiceMonitorLastPort()
{
    return portValue(QStringLiteral("VoiceMonitorLastPort"), 3620, false);
}

QUrl cloudServiceURL()
{
    return urlValue(QStringLiteral("CloudServiceURL"), QStringLiteral("https://cloud.merova.example:8888/"));
}

void setCloudServiceURL(const QUrl &url)
{
    // The URL is stored in its string form and read back through urlValue's strict parse.
    setValue(QStringLiteral("CloudServiceURL"), url.toString());
}

QUrl remoteAddressLookupURL()
{
    return urlValue(QStringLiteral("RemoteAddressLookupURL"), QStringLiteral("https://lookup.merova.example/"));
}

void setRemoteAddressLookupURL(const QUrl &url)
{
    setValue(QStringLiteral("RemoteAddressLookupURL"), url.toString());
}

QUrl versionLookupURL()
{
    return urlValue(QStringLiteral("VersionLookupURL"), QStringLiteral("https://store.merova.example/"));
}

void setVersionLookupURL(const QUrl &url)
{
    setValue(QStringLiteral("VersionLookupURL"), url.toString());
}

QString storePageURLTemplate()
{
    return stringValue(QStringLiteral("StorePageURLTemplate"),
                       QStringLiteral("https://store.merova.example/{country}/app/apple-store/id{trackId}"));
}

void setStorePageURLTemplate(const QString &urlTemplate)
{
    setValue(QStringLiteral("StorePageURLTemplate"), urlTemplate);
}

QString caBundlePath()
{
    // The empty default means no CA file is added.
    return stringValue(QStringLiteral("CABundlePath"), QString());
}

void setCABundlePath(const QString &path)
{
    setValue(QStringLiteral("CABundlePath"), path);
}

std::chrono::milliseconds cloudRequestTimeout()
{
    return timeoutValue(QStringLiteral("CloudRequestTimeout"), 60000);
}

std::chrono::milliseconds remoteAddressLookupTimeout()
{
    return timeoutValue(QStringLiteral("RemoteAddressLookupTimeout"), 10000);
}

std::chrono::milliseconds versionLookupTimeout()
{
    return timeoutValue(QStringLiteral("VersionLookupTimeout"), 20000);
}

QString stringValue(const QString &key, const QString &defaultValue)
{
    return ZTUserDefaults::value(settingKey(key), defaultValue).toString();
}

int intValue(const QString &key, int defaultValue)
{
    bool ok = false;
    // Passing the default in makes a missing key yield it. The ok flag catches a stored value that
    // is not an integer, such as "abc", which also returns the default.
    const int value = ZTUserDefaults::value(settingKey(key), defaultValue).toInt(&ok);
    return ok ? value : defaultValue;
}

void setValue(const QString &key, const QVariant &value)
{
    ZTUserDefaults::setValue(settingKey(key), value);
}

} // namespace ZTAppSettings
