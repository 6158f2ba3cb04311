#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

// Line and gradient drawing of the older views' draw handlers, and the
// control sizing helpers.
namespace ZTDrawing {

// A straight line of `width` between the two points in `color`.
void drawLine(QPainter &painter, double beginX, double beginY, double endX, double endY, double width,
              const QColor &color);
// A vertical gradient over `rect`, `start` at the top and `end` at the bottom;
// nothing when either colour is invalid.
void drawLinearGradient(QPainter &painter, const QRectF &rect, const QColor &start, const QColor &end);

// The widget at its preferred size, `extraWidth` wider.
void sizeToFitWithAddingWidth(QWidget *widget, int extraWidth);
// The same, keeping its y and taking `height`.
void sizeToFitWithHeight(QWidget *widget, int height, int extraWidth);

} // namespace ZTDrawing
