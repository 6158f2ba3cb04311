#include "Kernel/ZTKernelWinCtrl.h"

#include "Kernel/ZTKernelViewController.h"
#include "Shell/AppDelegate.h"
#include "Shell/AppMainMenu.h"

#include <QSystemTrayIcon>

ZTKernelWinCtrl::ZTKernelWinCtrl()
{
    setWindowTitle(QStringLiteral("Merova"));
    setObjectName(QStringLiteral("ZTKernelWinCtrl"));
}

void ZTKernelWinCtrl::initSubviews()
{
    m_root = KKMake<ZTKernelViewController>();
    setRootViewController(m_root);
    AppMainMenu::installOn(this);
}

void ZTKernelWinCtrl::didBuild()
{
    ZTWindowController::didBuild();
    setWindowContentSize(QSize(1010, 640), false, false, true);
    setContentMinimumSize(QSize(800, 580));
    AppDelegate::sharedAppDelegate()->setMainWindowController(this);
}

bool ZTKernelWinCtrl::windowShouldClose()
{
    AppDelegate *delegate = AppDelegate::sharedAppDelegate();
    if (delegate->statusItem() && delegate->statusItem()->isVisible())
        hide();
    else
        showMinimized();
    return false;
}
