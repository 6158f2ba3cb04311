/*
 * Supplies the kit's system colours for the current appearance. The accent, the control background
 * and the label colour are read from the application palette on each call. The other colours are
 * fixed pairs chosen by KKIsLightAppearance(), so callers always get the appearance in use without
 * caching anything.
 */
#include "Appearance/KKSystemColors.h"

#include "Appearance/KKAppearanceManager.h"

#include <QApplication>
#include <QPalette>

namespace KKSystemColors {

namespace {

bool light()
{
    return KKIsLightAppearance();
}

} // namespace

QColor systemAccentColor()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
}

QColor systemSelectedContentBackgroundColor()
{
    return systemAccentColor();
}

QColor systemUnemphasizedSelectedContentBackgroundColor()
{
    return light() ? QColor(0xDC, 0xDC, 0xDC) : QColor(0x46, 0x46, 0x48);
}

QColor systemHighlightColor()
{
    // The highlight is the accent made translucent: 0.3 alpha in a light appearance and 0.45 in a
    // dark one.
    QColor color = systemAccentColor();
    color.setAlphaF(light() ? 0.3 : 0.45);
    return color;
}

QColor separatorColor()
{
    return light() ? QColor(0, 0, 0, 26) : QColor(255, 255, 255, 28);
}

QColor controlBackgroundColor()
{
    return QApplication::palette().color(QPalette::Base);
}

QColor labelColor()
{
    return QApplication::palette().color(QPalette::Text);
}

QColor secondaryLabelColor()
{
    // Secondary text still reads at 4.5:1 on white and the light greys.
    return light() ? QColor(0, 0, 0, 150) : QColor(255, 255, 255, 140);
}

} // namespace KKSystemColors
