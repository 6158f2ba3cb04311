/*
 * Keeps one process-wide set of shell entry points, built on first use with only the desktop
 * opener filled in. Reset rebuilds that set, and each call helper reads the entry afresh, so a
 * replaced function takes effect on the next call.
 */
#include "Settings/ZTSettingsShellLinks.h"

#include "Service/Version/ZTVersion.h"

#include <QDesktopServices>

namespace {

ZTSettingsShellLinks defaultLinks()
{
    ZTSettingsShellLinks links;
    links.openURL = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return links;
}

} // namespace

ZTSettingsShellLinks &ZTSettingsShellLinks::links()
{
    static ZTSettingsShellLinks shared = defaultLinks();
    return shared;
}

void ZTSettingsShellLinks::reset()
{
    links() = defaultLinks();
}

void ZTSettingsShellLinks::callShowLoginWindow()
{
    if (links().showLoginWindow)
        links().showLoginWindow();
}

void ZTSettingsShellLinks::callShowVersionInfo(const ZTVersion &version)
{
    if (links().showVersionInfo)
        links().showVersionInfo(version);
}

bool ZTSettingsShellLinks::openLink(const QUrl &url)
{
    // An empty or invalid URL, or a cleared opener, gives false without calling anything.
    if (url.isEmpty() || !url.isValid() || !links().openURL)
        return false;
    return links().openURL(url);
}
