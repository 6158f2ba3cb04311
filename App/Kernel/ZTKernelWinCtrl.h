#pragma once

#include "Shell/AppMainWindowController.h"

class ZTKernelViewController;

// The main window of the older screens, opened after an older-screen login:
// 1010 x 640 (at least 800 x 580). Its close button never closes it: with a
// tray icon it hides (the tray brings it back), without one it minimises.
// Only sign-out closes it.
class ZTKernelWinCtrl : public AppMainWindowController
{
    Q_OBJECT
public:
    ZTKernelWinCtrl();

    ZTKernelViewController *kernelViewController() const { return m_root; }

protected:
    void initSubviews() override;

private:
    ZTKernelViewController *m_root = nullptr;
};
