/*
 * Builds the sign-in window, a titled window with a close button whose root page is a login view
 * controller. Once built, it sizes itself to kWidth by kHeight and hands itself to the account
 * shell's setMainWindowController hook if one is set.
 */
#include "Account/ZTLoginWinCtrl.h"

#include "Account/MVAccountShell.h"
#include "Account/ZTLoginViewController.h"
#include "Expand/Language/ZTLocalizedString.h"

ZTLoginWinCtrl::ZTLoginWinCtrl()
{
    setObjectName(QStringLiteral("ZTLoginWinCtrl"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

ZTLoginWinCtrl *ZTLoginWinCtrl::createByStoryboard()
{
    return KKMake<ZTLoginWinCtrl>();
}

void ZTLoginWinCtrl::initSubviews()
{
    m_loginViewController = KKMake<ZTLoginViewController>();
    setRootViewController(m_loginViewController);
    setWindowTitle(ZTLocalizedString(QStringLiteral("action_sign_in")));
}

void ZTLoginWinCtrl::didBuild()
{
    ZTWindowController::didBuild();
    setWindowContentSize(QSize(kWidth, kHeight), true, true, true);
    if (const auto &setMain = MVAccountShell::shared().setMainWindowController)
        setMain(this);
}

bool ZTLoginWinCtrl::windowShouldClose()
{
    // A close request first runs the shell's terminate hook when one is set; returning true then
    // lets the window close either way.
    if (const auto &terminate = MVAccountShell::shared().terminate)
        terminate();
    return true;
}
