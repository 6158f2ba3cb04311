/*
 * Paints the stored fill under QPushButton's own drawing; an invalid colour skips the fill.
 */
#include "Base/ZTCustomBGButton.h"

#include <QPainter>

void ZTCustomBGButton::paintEvent(QPaintEvent *event)
{
    if (m_BGColor.isValid()) {
        QPainter painter(this);
        painter.fillRect(rect(), m_BGColor);
    }
    QPushButton::paintEvent(event);
}
