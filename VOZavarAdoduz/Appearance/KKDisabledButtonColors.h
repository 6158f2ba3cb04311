#pragma once

#include <QColor>
#include <QPalette>

// The fill and title of a disabled button, chosen from the palette it is
// drawn with. Whatever the palette, the title keeps 3:1 on its ground: Qt's
// own palette gives #BEBEBE on #EFEFEF, 1.6:1.
namespace KKDisabledButtonColors {

// The palette's disabled button colour.
QColor fill(const QPalette &palette);

// The palette's disabled button text on `ground`, moved towards black or
// white (whichever stands further from the ground) where it is below 3:1.
QColor title(const QPalette &palette, const QColor &ground);

// The title on the palette's own disabled fill.
QColor title(const QPalette &palette);

} // namespace KKDisabledButtonColors
