#include "Model/User/ZTUserRecordLinks.h"

namespace {

ZTUserRecordLinks &installedDefaults()
{
    static ZTUserRecordLinks links;
    return links;
}

} // namespace

ZTUserRecordLinks &ZTUserRecordLinks::shared()
{
    static ZTUserRecordLinks links = defaults();
    return links;
}

ZTUserRecordLinks ZTUserRecordLinks::defaults()
{
    return installedDefaults();
}

void ZTUserRecordLinks::installDefaults(const ZTUserRecordLinks &links)
{
    installedDefaults() = links;
    shared() = links;
}
