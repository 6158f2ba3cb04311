#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

// The page editors' geometry as pure functions: the document around a page,
// fitting and stepping the magnification, and the overlay's gestures (move,
// rotate, zoom) on an element. Page pixels, origin top left.
namespace ZTFaxPageEditorGeometry {

// The document holds the page with this margin on every side.
constexpr double kPageMargin = 20;
// A zoomed image or seal keeps both sides above this.
constexpr double kMinimumZoomSide = 50;
// Text elements zoom between these font sizes (page pixels).
constexpr double kMinimumFontSize = 10;
constexpr double kMaximumFontSize = 250;

// (0, 0, page width + 2 margins, page height + 2 margins).
QRectF documentRect(QSizeF pageSize);
// Where the page sits in the document.
QRectF pageRect(QSizeF pageSize);

// The magnification that shows the document's whole width, kept in range;
// `current` when either width is not above 0.
double fitMagnification(double viewWidth, double documentWidth, double minimum, double maximum, double current);
// One step up or down, kept in range.
double steppedMagnification(double current, double step, double minimum, double maximum, bool zoomIn);

// The angle in radians, in [0, 2 pi), of the pointer p around the centre c:
// atan2 of the x difference and the y difference (c - p), a negative result
// taken as its absolute value, a positive one as 2 pi minus it.
double angleBetweenPoints(QPointF c, QPointF p);
double distanceBetweenPoints(QPointF a, QPointF b);

// The pointer's travel in page pixels; the travel itself at magnification 0.
QPointF draggedOffset(QPointF pointerTravel, double magnification);

// A zoom of an image or seal frame about its centre by the ratio of the
// pointer's distances from the element's centre: width rounded up, height as
// it comes; none when either side would not be above kMinimumZoomSide, or when
// the ratio is not a number (a gesture that started on the centre).
std::optional<QRectF> zoomedFrame(const QRectF &beginFrame, double ratio);
// The font size for a text zoom: ceil(begin size x ratio), none when outside
// kMinimumFontSize..kMaximumFontSize or equal to the size last applied.
std::optional<double> zoomedFontSize(double beginFontSize, double ratio, double lastFontSize);

// The frame moved so that its centre is the point.
QRectF frameCenteredAt(const QRectF &frame, QPointF centre);

} // namespace ZTFaxPageEditorGeometry
