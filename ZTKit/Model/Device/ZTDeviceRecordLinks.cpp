/*
 * Keeps two process-wide copies, the installed defaults and the entries in use. The entries in use
 * start as a copy of the defaults on their first use, and installing replaces both.
 */
#include "Model/Device/ZTDeviceRecordLinks.h"

namespace {

ZTDeviceRecordLinks &installedDefaults()
{
    static ZTDeviceRecordLinks links;
    return links;
}

} // namespace

ZTDeviceRecordLinks &ZTDeviceRecordLinks::shared()
{
    static ZTDeviceRecordLinks links = defaults();
    return links;
}

ZTDeviceRecordLinks ZTDeviceRecordLinks::defaults()
{
    return installedDefaults();
}

void ZTDeviceRecordLinks::installDefaults(const ZTDeviceRecordLinks &links)
{
    installedDefaults() = links;
    shared() = links;
}
