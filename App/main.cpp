/*
 * Bounds the thread pools first, then returns merovaMain's exit code unchanged.
 */
#include "MerovaMain.h"

#include "Foundation/ZTFreedMemory.h"

int main(int argc, char **argv)
{
    ZTFreedMemory::boundThreadPools();
    return merovaMain(argc, argv);
}
