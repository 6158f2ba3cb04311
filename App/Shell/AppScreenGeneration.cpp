#include "Shell/AppScreenGeneration.h"

#include "Foundation/ZTUserDefaults.h"

namespace {

const QString kOlderScreensKey = QStringLiteral("MVUsesOlderScreens");

} // namespace

namespace AppScreenGeneration {

bool usesOlderScreens()
{
    return ZTUserDefaults::value(kOlderScreensKey, false).toBool();
}

void setUsesOlderScreens(bool older)
{
    // The newer screens are the default: switching back leaves no key behind.
    if (older)
        ZTUserDefaults::setValue(kOlderScreensKey, true);
    else
        ZTUserDefaults::removeValue(kOlderScreensKey);
    ZTUserDefaults::synchronize();
}

} // namespace AppScreenGeneration
