#pragma once

#include "Foundation/ZTAppSettings.h"

#include <QString>
#include <QVariant>

// The settings that keep discovery and server connections on loopback: the
// broadcast goes to `target` on `requestPort`, replies come back on
// `replyPort` (0: any), and servers' services sit at `portBase`. Put back
// when it goes.
class ZTLoopbackNetworkSettings
{
public:
    ZTLoopbackNetworkSettings(const QString &target, quint16 requestPort, quint16 replyPort, quint16 portBase)
    {
        ZTAppSettings::setValue(QStringLiteral("DiscoveryBroadcastAddress"), target);
        ZTAppSettings::setValue(QStringLiteral("DiscoveryRequestPort"), requestPort);
        ZTAppSettings::setValue(QStringLiteral("DiscoveryReplyPort"), replyPort);
        ZTAppSettings::setValue(QStringLiteral("DiscoverySourcePort"), 0);
        ZTAppSettings::setValue(QStringLiteral("LocalServicePortBase"), portBase);
    }
    ~ZTLoopbackNetworkSettings()
    {
        for (const char *key : {"DiscoveryBroadcastAddress", "DiscoverySourcePort", "DiscoveryRequestPort",
                                "DiscoveryReplyPort", "LocalServicePortBase"})
            ZTAppSettings::setValue(QString::fromLatin1(key), QVariant());
    }
    ZTLoopbackNetworkSettings(const ZTLoopbackNetworkSettings &) = delete;
    ZTLoopbackNetworkSettings &operator=(const ZTLoopbackNetworkSettings &) = delete;
};
