/*
 * Paints the drag overlay: either a centred, word-wrapped title or, without a title, a plus sign,
 * then optionally a dashed rounded frame. Mouse events pass through to the widgets below. The plus
 * geometry and the frame rectangle are static, so they can be computed without a widget.
 */
#include "Base/Drop/ZTDragDecorateView.h"

#include "Base/ZTTextHelpers.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

ZTDragDecorateView::ZTDragDecorateView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZTDragDecorateView::setHasBorder(bool has)
{
    m_hasBorder = has;
    update();
}

void ZTDragDecorateView::setTitle(const QString &title)
{
    m_title = title;
    update();
}

ZTDragDecorateView::Plus ZTDragDecorateView::plus(double w, double h)
{
    // Example: for a 200×100 view the length is 40 and the line width 2; the horizontal stroke
    // runs from (80, 50) to (120, 50) and the vertical one from (100, 30) to (100, 70).
    const double length = std::ceil(std::min(w, h) * 0.4);
    const double x = (w - length) / 2;
    const double y = (h - length) / 2;
    return {length, std::ceil(0.05 * length), QLineF(x, h / 2, x + length, h / 2), QLineF(w / 2, y, w / 2, y + length)};
}

void ZTDragDecorateView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const QColor grey(Qt::darkGray);
    if (!m_title.isEmpty()) {
        QFont font = ZTTextHelpers::systemFont(30);
        painter.setFont(font);
        painter.setPen(grey);
        // The text keeps 35 points off each edge; the clamp gives a small view an empty area
        // instead of a negative one.
        const QRectF area(35, 35, std::max(w - 70, 0.0), std::max(h - 70, 0.0));
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, m_title);
    } else {
        const Plus p = plus(w, h);
        painter.setPen(QPen(grey, p.lineWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(p.horizontal);
        painter.drawLine(p.vertical);
    }
    // The frame is inset 30 on each side, so at 60 points or less in either direction it would
    // have no positive size and is skipped.
    if (m_hasBorder && w > 60 && h > 60) {
        QPen pen(grey, 5.0);
        // Qt's dash lengths count in pen widths.
        pen.setDashPattern({10.0 / 5.0, 5.0 / 5.0});
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(borderRect(w, h), 20, 20);
    }
}
