/*
 * Builds the buttons, title label and separator painting that alert boxes share. The factories
 * create children of the given box and show them. The styling and separator helpers take the dark
 * flag or colour from the caller, and isDarkMode() reads the current appearance.
 */
#include "Base/Alert/ZTAlertBoxParts.h"

#include "Base/ZTAppearance.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTLabel.h"
#include "Base/ZTTextHelpers.h"

#include <QPainter>

#include <cmath>

namespace ZTAlertBoxParts {

bool isDarkMode()
{
    // Any mode other than 0 counts as dark.
    return ZTAppearance::appearance()->mode() != 0;
}

ZTButton *makeButton(QWidget *box)
{
    auto *button = new ZTButton(box);
    button->setFont(ZTTextHelpers::systemFont(15));
    // Tab focus only, so a mouse click on a button does not take keyboard focus.
    button->setFocusPolicy(Qt::TabFocus);
    button->show();
    return button;
}

ZTLabel *makeTitleLabel(QWidget *box, bool bold)
{
    auto *label = new ZTLabel(box);
    QFont font = ZTTextHelpers::systemFont(15);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(15, 0, 15, 0);
    label->show();
    return label;
}

void styleButton(ZTButton *button, const QColor &titleColor, bool dark)
{
    if (!button)
        return;
    button->setTitleColor(titleColor, ZTButtonStateNormal);
    button->setBackgroundColor(ZTColor::white(dark ? 0.1 : 0.9), ZTButtonStatePressed);
    button->updateView();
}

QColor separatorGrey(bool dark)
{
    return ZTColor::white(dark ? 0.5 : 0.9);
}

ZTDrawView::Handle rowSeparators(QColor color, bool divided, double lineWidth)
{
    return [color, divided, lineWidth](QPainter &painter, const QRectF &bounds) {
        // The row line sits 40 above the bottom, floored to a whole pixel; the +0.5 centres a
        // 1-wide pen on that pixel row. A height of 120.7 puts the line at y = 80.5.
        const double y = std::floor(bounds.height() - 40);
        painter.setPen(QPen(color, lineWidth));
        painter.drawLine(QPointF(0, y + 0.5), QPointF(bounds.width(), y + 0.5));
        if (divided) {
            // The divider runs from the row line to the bottom at half the width, floored: a width
            // of 271 gives x = 135.5.
            const double x = std::floor(bounds.width() / 2);
            painter.drawLine(QPointF(x + 0.5, y), QPointF(x + 0.5, bounds.height()));
        }
    };
}

} // namespace ZTAlertBoxParts
