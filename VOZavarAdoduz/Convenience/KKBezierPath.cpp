/*
 * Builds rectangle outlines whose chosen corners are rounded with one cubic curve each while the
 * other corners stay square. cornersPath walks the four corners in a fixed order, taking a flag
 * for each. The public functions only map corner bits onto that order. roundedRect assumes y-up
 * coordinates, and roundedRectInView either keeps the rectangle for a y-down view or mirrors it in
 * the view's height first.
 */
#include "Convenience/KKBezierPath.h"

namespace KKBezierPath {

namespace {

// The fraction of a radius at which each curve's two control points sit inside the corner.
constexpr double k = 0.45;

// Steps 1 to 4 over minY/maxY with the bit each step tests.
QPainterPath cornersPath(double minX, double maxX, double minY, double maxY, const QSizeF &radii, bool round1,
                         bool round2, bool round3, bool round4)
{
    const double rx = radii.width(), ry = radii.height();
    QPainterPath path;
    if (round1) {
        // First corner (minX, maxY): the path starts on the left edge, one radius short of it, and
        // curves onto the maxY edge.
        path.moveTo(minX, maxY - ry);
        path.cubicTo(minX, maxY - k * ry, minX + k * rx, maxY, minX + rx, maxY);
    } else {
        path.moveTo(minX, maxY);
    }
    if (round2) {
        path.lineTo(maxX - rx, maxY);
        path.cubicTo(maxX - k * rx, maxY, maxX, maxY - k * ry, maxX, maxY - ry);
    } else {
        path.lineTo(maxX, maxY);
    }
    if (round3) {
        // Third corner (maxX, minY), reached down the right edge.
        path.lineTo(maxX, minY + ry);
        path.cubicTo(maxX, minY + k * ry, maxX - k * rx, minY, maxX - rx, minY);
    } else {
        path.lineTo(maxX, minY);
    }
    if (round4) {
        path.lineTo(minX + rx, minY);
        path.cubicTo(minX + k * rx, minY, minX, minY + k * ry, minX, minY + ry);
    } else {
        path.lineTo(minX, minY);
    }
    // Closing draws the left edge back to the starting point.
    path.closeSubpath();
    return path;
}

} // namespace

QPainterPath roundedRect(const QRectF &rect, unsigned corners, const QSizeF &radii)
{
    // Each masked bit becomes a bool that is true when the bit is set. With y up, maxY is the top,
    // so TopLeft goes to the first corner.
    return cornersPath(rect.x(), rect.x() + rect.width(), rect.y(), rect.y() + rect.height(), radii,
                       corners & TopLeft, corners & TopRight, corners & BottomRight, corners & BottomLeft);
}

QPainterPath roundedRectInView(const QRectF &rect, unsigned corners, const QSizeF &radii, bool flipped,
                               const QRectF &viewBounds)
{
    const double minX = rect.x(), maxX = rect.x() + rect.width();
    if (flipped) {
        // y grows downwards: maxY is the bottom on screen.
        return cornersPath(minX, maxX, rect.y(), rect.y() + rect.height(), radii, corners & BottomLeft,
                           corners & BottomRight, corners & TopRight, corners & TopLeft);
    }
    // Example: view height 100 and rect y 10, height 20 give bottom 70 and top 90, i.e. the same
    // band measured from the bottom.
    const double top = viewBounds.height() - rect.y();
    const double bottom = viewBounds.height() - rect.y() - rect.height();
    return cornersPath(minX, maxX, bottom, top, radii, corners & TopLeft, corners & TopRight, corners & BottomRight,
                       corners & BottomLeft);
}

QPainterPath roundedRect(const QRectF &rect, double radius)
{
    QPainterPath path;
    // The same radius on both axes rounds every corner alike.
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace KKBezierPath
