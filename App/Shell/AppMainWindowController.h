#pragma once

#include "Base/Window/ZTWindowController.h"
#include "Device/ZTDeviceWorkQuestion.h"

#include <QSize>

// What the main windows of both screen generations do alike: built, the window
// takes its size and becomes the program's main window; its close button never
// closes it: with a tray icon the window hides (the tray brings it back),
// without one it minimises, so the user never loses the way back. Only
// sign-out closes it. The subclasses make their root page in initSubviews().
// Quit and sign-out, which do close it, ask first while a server page inside
// it is at work: its work would stop with the window.
class AppMainWindowController : public ZTWindowController
{
    Q_OBJECT
public:
    AppMainWindowController(const QString &name, const QSize &size, const QSize &minimumSize);

    void askToClose(std::function<void(bool mayClose)> answer, CloseReason reason = CloseReason::Close) override;

protected:
    void didBuild() override;
    bool windowShouldClose() override;

private:
    QSize m_size;
    QSize m_minimumSize;
    ZTDeviceWorkQuestion m_workQuestion;
};
