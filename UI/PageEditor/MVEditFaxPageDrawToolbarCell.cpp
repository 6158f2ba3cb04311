/*
 * Paints one tool row itself: the icon at the left, the elided title after it, and a rounded plate
 * behind both while selected. A left-button press followed by a release inside the row becomes
 * clicked(). Colours follow the light or dark appearance at paint time, so the setters only store
 * a value and repaint.
 */
#include "PageEditor/MVEditFaxPageDrawToolbarCell.h"

#include "Appearance/KKAppearanceManager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

MVEditFaxPageDrawToolbarCell::MVEditFaxPageDrawToolbarCell(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
}

void MVEditFaxPageDrawToolbarCell::setIcon(const QIcon &icon)
{
    m_icon = icon;
    update();
}

void MVEditFaxPageDrawToolbarCell::setTitle(const QString &title)
{
    m_title = title;
    update();
}

void MVEditFaxPageDrawToolbarCell::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void MVEditFaxPageDrawToolbarCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool light = KKIsLightAppearance();
    if (m_selected) {
        QPainterPath plate;
        // The plate is inset 5 px on every side and has 5 px corners.
        plate.addRoundedRect(QRectF(rect()).adjusted(5, 5, -5, -5), 5, 5);
        painter.fillPath(plate, light ? QColor::fromRgb(0xDEDEDE) : QColor::fromRgb(0x303030));
    }
    const QRect iconRect(10 + 5, (height() - 20) / 2, 20, 20);
    m_icon.paint(&painter, iconRect);
    QFont font = this->font();
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(light ? QColor(0x26, 0x26, 0x26) : QColor(0xE6, 0xE6, 0xE6));
    // The title starts 10 px after the icon and stops 10 px short of the right edge.
    // iconRect.right() is 15 + 20 - 1 = 34, so x is 45, and a 200 px wide cell leaves 145 px
    // before the title is cut with an ellipsis.
    const QRect titleRect(iconRect.right() + 1 + 10, 0, width() - iconRect.right() - 1 - 10 - 10, height());
    painter.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(m_title, Qt::ElideRight, titleRect.width()));
}

void MVEditFaxPageDrawToolbarCell::mousePressEvent(QMouseEvent *event)
{
    // A press with any other button clears the flag, so its release cannot click.
    m_pressed = event->button() == Qt::LeftButton;
}

void MVEditFaxPageDrawToolbarCell::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs a left-button press and a release inside the cell. Dragging out before
    // releasing cancels it.
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}
