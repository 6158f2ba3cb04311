/*
 * After the kit's own setup, makes the bar standalone, kHeight tall and transparent, with a bold
 * 15-pixel title.
 */
#include "Account/MVAccountNavigationBar.h"

#include "Navigation/KKNavigationBarLayout.h"

#include <QApplication>
#include <QLabel>

MVAccountNavigationBar::MVAccountNavigationBar(QWidget *parent) : KKNavigationBar(parent) {}

void MVAccountNavigationBar::initSubviews()
{
    KKNavigationBar::initSubviews();
    setBarPosition(KKNavigationBarLayout::Standalone);
    setBarHeight(kHeight);
    setBackgroundColor(Qt::transparent);
    QFont font = titleLabel()->font();
    font.setPixelSize(15);
    font.setBold(true);
    titleLabel()->setFont(font);
}

void MVAccountNavigationBar::updateAppearance()
{
    KKNavigationBar::updateAppearance();
    // On each appearance change, after the base class has applied its own colours, the title's
    // text colour is read again from the application palette, so it follows light and dark.
    QPalette palette = titleLabel()->palette();
    palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    titleLabel()->setPalette(palette);
}
