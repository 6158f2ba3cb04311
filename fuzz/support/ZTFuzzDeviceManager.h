/*
 * An in-memory device manager whose start, close and session calls do nothing. Its map and list
 * accessors return its own members by reference, so callers fill them directly, and clear()
 * empties all four between inputs. Selection is kept only as one flag.
 */
#pragma once

#include "Model/Device/ZTDeviceModel.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"

// The session's device maps in memory, without discovery or sessions: what
// the device records and the cloud merge work on.
class ZTFuzzDeviceManager : public ZTDeviceManagerInterface
{
public:
    void start() override {}
    void close() override {}
    bool remove() override { return true; }

    // The three maps and the list are separate: inserting into one leaves the others unchanged.
    ZTDeviceMap &allDevicesMap() override { return m_all; }
    ZTDeviceMap &devicesMap() override { return m_added; }
    ZTDeviceMap &deletedDevicesMap() override { return m_deleted; }
    QList<ZTDeviceModelPtr> &devicesList() override { return m_list; }

    bool isSelectedAll() const override { return m_selectedAll; }
    void setIsSelectedAll(bool isSelectedAll) override { m_selectedAll = isSelectedAll; }
    void selectAllDevice() override { m_selectedAll = true; }
    // Only the flag is cleared; which device was chosen is not kept.
    void selectDevice(const ZTDeviceModelPtr &) override { m_selectedAll = false; }
    void removeSessionWithDeviceID(const QString &) override {}

    // The selection flag is left as it is.
    void clear()
    {
        m_all.clear();
        m_added.clear();
        m_deleted.clear();
        m_list.clear();
    }

private:
    ZTDeviceMap m_all;
    ZTDeviceMap m_added;
    ZTDeviceMap m_deleted;
    QList<ZTDeviceModelPtr> m_list;
    bool m_selectedAll = true;
};
