/*
 * A help window with no maximise or minimise buttons, holding a single help page as its root and
 * titled with the localised help text.
 */
#include "Help/ZTHelpWinCtrl.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Help/ZTHelpViewController.h"

ZTHelpWinCtrl::ZTHelpWinCtrl()
{
    setObjectName(QStringLiteral("ZTHelpWinCtrl"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
}

void ZTHelpWinCtrl::initSubviews()
{
    // The page is kept so that helpViewCtrl() can hand it out.
    m_helpViewCtrl = KKMake<ZTHelpViewController>();
    setRootViewController(m_helpViewCtrl);
}

void ZTHelpWinCtrl::didBuild()
{
    // The base class builds first, and only then is the content size set to 300 x 300.
    ZTWindowController::didBuild();
    setWindowContentSize(QSize(300, 300), true, false, true);
}

void ZTHelpWinCtrl::updateLocalizableStrings()
{
    setWindowTitle(ZTLocalizedString(QStringLiteral("text_help")));
}
