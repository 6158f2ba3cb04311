/*
 * Builds navigation stacks whose bars are MVNavigationBar, and repaints the stack's window colour
 * from the light/dark pair on each appearance update.
 */
#include "Base/Navigation/MVNavigationController.h"

#include "Base/Navigation/MVNavigationBar.h"
#include "Base/ZTColorFunctions.h"

MVNavigationController::MVNavigationController(KKPage *root, QWidget *parent)
    : KKNavigationController(root, [] { return static_cast<KKNavigationBar *>(KKMake<MVNavigationBar>()); }, parent)
{
    // Without auto-fill, the Window colour set in updateAppearance would not be painted.
    setAutoFillBackground(true);
}

QColor MVNavigationController::backgroundColor()
{
    return ZTColor::hexColorWithLight(0xF7F7F7, 0x111111);
}

void MVNavigationController::updateAppearance()
{
    KKNavigationController::updateAppearance();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, backgroundColor());
    setPalette(colours);
}
