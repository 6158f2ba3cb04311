#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

// The layout record of one page in document coordinates (origin top-left):
// its rectangle and its quarter turns (0..3).
struct ZTImageViewerFrame
{
    unsigned orientation = 0;
    double x = 0, y = 0, width = 0, height = 0;

    static ZTImageViewerFrame frameWithRect(const QRectF &rect) { return {0, rect.x(), rect.y(), rect.width(), rect.height()}; }
    void updateWithRect(const QRectF &rect) { x = rect.x(), y = rect.y(), width = rect.width(), height = rect.height(); }
    QRectF rect() const { return {x, y, width, height}; }
    bool operator==(const ZTImageViewerFrame &) const = default;
};

// The viewer's geometry as pure functions, so the formulas are tested alone.
namespace ZTImageViewerLayout {
// The largest page a fax file may give; larger pages are skipped.
inline constexpr double kMaxPageWidth = 10000;
inline constexpr double kMaxPageHeight = 30000;
inline constexpr double kMaxPagePixels = 64'000'000;
inline constexpr int kMaxPageCount = 1000;

// Whether a page of this pixel size is shown at all (not empty, within the caps).
bool isShowablePageSize(const QSizeF &size);

// Static list: page height = image height / width x W, pages W - 20 wide at
// x 10, 10 apart. Images that are not showable get no record; `indexes`
// receives the image index of each record. Returns the document height.
double staticFrames(const QList<QSizeF> &imageSizes, double W, QList<ZTImageViewerFrame> &frames, QList<int> *indexes = nullptr);
// Dynamic list: page height = ceil(height / width x (W - 20)).
double dynamicFrames(const QList<QSizeF> &pageSizes, double W, QList<ZTImageViewerFrame> &frames, QList<int> *indexes = nullptr);
// Centres every record in a column as wide as the widest + 20 and stacks them
// from y 10; returns the document size.
QSizeF recenter(QList<ZTImageViewerFrame> &frames);
// The page under a visible area starting at `top` with `height`; -1 without pages.
int currentIndex(const QList<ZTImageViewerFrame> &frames, double top, double height);
// Pages kept in views around page c of n (inclusive ends) and pages loaded (end excluded).
inline int keepFirst(int c) { return qMax(0, c - 3); }
inline int keepLast(int c, int n) { return qMin(n, c + 3); }
inline int loadFirst(int c) { return qMax(0, c - 2); }
inline int loadEnd(int c, int n) { return qMin(n, c + 2); }
// Quarter turns after adding `rotation` (wraps to 3 below 0 and to 0 from 4).
unsigned rotated(unsigned orientation, int rotation);
// Zoom limits and steps.
inline constexpr double kMinMagnification = 0.25;
inline constexpr double kMaxMagnification = 3.0;
double clampMagnification(double value);
double zoomInTarget(double magnification);
double zoomOutTarget(double magnification);
} // namespace ZTImageViewerLayout
