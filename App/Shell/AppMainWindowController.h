#pragma once

#include "Base/Window/ZTWindowController.h"

#include <QSize>

// What the main windows of both screen generations do alike: built, the window
// takes its size and becomes the program's main window; its close button never
// closes it: with a tray icon the window hides (the tray brings it back),
// without one it minimises, so the user never loses the way back. Only
// sign-out closes it. The subclasses make their root page in initSubviews().
class AppMainWindowController : public ZTWindowController
{
    Q_OBJECT
public:
    AppMainWindowController(const QString &name, const QSize &size, const QSize &minimumSize);

protected:
    void didBuild() override;
    bool windowShouldClose() override;

private:
    QSize m_size;
    QSize m_minimumSize;
};
