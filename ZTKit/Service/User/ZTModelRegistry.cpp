/*
 * Runs the start-up registrations in one place. The models and the device manager register their
 * own tables, and three contacts tables get set-up functions by table name. The session links'
 * defaults are installed last.
 */
#include "Service/User/ZTModelRegistry.h"

#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTDeviceManager.h"
#include "Service/User/ZTSessionLinks.h"

namespace ZTModelRegistry {

void registerWithDAO()
{
    ZTUserModel::registerWithDAO();
    ZTFaxModel::registerWithDAO();
    ZTDeviceModel::registerWithDAO();
    ZTDeviceManager::registerWithDAO();
    // These tables are registered by name with a set-up function, not through a model's own
    // registerWithDAO.
    ZTDAO::registerTableSetUp(QStringLiteral("Contacts"), &ZTContactsModel::initTable);
    ZTDAO::registerTableSetUp(QStringLiteral("Phone"), &ZTContactsPhoneModel::initTable);
    ZTDAO::registerTableSetUp(QStringLiteral("Classified"), &ZTContactsClassifiedModel::initTable);
    ZTSessionLinks::installDefaults();
}

} // namespace ZTModelRegistry
