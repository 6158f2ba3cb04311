/*
 * Works out where a view lies relative to the centre of a reference view. positionForView first
 * brings both rectangles into one coordinate space, or gives up with Center, and then hands them
 * to positionForRect, which applies the nine-region rule.
 */
#include "Guide/KKViewPosition.h"

#include <QWidget>

namespace KKViewPosition {

KKViewPositionCode positionForRect(const QRectF &rect, const QPointF &centre)
{
    using P = KKViewPositionCode;
    const QPointF e = rect.center();
    const double top = rect.top();
    const double bottom = rect.bottom();
    // The view counts as below only when its whole rectangle is under the centre, so a rectangle
    // that straddles the centre vertically counts as upper.
    const bool down = top > centre.y();
    // This is an exact floating-point match of centres, so only vertical placement decides. For
    // example, rect (40,0,20,10) with centre (50,50) has top 0 and bottom 10, and 50 > 10 gives
    // Top.
    if (e.x() == centre.x()) {
        if (down)
            return P::Bottom;
        if (centre.y() > bottom)
            return P::Top;
        return P::Center;
    }
    if (e.y() == centre.y()) {
        if (rect.left() > centre.x())
            return P::Right;
        if (centre.x() > rect.right())
            return P::Left;
        return P::Center;
    }
    // With neither centre coordinate matching, a rectangle that spans the centre horizontally ends
    // in Top or Bottom, even when it also covers the centre.
    if (rect.left() > centre.x())
        return down ? P::BottomRight : P::TopRight;
    if (centre.x() > rect.right())
        return down ? P::BottomLeft : P::TopLeft;
    return down ? P::Bottom : P::Top;
}

KKViewPositionCode positionForView(const QWidget *view, const QWidget *reference)
{
    if (!view || !reference)
        return KKViewPositionCode::Center;
    if (view->parentWidget() == reference) {
        const QPointF centre(reference->width() / 2.0, reference->height() / 2.0);
        return positionForRect(QRectF(view->geometry()), centre);
    }
    // Siblings share their parent's coordinates, so the reference's geometry centre can be used
    // directly.
    if (view->parentWidget() && view->parentWidget() == reference->parentWidget())
        return positionForRect(QRectF(view->geometry()), QRectF(reference->geometry()).center());
    const QWidget *window = view->window();
    if (window != reference->window())
        return KKViewPositionCode::Center;
    // Both origins are mapped into the common window so that the rectangles become comparable.
    const QRectF rect(QPointF(view->mapTo(window, QPoint(0, 0))), QSizeF(view->size()));
    const QRectF referenceRect(QPointF(reference->mapTo(window, QPoint(0, 0))), QSizeF(reference->size()));
    return positionForRect(rect, referenceRect.center());
}

} // namespace KKViewPosition
