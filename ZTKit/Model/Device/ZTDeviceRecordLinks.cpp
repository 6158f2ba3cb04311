#include "Model/Device/ZTDeviceRecordLinks.h"

ZTDeviceRecordLinks &ZTDeviceRecordLinks::shared()
{
    static ZTDeviceRecordLinks links;
    return links;
}
