/*
 * Keeps the registered pictures and each picture's kept objects in function-local statics, so
 * registrars can use them during static initialization; clear destroys newest first.
 */
#include "ZTScreenshotRegistry.h"

std::vector<ZTScreenshot> &ZTScreenshotRegistry::all()
{
    static std::vector<ZTScreenshot> screenshots;
    return screenshots;
}

std::vector<std::shared_ptr<void>> &ZTScreenshotScope::items()
{
    static std::vector<std::shared_ptr<void>> kept;
    return kept;
}

std::map<std::string, void *> &ZTScreenshotScope::byTag()
{
    static std::map<std::string, void *> named;
    return named;
}

void ZTScreenshotScope::clear()
{
    byTag().clear();
    auto &kept = items();
    while (!kept.empty())
        kept.pop_back();
}
