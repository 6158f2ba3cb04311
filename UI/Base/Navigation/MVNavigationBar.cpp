/*
 * Sets up the standalone 55-high bar with a custom back icon and no separator line.
 */
#include "Base/Navigation/MVNavigationBar.h"

#include "Navigation/KKNavigationBarBackButton.h"

#include <QIcon>

MVNavigationBar::MVNavigationBar(QWidget *parent)
    : KKNavigationBar(parent)
{
}

void MVNavigationBar::initSubviews()
{
    // The base builds the subviews first, so backButton and separator exist before they are
    // changed.
    KKNavigationBar::initSubviews();
    setBarPosition(KKNavigationBarLayout::Standalone);
    setBarHeight(55);
    backButton()->setIcon(QIcon(QStringLiteral(":/images/base_go_forward.svg")));
    separator()->hide();
}
