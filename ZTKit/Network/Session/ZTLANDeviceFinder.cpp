/*
 * Holds the current LAN finder as a plain pointer that is never deleted here.
 */
#include "Network/Session/ZTLANDeviceFinder.h"

namespace {
ZTLANDeviceFinder *currentFinder = nullptr;
}

ZTLANDeviceFinder *ZTLANDeviceFinder::current()
{
    return currentFinder;
}

void ZTLANDeviceFinder::setCurrent(ZTLANDeviceFinder *finder)
{
    currentFinder = finder;
}
