/*
 * Keeps two function-local statics, the installed defaults and the shared entries in use. The
 * shared entries are copied from the defaults on their first use, and installDefaults overwrites
 * both.
 */
#include "Model/User/ZTUserRecordLinks.h"

namespace {

ZTUserRecordLinks &userRecordLinksInstalledDefaults()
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
    return userRecordLinksInstalledDefaults();
}

void ZTUserRecordLinks::installDefaults(const ZTUserRecordLinks &links)
{
    userRecordLinksInstalledDefaults() = links;
    shared() = links;
}
