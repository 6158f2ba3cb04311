/*
 * Shared helpers of the fax sessions: looking up a server record by its ID through the DAO's
 * device manager, posting a notice with a fax as its object, and loading a fax's file into its
 * buffer once so later calls reuse it.
 */
#include "Network/Fax/ZTFaxSessionSupport.h"

#include "Database/ZTDAO.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"

namespace ZTFaxSession {

std::shared_ptr<ZTDeviceModel> deviceFromProductID(const QString &deviceID, const ZTDeviceSession::FailureBlock &failure)
{
    ZTDeviceModelPtr device;
    if (!deviceID.isEmpty()) {
        if (const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager())
            device = manager->devicesMap().value(ZTDeviceModel::keyWithID(deviceID));
    }
    // An empty ID, a missing manager and an unknown key all end here, so callers only return when
    // the result is null.
    if (!device)
        ZTDeviceSession::performFailureBlock(failure, ZTSessionStatus::CommandFailed);
    return device;
}

void postWithFax(const QString &name, const std::shared_ptr<ZTFaxModel> &fax)
{
    ZTObject::postNotificationName(name, QVariant::fromValue(fax));
}

const QByteArray &loadFileData(ZTFaxModel &fax)
{
    // The buffer acts as a cache: a non-empty buffer is returned as it is, without reading the
    // file again.
    if (fax.dataBuffer().isEmpty())
        fax.setDataBuffer(fax.getFileData());
    return fax.dataBuffer();
}

} // namespace ZTFaxSession
