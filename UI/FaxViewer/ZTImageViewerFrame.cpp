/*
 * Lays out the pages of the viewer as pure geometry and holds the zoom and turn arithmetic.
 * staticFrames and dynamicFrames both go through frames, which skips pages that are not showable,
 * caps the count and stacks one record per page 10 apart from y 10. recenter then re-places
 * existing records in one centred column. currentIndex, rotated and the magnification helpers read
 * or step values and keep no state.
 */
#include "FaxViewer/ZTImageViewerFrame.h"

#include <cmath>

namespace ZTImageViewerLayout {

bool isShowablePageSize(const QSizeF &size)
{
    const double w = size.width(), h = size.height();
    // Writing `!(w > 0)` rather than `w <= 0` also rejects NaN, since every comparison with NaN is
    // false.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return false;
    // The area cap is separate from the side caps: an 8000 × 9000 page is within both side caps
    // but has 72,000,000 pixels, so it is refused.
    return w <= kMaxPageWidth && h <= kMaxPageHeight && w * h <= kMaxPagePixels;
}

static double frames(const QList<QSizeF> &sizes, double W, bool ceiling, QList<ZTImageViewerFrame> &out, QList<int> *indexes)
{
    out.clear();
    if (indexes)
        indexes->clear();
    double y = 10;
    // Pages past kMaxPageCount are dropped before the showable test, so a skipped page still uses
    // up one of the 1000 slots.
    const int count = qMin<int>(sizes.size(), kMaxPageCount);
    for (int i = 0; i < count; ++i) {
        const QSizeF size = sizes.at(i);
        if (!isShowablePageSize(size))
            continue;
        // With W = 820, a 1728 × 2200 page gets ceil(2200 / 1728 × 800) = 1019 in the dynamic
        // list. The static list gives it 2200 / 1728 × 820 ≈ 1044.
        const double h = ceiling ? std::ceil(size.height() / size.width() * (W - 20)) : size.height() / size.width() * W;
        out.append(ZTImageViewerFrame::frameWithRect(QRectF(10, y, W - 20, h)));
        if (indexes)
            indexes->append(i);
        y += h + 10;
    }
    // The returned height includes the 10 gap after the last page. With no showable page it is 10.
    return y;
}

double staticFrames(const QList<QSizeF> &imageSizes, double W, QList<ZTImageViewerFrame> &out, QList<int> *indexes)
{
    return frames(imageSizes, W, false, out, indexes);
}

double dynamicFrames(const QList<QSizeF> &pageSizes, double W, QList<ZTImageViewerFrame> &out, QList<int> *indexes)
{
    return frames(pageSizes, W, true, out, indexes);
}

QSizeF recenter(QList<ZTImageViewerFrame> &frames)
{
    double widest = 0;
    for (const ZTImageViewerFrame &f : frames)
        widest = qMax(widest, f.width);
    // If the widest record is 800, the column is 820 wide and a 600-wide record is placed at x
    // 110.
    const double C = widest + 20;
    double y = 10;
    for (ZTImageViewerFrame &f : frames) {
        f.x = (C - f.width) / 2;
        f.y = y;
        y += f.height + 10;
    }
    return {C, y};
}

int currentIndex(const QList<ZTImageViewerFrame> &frames, double top, double height)
{
    const int n = frames.size();
    if (n == 0)
        return -1;
    const double middle = top + height / 2;
    int i = n - 1;
    for (int k = 0; k < n; ++k) {
        // This finds the first page whose top lies below the visible top. When no page does, the
        // last page is the candidate.
        if (frames.at(k).y > top) {
            i = k;
            break;
        }
    }
    if (i >= 1) {
        const ZTImageViewerFrame &previous = frames.at(i - 1);
        // The page above the candidate wins while its bottom still passes the middle of the view.
        // Example: pages at y 10 and 520, each 500 high, with top 300 and height 400. The middle
        // is 500, the candidate is page 1, and page 0 ends at 510 > 500, so the result is 0.
        if (previous.y + previous.height > middle)
            return i - 1;
    }
    return i;
}

unsigned rotated(unsigned orientation, int rotation)
{
    const int o = int(orientation) + rotation;
    // Only a step of one beyond either end wraps correctly by this rule: 0 - 1 gives 3 and 3 + 1
    // gives 0. Any value below 0 becomes 3, and any value of 4 or more becomes 0.
    if (o < 0)
        return 3;
    if (o >= 4)
        return 0;
    return unsigned(o);
}

double clampMagnification(double value)
{
    // NaN is not ordered, so qBound cannot place it; it falls back to 100 %. Infinities are
    // clamped to the limits.
    if (std::isnan(value))
        return 1.0;
    return qBound(kMinMagnification, value, kMaxMagnification);
}

double zoomInTarget(double m)
{
    // Each step is the minimum magnification, 0.25, and it stops at the limit: 2.9 goes to 3.0.
    return qMin(m + kMinMagnification, kMaxMagnification);
}

double zoomOutTarget(double m)
{
    return qMax(m - kMinMagnification, kMinMagnification);
}

} // namespace ZTImageViewerLayout
