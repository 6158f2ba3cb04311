/*
 * Computes target scroll origins from a Geometry value and applies them to a QAbstractScrollArea.
 * Each widget form reads the area's geometry with geometryOf and lets a widget-free function pick
 * the new origin, clamped through adjustPoint. scrollTo then sets the horizontal bar at once and
 * either sets or animates the vertical one. The pure functions touch no widget, so they can be
 * checked apart.
 */
#include "Convenience/KKScrollArithmetic.h"

#include "Animation/KKAnimations.h"

#include <QAbstractScrollArea>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <algorithm>

namespace KKScrollArithmetic {

// Clamps y to the range the document allows. Flipped, with no insets, D=1000 and S=300: y=-10
// becomes 0, and y=800 fails 300 <= 1000-800, so it becomes 700, the last origin that still fills
// the view.
QPointF adjustPoint(const Geometry &g, QPointF point)
{
    const QMarginsF &I = g.insets;
    const double D = g.document.height(), S = g.contentSize.height();
    double y = point.y();
    // Flipped, the top inset bounds the low end of y and the bottom inset the high end; unflipped,
    // the two insets swap roles.
    if (g.flipped) {
        if (y < -I.top())
            y = -I.top();
        if (S > D - y - I.bottom())
            y = D - S + I.bottom();
    } else {
        if (y < -I.bottom())
            y = -I.bottom();
        if (S > D - y - I.top())
            y = D - S + I.top();
    }
    return {point.x(), y};
}

QPointF scrollUp(const Geometry &g, double distance)
{
    const QRectF &C = g.clip;
    // Flipped, scrolling up adds the distance to the clip's y; unflipped, it subtracts it.
    // scrollLow does the reverse, and both results are clamped.
    return adjustPoint(g, {C.x(), g.flipped ? C.y() + distance : C.y() - distance});
}

QPointF scrollLow(const Geometry &g, double distance)
{
    const QRectF &C = g.clip;
    return adjustPoint(g, {C.x(), g.flipped ? C.y() - distance : C.y() + distance});
}

QPointF top(const Geometry &g)
{
    const QRectF &C = g.clip, &D = g.document;
    // Flipped, the top is the first origin, reaching back by the top inset; unflipped, it is the
    // far end of the document less one clip height.
    if (g.flipped)
        return {C.x(), -g.insets.top()};
    return {C.x(), D.y() + D.height() - C.height() + g.insets.top()};
}

QPointF bottom(const Geometry &g)
{
    const QRectF &C = g.clip;
    // Flipped, this is the same upper limit adjustPoint enforces. For example, D=1000, S=300 and
    // no inset give 700.
    if (g.flipped)
        return {C.x(), g.document.height() - g.contentSize.height() + g.insets.bottom()};
    return {C.x(), -g.insets.bottom()};
}

// The y is chosen so the rect lands at the asked place in the view. Flipped, with no insets and
// S=300, a rect at y 500 with height 40 gives the following: Middle 370, so the view's centre 520
// meets the rect's centre; Bottom 240, so the view's bottom 540 meets the rect's bottom; anything
// else 500.
QPointF scrollToRect(const Geometry &g, const QRectF &R, unsigned position)
{
    const QMarginsF &I = g.insets;
    const double S = g.contentSize.height();
    double y;
    if (g.flipped) {
        if (position == Middle)
            y = R.y() - S / 2 + R.height() / 2 + I.bottom() / 2 - I.top() / 2;
        else if (position == Bottom)
            y = R.y() - S + R.height() + I.bottom();
        else
            y = R.y() - I.top();
    } else {
        if (position == Middle)
            y = R.y() - S / 2 + R.height() / 2 - I.bottom() / 2 + I.top() / 2;
        else if (position == Bottom)
            y = R.y() - I.bottom();
        else
            y = R.y() - S + R.height() + I.top();
    }
    return adjustPoint(g, {R.x(), y});
}

double verticalScrollerValue(const Geometry &g)
{
    // This gives the scroll position as a fraction of the range. A zero range, where the document
    // fits the clip, divides by 1 instead of 0. For example, a document of 1000, a clip of 300 and
    // y=350 give 0.5.
    double range = g.document.height() - g.clip.height();
    if (range == 0)
        range = 1;
    return g.clip.y() / range;
}

double horizontalScrollerValue(const Geometry &g)
{
    double range = g.document.width() - g.clip.width();
    if (range == 0)
        range = 1;
    return g.clip.x() / range;
}

Geometry geometryOf(const QAbstractScrollArea *area)
{
    Geometry g;
    const QScrollBar *v = area->verticalScrollBar();
    const QScrollBar *h = area->horizontalScrollBar();
    const QSize view = area->viewport()->size();
    // The document is the bar's maximum plus the viewport, so with zero insets adjustPoint clamps
    // y to exactly the bar's range 0 to maximum.
    g.document = QRectF(0, 0, h->maximum() + view.width(), v->maximum() + view.height());
    g.clip = QRectF(h->value(), v->value(), view.width(), view.height());
    g.contentSize = QSizeF(view);
    // Widget y grows downwards, hence flipped.
    g.flipped = true;
    return g;
}

void scrollTo(QAbstractScrollArea *area, QPointF origin, bool animated)
{
    if (!area)
        return;
    QScrollBar *bar = area->verticalScrollBar();
    // Scroll bars hold whole pixels, so the target is rounded. Only the vertical bar may glide; x
    // is set at once.
    const int target = qRound(origin.y());
    area->horizontalScrollBar()->setValue(qRound(origin.x()));
    // When animation is off, or KKAnimations gives no positive duration, the value is set at once.
    const int duration = animated ? KKAnimations::duration(300) : 0;
    if (duration <= 0) {
        bar->setValue(target);
        return;
    }
    // The animation is parented to the bar so it goes with it, and DeleteWhenStopped frees it at
    // the end. Its end value is kept within the bar's range.
    auto *animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(duration);
    animation->setEndValue(std::clamp(target, bar->minimum(), bar->maximum()));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

namespace {

bool hasContent(const QAbstractScrollArea *area)
{
    // Every widget form does nothing without an area and a viewport to measure.
    return area && area->viewport();
}

} // namespace

void scrollUp(QAbstractScrollArea *area, double distance, bool animated)
{
    if (hasContent(area))
        scrollTo(area, scrollUp(geometryOf(area), distance), animated);
}

void scrollLow(QAbstractScrollArea *area, double distance, bool animated)
{
    if (hasContent(area))
        scrollTo(area, scrollLow(geometryOf(area), distance), animated);
}

void scrollToTop(QAbstractScrollArea *area, bool animated)
{
    if (hasContent(area))
        scrollTo(area, top(geometryOf(area)), animated);
}

void scrollToBottom(QAbstractScrollArea *area, bool animated)
{
    if (hasContent(area))
        scrollTo(area, bottom(geometryOf(area)), animated);
}

void scrollToRect(QAbstractScrollArea *area, const QRectF &rect, unsigned position, bool animated)
{
    if (hasContent(area))
        scrollTo(area, scrollToRect(geometryOf(area), rect, position), animated);
}

} // namespace KKScrollArithmetic
