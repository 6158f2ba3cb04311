/*
 * Keeps the process-wide animation switch in one static flag, read once from the environment and
 * consulted by duration().
 */
#include "Animation/KKAnimations.h"

#include <QtGlobal>

namespace {

bool &flag()
{
    static bool enabled = qEnvironmentVariableIsEmpty("MEROVA_NO_ANIMATIONS");
    return enabled;
}

} // namespace

namespace KKAnimations {

bool enabled()
{
    return flag();
}

void setEnabled(bool enabled)
{
    flag() = enabled;
}

int duration(int milliseconds)
{
    return enabled() ? milliseconds : 0;
}

} // namespace KKAnimations
