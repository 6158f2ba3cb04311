#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

// Rounded rectangles with a chosen set of rounded corners. Corner bits:
// 1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right (3 both top, 12
// both bottom, 15 all). Each corner is one cubic curve whose control points
// lie 0.45 of the radius from the corner.
namespace KKBezierPath {

enum Corner : unsigned { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8, AllCorners = 15 };

// The rectangle in y-up coordinates (maxY is the top).
QPainterPath roundedRect(const QRectF &rect, unsigned corners, const QSizeF &radii);

// A rectangle given from the top of a view, the bits naming the corners as
// seen on screen. `flipped` views (y down, every widget) use the rectangle
// as is; unflipped ones mirror it in the view's height.
QPainterPath roundedRectInView(const QRectF &rect, unsigned corners, const QSizeF &radii, bool flipped,
                               const QRectF &viewBounds);

// The platform's uniform rounded rectangle.
QPainterPath roundedRect(const QRectF &rect, double radius);

} // namespace KKBezierPath
