#include "Network/Session/ZTSessionRegistry.h"

#include "Network/Session/ZTMemorySessionRegistry.h"

namespace {

ZTSessionRegistry *installedRegistry = nullptr;

ZTSessionRegistry *memoryRegistry()
{
    // Lives as long as the process; sessions still held at exit go with it.
    static auto *registry = new ZTMemorySessionRegistry;
    return registry;
}

} // namespace

ZTSessionRegistry *ZTSessionRegistry::current()
{
    return installedRegistry ? installedRegistry : memoryRegistry();
}

void ZTSessionRegistry::setCurrent(ZTSessionRegistry *registry)
{
    installedRegistry = registry;
}
