#pragma once

#include <QList>
#include <QStringList>
#include <memory>

class ZTFaxModel;
class ZTContactsPhoneModel;
using ZTFaxModelPtr = std::shared_ptr<ZTFaxModel>;
using ZTContactsPhoneModelPtr = std::shared_ptr<ZTContactsPhoneModel>;

// What the shell asks of the screens it opens but does not own. A screen
// implements the interface on its window or page and is plugged into the
// shell's screen table (AppScreens), so the shell never includes it.

// The compose window: a request to send, forward (1) or reply to (2) a fax,
// or a new fax (0), optionally with recipients and documents.
class MVSendFaxRequestTarget
{
public:
    virtual ~MVSendFaxRequestTarget() = default;
    virtual void setSendFaxType(unsigned type, const ZTFaxModelPtr &fax, const QStringList &filePaths,
                                const QList<ZTContactsPhoneModelPtr> &phoneList) = 0;
};

// The contacts page: files dropped on the home window that are address books.
class MVContactsImportTarget
{
public:
    virtual ~MVContactsImportTarget() = default;
    virtual void importContactsFromFiles(const QStringList &filePaths) = 0;
};

class ZTDeviceModel;
using ZTDeviceModelPtr = std::shared_ptr<ZTDeviceModel>;

// The device page of the older main window: a request to open a server's
// voice monitor and start (or stop) listening to its line.
class ZTDeviceMonitorTarget
{
public:
    virtual ~ZTDeviceMonitorTarget() = default;
    virtual void monitorVoiceWithDevice(const ZTDeviceModelPtr &device, bool start) = 0;
};
