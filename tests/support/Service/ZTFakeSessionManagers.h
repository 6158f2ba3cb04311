/*
 * Two test doubles implement the device and fax manager interfaces with public fields. Each
 * override bumps a counter, appends its argument to a list, or hands back a field by reference. A
 * test can fill the maps and lists before driving the code under test and read them afterwards.
 * The results of remove() and addSendFaxTask() come from removeAnswer and queueAnswer, so a test
 * can make those calls fail.
 */
#pragma once

#include "Model/Device/ZTDeviceModel.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Model/Manager/ZTFaxManagerInterface.h"

#include <QStringList>

// In-memory stand-ins for the session's managers: they keep the device maps
// and selection in memory and count what they are asked.
class ZTFakeDeviceManager : public ZTDeviceManagerInterface
{
public:
    void start() override { ++startCount; }
    void close() override { ++closeCount; }
    // The call is counted whether removeAnswer reports success or failure.
    bool remove() override
    {
        ++removeCount;
        return removeAnswer;
    }

    // References to the fields themselves, so edits the code under test makes land in the maps the
    // test inspects.
    ZTDeviceMap &allDevicesMap() override { return allDevices; }
    ZTDeviceMap &devicesMap() override { return devices; }
    ZTDeviceMap &deletedDevicesMap() override { return deletedDevices; }
    QList<ZTDeviceModelPtr> &devicesList() override { return list; }

    bool isSelectedAll() const override { return selectedAll; }
    void setIsSelectedAll(bool isSelectedAll) override { selectedAll = isSelectedAll; }
    void selectAllDevice() override
    {
        // Only devices in `list` are marked; a device held only in the maps keeps its flag.
        ++selectAllCount;
        for (const ZTDeviceModelPtr &device : std::as_const(list))
            device->setIsSelected(true);
        selectedAll = true;
    }
    void selectDevice(const ZTDeviceModelPtr &device) override
    {
        // Exactly the given device stays selected among `list`, compared by pointer; a null device
        // leaves every listed one unselected and is still recorded.
        for (const ZTDeviceModelPtr &listed : std::as_const(list))
            listed->setIsSelected(listed == device);
        if (device)
            device->setIsSelected(true);
        selectedAll = false;
        selectedDevices << device;
    }
    void removeSessionWithDeviceID(const QString &deviceID) override { closedSessionIDs << deviceID; }

    // An added, selected server with that ID.
    ZTDeviceModelPtr addSelectedDevice(const QString &id)
    {
        // One object goes into devices, allDevices and list, so a change made through any of them
        // shows in the others; deletedDevices is left alone.
        auto device = std::make_shared<ZTDeviceModel>();
        device->setHexID(id);
        device->setIsSelected(true);
        devices.insert(id, device);
        allDevices.insert(id, device);
        list << device;
        return device;
    }

    int startCount = 0;
    int closeCount = 0;
    int removeCount = 0;
    bool removeAnswer = true;

    ZTDeviceMap allDevices;
    ZTDeviceMap devices;
    ZTDeviceMap deletedDevices;
    QList<ZTDeviceModelPtr> list;
    bool selectedAll = false;
    int selectAllCount = 0;
    QList<ZTDeviceModelPtr> selectedDevices;
    QStringList closedSessionIDs;
};

class ZTFakeFaxManager : public ZTFaxManagerInterface
{
public:
    void start() override { ++startCount; }
    void close() override { ++closeCount; }
    // Types are kept in call order, repeats included.
    void synchronize(int type) override { synchronizeTypes << type; }
    void removeFaxsFormDatabaseWithDeviceID(const QString &deviceID) override { forgottenDeviceIDs << deviceID; }
    ZTFaxMap &faxMap() override { return faxes; }
    const QList<ZTFaxModelPtr> &inboxFaxList() const override { return inbox; }
    void cancelSendingFax(const ZTFaxModelPtr &fax) override { cancelledFaxes << fax; }
    bool addSendFaxTask(const ZTFaxModelPtr &fax) override
    {
        queuedFaxes << fax;
        return queueAnswer;
    }
    void addNewInboxFax(const ZTFaxModelPtr &fax) override { newInboxFaxes << fax; }
    // Always reports success; unlike queueing, there is no answer field to turn this into a
    // failure.
    bool downloadFileWithFax(const ZTFaxModelPtr &fax) override
    {
        downloadRequests << fax;
        return true;
    }

    int startCount = 0;
    int closeCount = 0;
    QList<ZTFaxModelPtr> newInboxFaxes;
    QList<ZTFaxModelPtr> downloadRequests;
    QList<int> synchronizeTypes;
    QStringList forgottenDeviceIDs;
    ZTFaxMap faxes;
    QList<ZTFaxModelPtr> inbox;
    QList<ZTFaxModelPtr> cancelledFaxes;
    QList<ZTFaxModelPtr> queuedFaxes;
    bool queueAnswer = true;
};
