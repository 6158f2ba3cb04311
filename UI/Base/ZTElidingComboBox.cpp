/*
 * Paints a combo box in two passes: first the frame and arrow through the style, then the label,
 * with the current text elided at the right to fit the edit field.
 */
#include "Base/ZTElidingComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

ZTElidingComboBox::ZTElidingComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

void ZTElidingComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect text = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Leaves room for the current icon plus a 4-pixel gap; with no icon, the whole field width
    // goes to the text.
    const int iconRoom = option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4;
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight,
                                                  std::max(0, text.width() - iconRoom - 2));
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
