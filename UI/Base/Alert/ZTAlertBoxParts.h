#pragma once

#include "Base/ZTDrawView.h"

#include <QColor>

class ZTButton;
class ZTLabel;

// The pieces the alert boxes share: their flat buttons, their title label and
// the separators above and between the button row.
namespace ZTAlertBoxParts {

ZTButton *makeButton(QWidget *box);
ZTLabel *makeTitleLabel(QWidget *box, bool bold);
// Gives both modes' pressed background and the title colour to a box button.
void styleButton(ZTButton *button, const QColor &titleColor, bool dark);
// A line across the box 40 points above its bottom and, with `divided`, one
// down the middle of the row. `lineWidth` 1 or 0.5.
ZTDrawView::Handle rowSeparators(QColor color, bool divided, double lineWidth = 1.0);
// The separator grey of the mode at the moment of building.
QColor separatorGrey(bool dark);
bool isDarkMode();

} // namespace ZTAlertBoxParts
