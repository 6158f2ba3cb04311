/*
 * Registers the account records with ZTDAO and then the device records, in that order.
 */
#include "Model/ZTModelRegistry.h"

#include "Model/Device/ZTDeviceModel.h"
#include "Model/User/ZTUserModel.h"

namespace ZTModelRegistry {

void registerWithDAO()
{
    ZTUserModel::registerWithDAO();
    ZTDeviceModel::registerWithDAO();
}

} // namespace ZTModelRegistry
