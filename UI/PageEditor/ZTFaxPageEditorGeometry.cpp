/*
 * Pure functions with no state: each takes page pixels, points or magnifications and returns a new
 * value, and the optional results mean a gesture step is skipped. The canvas uses fitMagnification
 * and frameCenteredAt.
 */
#include "PageEditor/ZTFaxPageEditorGeometry.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace ZTFaxPageEditorGeometry {

QRectF documentRect(QSizeF pageSize)
{
    return QRectF(0, 0, pageSize.width() + 2 * kPageMargin, pageSize.height() + 2 * kPageMargin);
}

QRectF pageRect(QSizeF pageSize)
{
    return QRectF(QPointF(kPageMargin, kPageMargin), pageSize);
}

double fitMagnification(double viewWidth, double documentWidth, double minimum, double maximum, double current)
{
    // Written as !(x > 0) so a NaN width also keeps current; a view 800 wide on a document 1600
    // wide gives 0.5.
    if (!(viewWidth > 0) || !(documentWidth > 0))
        return current;
    return std::clamp(viewWidth / documentWidth, minimum, maximum);
}

double steppedMagnification(double current, double step, double minimum, double maximum, bool zoomIn)
{
    return std::clamp(zoomIn ? current + step : current - step, minimum, maximum);
}

double angleBetweenPoints(QPointF c, QPointF p)
{
    // Example: c = (0, 0) and p = (1, 0) give atan2(-1, 0) = -pi/2, returned as pi/2; p = (0, 1)
    // gives atan2(0, -1) = pi, returned as 2 pi - pi = pi.
    const double angle = std::atan2(c.x() - p.x(), c.y() - p.y());
    if (angle < 0)
        return -angle;
    if (angle > 0)
        return 2 * M_PI - angle;
    return 0;
}

double distanceBetweenPoints(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

QPointF draggedOffset(QPointF pointerTravel, double magnification)
{
    if (magnification == 0)
        return pointerTravel;
    return pointerTravel / magnification;
}

std::optional<QRectF> zoomedFrame(const QRectF &beginFrame, double ratio)
{
    if (!std::isfinite(ratio))
        return std::nullopt;
    // Only the width is rounded up: a 100 by 100 frame at ratio 1.234 becomes 124 by 123.4.
    const double width = std::ceil(beginFrame.width() * ratio);
    const double height = beginFrame.height() * ratio;
    if (!(width > kMinimumZoomSide) || !(height > kMinimumZoomSide))
        return std::nullopt;
    return frameCenteredAt(QRectF(beginFrame.topLeft(), QSizeF(width, height)), beginFrame.center());
}

std::optional<double> zoomedFontSize(double beginFontSize, double ratio, double lastFontSize)
{
    if (!std::isfinite(ratio))
        return std::nullopt;
    const double size = std::ceil(beginFontSize * ratio);
    // Begin size 20 at ratio 1.01 gives ceil(20.2) = 21; if 21 was the last size applied there is
    // nothing new to apply.
    if (size < kMinimumFontSize || size > kMaximumFontSize || size == lastFontSize)
        return std::nullopt;
    return size;
}

QRectF frameCenteredAt(const QRectF &frame, QPointF centre)
{
    QRectF moved = frame;
    moved.moveCenter(centre);
    return moved;
}

} // namespace ZTFaxPageEditorGeometry
