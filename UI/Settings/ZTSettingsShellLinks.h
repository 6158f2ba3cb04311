#pragma once

#include <QUrl>
#include <functional>

class ZTVersion;

// What the settings and help pages ask of the shell above them: open the
// login window after sign-out, offer a newer version in the update window,
// open a link with the desktop. The shell installs the first two; links open
// with the desktop's handler unless a test records them.
struct ZTSettingsShellLinks
{
    std::function<void()> showLoginWindow;
    std::function<void(const ZTVersion &version)> showVersionInfo;
    std::function<bool(const QUrl &url)> openURL;

    static ZTSettingsShellLinks &links();
    // Back to the defaults: nothing for the shell's entries, the desktop for links.
    static void reset();

    // Calls the entry when installed; an empty URL opens nothing.
    static void callShowLoginWindow();
    static void callShowVersionInfo(const ZTVersion &version);
    static bool openLink(const QUrl &url);
};
