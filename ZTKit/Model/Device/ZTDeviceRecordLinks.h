#pragma once

#include "Model/Device/ZTDeviceEndpoint.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class ZTDeviceModel;
using ZTDeviceModelPtr = std::shared_ptr<ZTDeviceModel>;

// What the device record starts in the layers built on top of it: the
// sessions of a server, the fax records and the cloud account. The record
// cannot include those layers, so the session layer installs the real
// entries as the defaults when the program starts (ZTSessionLinks); tests put
// doubles here. An entry left empty does nothing, except that a rename then
// fails with status 18.
struct ZTDeviceRecordLinks
{
    using FailureBlock = std::function<void(int status, const QString &message)>;

    // Starts the lasting keep-alive session of an active server.
    std::function<void(const ZTDeviceModelPtr &device)> keepDevice;
    // Reads the server's information and line settings into the record.
    std::function<void(const ZTDeviceModelPtr &device)> updateDeviceInformation;
    // Fetches and stores the server's advanced-parameter file.
    std::function<void(const ZTDeviceEndpoint &device, std::function<void(const QByteArray &data)> success,
                       FailureBlock failure)>
        downloadAdvancedParameters;
    std::function<void(const ZTDeviceEndpoint &device, const QByteArray &data, std::function<void()> success,
                       FailureBlock failure)>
        uploadAdvancedParameters;
    // The number of unread received faxes of a server.
    std::function<quint64(const QString &deviceID)> unreadInboxFaxCount;
    // Merges the account's server list with the cloud account (cloud accounts only).
    std::function<void()> cloudSynchronize;

    // The entries in use; the defaults until someone changes them.
    static ZTDeviceRecordLinks &shared();
    // The entries the program starts with: empty until installed.
    static ZTDeviceRecordLinks defaults();
    // Makes `links` the defaults and the entries in use.
    static void installDefaults(const ZTDeviceRecordLinks &links);
};
