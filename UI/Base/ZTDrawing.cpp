/*
 * The two drawing calls save and restore the painter around their own pen or fill, so the caller's
 * painter state is untouched. The sizing calls take the widget's sizeHint and add extra width.
 */
#include "Base/ZTDrawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace ZTDrawing {

void drawLine(QPainter &painter, double beginX, double beginY, double endX, double endY, double width,
              const QColor &color)
{
    painter.save();
    // Flat caps end the line exactly at the given points instead of extending it by half the
    // width.
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(beginX, beginY), QPointF(endX, endY));
    painter.restore();
}

void drawLinearGradient(QPainter &painter, const QRectF &rect, const QColor &start, const QColor &end)
{
    if (!start.isValid() || !end.isValid() || rect.isEmpty())
        return;
    painter.save();
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    painter.fillRect(rect, gradient);
    painter.restore();
}

void sizeToFitWithAddingWidth(QWidget *widget, int extraWidth)
{
    if (!widget)
        return;
    // Both sizing helpers return silently on null; with a hint of 80x24 and extraWidth 20 the
    // widget becomes 100x24.
    const QSize hint = widget->sizeHint();
    widget->resize(hint.width() + extraWidth, hint.height());
}

void sizeToFitWithHeight(QWidget *widget, int height, int extraWidth)
{
    if (!widget)
        return;
    const QSize hint = widget->sizeHint();
    // Unlike the helper above, the height ignores the hint, and the current x and y are passed
    // back unchanged.
    widget->setGeometry(widget->x(), widget->y(), hint.width() + extraWidth, height);
}

} // namespace ZTDrawing
