#include "Model/ZTModelRegistry.h"

#include "Model/User/ZTUserModel.h"

namespace ZTModelRegistry {

void registerWithDAO()
{
    ZTUserModel::registerWithDAO();
}

} // namespace ZTModelRegistry
