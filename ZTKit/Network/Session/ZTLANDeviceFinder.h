#pragma once

#include <QObject>
#include <QString>
#include <functional>

// The LAN search a login falls back on: asks the local network for one server
// and reports the local address it answers from. The discovery session
// provides it (setCurrent); without one no search is possible.
class ZTLANDeviceFinder
{
public:
    using Found = std::function<void(const QString &localAddress)>;

    virtual ~ZTLANDeviceFinder() = default;

    // Searches for the server with this ID; `found` runs on the main thread
    // whenever it answers, until cancelFind or the receiver's destruction. The
    // caller bounds the wait.
    virtual void findLANDevice(const QString &deviceID, QObject *receiver, Found found) = 0;
    virtual void cancelFind(QObject *receiver) = 0;

    static ZTLANDeviceFinder *current();
    // nullptr: no search.
    static void setCurrent(ZTLANDeviceFinder *finder);
};
