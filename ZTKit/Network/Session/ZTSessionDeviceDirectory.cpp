/*
 * Keeps the process-wide directory pointer: current() answers the one set with setCurrent, or else
 * a function-local in-memory directory built on first use.
 */
#include "Network/Session/ZTSessionDeviceDirectory.h"

#include "Network/Session/ZTMemorySessionDeviceDirectory.h"

namespace {
ZTSessionDeviceDirectory *currentDirectory = nullptr;
}

ZTSessionDeviceDirectory *ZTSessionDeviceDirectory::current()
{
    static ZTMemorySessionDeviceDirectory memoryDirectory;
    return currentDirectory ? currentDirectory : &memoryDirectory;
}

void ZTSessionDeviceDirectory::setCurrent(ZTSessionDeviceDirectory *directory)
{
    currentDirectory = directory;
}
