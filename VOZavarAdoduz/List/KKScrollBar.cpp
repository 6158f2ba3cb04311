/*
 * Paints a scroll bar that keeps the platform style's geometry and input handling but draws its
 * own track, hairline, rounded handle and small step arrows. paintEvent gets the slider and
 * step-button rectangles from the style through initStyleOption and subControlRect, so the layout
 * stays the style's, and handleRect only insets the slider. The hover flag set by enterEvent and
 * leaveEvent, together with isSliderDown, picks the active handle colour. Each change of that flag
 * calls update, so the next paint uses it.
 */
#include "List/KKScrollBar.h"

#include "Appearance/KKAppearanceManager.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>

KKScrollBar::KKScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent)
{
    // Turns on hover tracking, so the widget receives hover enter and leave events.
    setAttribute(Qt::WA_Hover);
}

QColor KKScrollBar::trackColor(bool light)
{
    return light ? QColor(0xF4, 0xF4, 0xF4) : QColor(0x1C, 0x1C, 0x1E);
}

QColor KKScrollBar::handleColor(bool light, bool active)
{
    // 3:1 against the track even while idle; darker (light) or lighter
    // (dark) while the pointer is on it or it is dragged.
    if (light)
        return active ? QColor(0x6E, 0x6E, 0x73) : QColor(0x86, 0x86, 0x8B);
    return active ? QColor(0x8E, 0x8E, 0x93) : QColor(0x70, 0x70, 0x74);
}

QRect KKScrollBar::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect slider = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    // Example: a vertical slider at (0, 40, 15, 60) becomes (3, 41, 9, 58). That is 3 pixels off
    // each side edge and 1 off each end, so the handle sits as a thinner pill inside the track.
    if (orientation() == Qt::Vertical)
        return slider.adjusted(3, 1, -3, -1);
    return slider.adjusted(1, 3, -1, -3);
}

void KKScrollBar::paintEvent(QPaintEvent *)
{
    const bool light = KKIsLightAppearance();
    QPainter painter(this);
    painter.fillRect(rect(), trackColor(light));
    // A hairline between the track and the content.
    painter.setPen(light ? QColor(0xE2, 0xE2, 0xE2) : QColor(0x30, 0x30, 0x32));
    if (orientation() == Qt::Vertical)
        painter.drawLine(0, 0, 0, height() - 1);
    else
        painter.drawLine(0, 0, width() - 1, 0);
    // With no scroll range, where maximum is not above minimum, only the track and hairline are
    // drawn, with no handle and no arrows.
    if (maximum() <= minimum())
        return;

    QStyleOptionSlider option;
    initStyleOption(&option);
    const QColor ink = handleColor(light, m_hovered || isSliderDown());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    const QRectF handle = handleRect();
    // A radius of half the shorter side makes the ends fully round; a 9-pixel-wide handle gets
    // 4.5.
    const qreal radius = std::min(handle.width(), handle.height()) / 2;
    painter.drawRoundedRect(handle, radius, radius);

    // Small arrows where the style keeps its step buttons.
    const bool vertical = orientation() == Qt::Vertical;
    for (const auto control : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        const QRectF box = style()->subControlRect(QStyle::CC_ScrollBar, &option, control, this);
        // A style without step buttons gives these controls empty rectangles, and those are
        // skipped.
        if (box.isEmpty())
            continue;
        const QPointF c = box.center();
        // The arrow's half-size is a quarter of the box's shorter side, capped at 3; a 16-pixel
        // box gives min(3, 4) = 3.
        const qreal s = std::min<qreal>(3, std::min(box.width(), box.height()) / 4);
        const bool back = control == QStyle::SC_ScrollBarSubLine;
        QPainterPath arrow;
        if (vertical) {
            // d flips the triangle. For the upper button d = -s, so the base sits below the centre
            // and the tip above, pointing up; the lower button points down, and the horizontal
            // pair points left and right the same way.
            const qreal d = back ? -s : s;
            arrow.moveTo(c.x() - s, c.y() - d / 2);
            arrow.lineTo(c.x() + s, c.y() - d / 2);
            arrow.lineTo(c.x(), c.y() + d / 2);
        } else {
            const qreal d = back ? -s : s;
            arrow.moveTo(c.x() - d / 2, c.y() - s);
            arrow.lineTo(c.x() - d / 2, c.y() + s);
            arrow.lineTo(c.x() + d / 2, c.y());
        }
        arrow.closeSubpath();
        painter.drawPath(arrow);
    }
}

void KKScrollBar::enterEvent(QEnterEvent *event)
{
    // The hover state decides the active handle colour in paintEvent, and update repaints with it.
    m_hovered = true;
    update();
    QScrollBar::enterEvent(event);
}

void KKScrollBar::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QScrollBar::leaveEvent(event);
}
