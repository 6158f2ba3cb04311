#pragma once

#include <QPointF>
#include <QSizeF>
#include <cmath>
#include <numbers>

// Plane geometry of the page editor's rotate-by-dragging.
inline bool ZTSizeIsZero(const QSizeF &size)
{
    return size.width() == 0 && size.height() == 0;
}

inline double ZTDistanceBetweenPoints(const QPointF &p, const QPointF &q)
{
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

inline double ZTRadiansToDegrees(double angle)
{
    return angle * 57.29577951308232;
}

// The direction from q to p in radians, 0 .. 2 pi, measured from the positive
// y axis: p straight above q (larger y) is 0, p to the right is 3 pi / 2.
inline double ZTAngleBetweenPoints(const QPointF &p, const QPointF &q)
{
    const double a = std::atan2(p.x() - q.x(), p.y() - q.y());
    if (a < 0)
        return -a;
    if (a > 0)
        return 2 * std::numbers::pi - a;
    return 0;
}
