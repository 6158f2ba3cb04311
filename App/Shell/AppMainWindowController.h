#pragma once

#include "Base/Window/ZTWindowController.h"
#include "Device/ZTDeviceWorkQuestion.h"

#include <QSize>

// What the main windows of both screen generations do alike: built, the window
// takes its size and becomes the program's main window; its close button never
// closes it: with a tray icon the window hides (the tray brings it back),
// without one it minimises, so the user never loses the way back. Only
// sign-out closes it. The subclasses make their root page in initSubviews().
// Quit and sign-out, which do close it, ask first while server work runs
// (a page of any window, a rename): it would stop with the windows.
class AppMainWindowController : public ZTWindowController
{
    Q_OBJECT
public:
    AppMainWindowController(const QString &name, const QSize &size, const QSize &minimumSize);

protected:
    // The one question before a Quit or sign-out over all server work then
    // running, asked over the main window once every window agreed.
    static void askAboutWorkUnderWay(CloseReason reason, std::function<void(bool mayGo)> answer);
    void didBuild() override;
    bool windowShouldClose() override;

private:
    QSize m_size;
    QSize m_minimumSize;
};
