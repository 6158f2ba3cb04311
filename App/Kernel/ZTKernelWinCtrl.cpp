/*
 * Builds the window around a ZTKernelViewController as its root view and installs the shared main
 * menu on it.
 */
#include "Kernel/ZTKernelWinCtrl.h"

#include "Kernel/ZTKernelViewController.h"
#include "Shell/AppMainMenu.h"

ZTKernelWinCtrl::ZTKernelWinCtrl()
    : AppMainWindowController(QStringLiteral("ZTKernelWinCtrl"), QSize(1010, 640), QSize(800, 580))
{
}

void ZTKernelWinCtrl::initSubviews()
{
    m_root = KKMake<ZTKernelViewController>();
    setRootViewController(m_root);
    AppMainMenu::installOn(this);
}
