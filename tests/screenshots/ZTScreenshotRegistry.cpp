#include "ZTScreenshotRegistry.h"

std::vector<ZTScreenshot> &ZTScreenshotRegistry::all()
{
    static std::vector<ZTScreenshot> screenshots;
    return screenshots;
}
