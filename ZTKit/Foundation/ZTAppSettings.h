#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <chrono>

// Deployment settings: values that have a production default but that a
// deployment or a test may change. They live in the user defaults under the
// group "Settings"; each accessor names its key and its default.
namespace ZTAppSettings {

// AES-128 material of files and stored passwords; the defaults keep files
// written by every earlier installation readable.
QByteArray aesKey();
QByteArray aesIV();

// The first part of every account's seal key (the DBID follows); the
// default keeps the seals of every earlier installation readable.
QString sealKeyPrefix();

// Multiplies every protocol time-out. Production never sets it; tests shrink
// waits with it. Always above 0.
double protocolTimeScale();

// The base port of a server's services on its local address (3001: fax upload
// on 3002, commands on 3007, ...). Tests point it at their own server.
quint16 localServicePortBase();

// LAN discovery: requests go from the source port (0: any) to the broadcast
// address on the request port; replies arrive on the reply port (0: any, for
// tests that read the bound port back). Tests point the target at loopback.
QString discoveryBroadcastAddress();   // "DiscoveryBroadcastAddress", 255.255.255.255
quint16 discoverySourcePort();         // "DiscoverySourcePort", 5076
quint16 discoveryRequestPort();        // "DiscoveryRequestPort", 5076
quint16 discoveryReplyPort();          // "DiscoveryReplyPort", 5077

// The local UDP ports a voice monitor may bind, first free one wins
// ("VoiceMonitorFirstPort" 3520 .. "VoiceMonitorLastPort" 3620).
quint16 voiceMonitorFirstPort();
quint16 voiceMonitorLastPort();

// Outside HTTPS services. The production hosts of the cloud service, the
// remote-address lookup and the store are not fixed yet: the defaults name
// placeholder hosts under ".example", which a deployment replaces.
// The cloud account service: "users/..." and "devices/..." resolve against it.
QUrl cloudServiceURL();
void setCloudServiceURL(const QUrl &url);
// The remote-address lookup; the query "?act=getremoteip2&svrid=<ID>" is added per request.
QUrl remoteAddressLookupURL();
void setRemoteAddressLookupURL(const QUrl &url);
// The store's version lookup; "/<country>/lookup?bundleId=<ID>" is added per request.
QUrl versionLookupURL();
void setVersionLookupURL(const QUrl &url);
// The store page of a version: "{country}" and "{trackId}" are replaced.
// Only an https address built from it is ever offered.
QString storePageURLTemplate();
void setStorePageURLTemplate(const QString &urlTemplate);

// A PEM file of CA certificates trusted in addition to the system's; empty
// for none. Certificates are always verified.
QString caBundlePath();
void setCABundlePath(const QString &path);

// Per-request time-outs of the outside services: a request that receives no
// data for this long fails. Stored in milliseconds; 0 or less means the default
// (60 s, 10 s and 20 s).
std::chrono::milliseconds cloudRequestTimeout();
std::chrono::milliseconds remoteAddressLookupTimeout();
std::chrono::milliseconds versionLookupTimeout();

QString stringValue(const QString &key, const QString &defaultValue);
int intValue(const QString &key, int defaultValue);
void setValue(const QString &key, const QVariant &value);

} // namespace ZTAppSettings
