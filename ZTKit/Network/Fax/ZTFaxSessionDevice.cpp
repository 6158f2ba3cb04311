/*
 * Looks up an active server record by product ID through the device manager, reporting
 * CommandFailed to the caller's failure callback when none is found.
 */
#include "Network/Fax/ZTFaxSessionDevice.h"

#include "Database/ZTDAO.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Network/Session/ZTSessionStatus.h"
#include "Service/Manager/ZTDeviceManagerInterface.h"

namespace ZTFaxSessionDevice {

std::shared_ptr<ZTDeviceModel> deviceFromProductID(const QString &deviceID, const ZTDeviceSession::FailureBlock &failure)
{
    ZTDeviceModelPtr device;
    // An empty ID or a missing device manager skips the lookup and leaves the device null.
    if (!deviceID.isEmpty()) {
        if (const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager())
            device = manager->devicesMap().value(ZTDeviceModel::keyWithID(deviceID));
    }
    if (!device)
        ZTDeviceSession::performFailureBlock(failure, ZTSessionStatus::CommandFailed);
    return device;
}

} // namespace ZTFaxSessionDevice
