#include "Service/Manager/ZTFaxManager.h"

void ZTFaxManager::removeFaxsFormDatabaseWithDeviceID(const QString &)
{
}
