/*
 * Free geometry helpers for widgets: reading and setting edges and centres, placing a view
 * relative to a sibling or its parent, classifying where a rect or point lies around a centre, and
 * laying out columns of labels. Most of them return 0, an empty point or None for a null view, or
 * do nothing.
 */
#include "Base/ZTViewGeometry.h"

#include <QGraphicsDropShadowEffect>
#include <QMenu>
#include <QWidget>
#include <algorithm>

namespace ZTViewGeometry {

QPointF center(const QWidget *view)
{
    return view ? QRectF(view->geometry()).center() : QPointF();
}

void setCenter(QWidget *view, QPointF point)
{
    if (!view)
        return;
    // Halving in floating point, then rounding: with a centre x of 100 and a width of 51, x is
    // 74.5, which becomes 75.
    view->move(QPointF(point.x() - view->width() / 2.0, point.y() - view->height() / 2.0).toPoint());
}

int minX(const QWidget *view)
{
    return view ? view->x() : 0;
}

int maxX(const QWidget *view)
{
    return view ? view->x() + view->width() : 0;
}

int bottomY(const QWidget *view)
{
    return view ? view->y() + view->height() : 0;
}

int topY(const QWidget *view)
{
    return view ? view->y() : 0;
}

void trailingSpaceToView(QWidget *view, const QWidget *other, int space)
{
    if (!view || !other)
        return;
    // Puts the view's right edge space pixels left of the other view's x and keeps its y.
    view->move(other->x() - view->width() - space, view->y());
}

void trailingSpaceToSuperView(QWidget *view, int space)
{
    if (!view || !view->parentWidget())
        return;
    // Puts the view's right edge space pixels in from the parent's right edge.
    view->move(view->parentWidget()->width() - view->width() - space, view->y());
}

void centerWithSpacing(QWidget *view, int spacing, const QWidget *left, const QWidget *right)
{
    if (!view)
        return;
    const QRect leftFrame = left ? left->geometry() : QRect();
    const QRect rightFrame = right ? right->geometry() : QRect();
    const int x = (left ? leftFrame.x() + leftFrame.width() : 0) + spacing;
    // Fills the gap between the two neighbours, with spacing on each side. A left view ending at
    // 100, a right view starting at 300 and spacing 10 give x 110 and width 180. Without a right
    // view, rightFrame.x() is 0, so the width clamps to 0.
    view->setGeometry(x, view->y(), std::max(0, rightFrame.x() - x - spacing), view->height());
}

void sizeEqualToView(QWidget *view, const QWidget *other)
{
    // rect() has its origin at (0,0), so the view moves to its parent's top-left corner and takes
    // the other view's size; a null other view gives an empty rect.
    if (view)
        view->setGeometry(other ? other->rect() : QRect());
}

bool mouseIsInside(const QWidget *view, QPointF globalPosition)
{
    // The global point is mapped into the view's own coordinates before testing its bounds.
    return view && view->rect().contains(view->mapFromGlobal(globalPosition).toPoint());
}

void popUpMenu(QWidget *view, QMenu *menu)
{
    // The menu opens at the view's bottom-left corner, 6 pixels lower.
    if (view && menu)
        menu->popup(view->mapToGlobal(QPoint(0, view->height() + 6)));
}

void addShadowWithColor(QWidget *view, const QColor &color)
{
    if (!view)
        return;
    auto *shadow = new QGraphicsDropShadowEffect(view);
    shadow->setColor(color);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(5);
    // Installing the effect deletes any effect the view already had, such as an opacity effect
    // from ZTViewAnimation.
    view->setGraphicsEffect(shadow);
}

Position alignmentOfRect(const QRectF &r, QPointF c)
{
    // y grows downwards: the top edge is the smaller y.
    const double top = r.top(), bottom = r.bottom();
    // The rect counts as upper when its top is at or above the centre line.
    const bool upper = top <= c.y();
    // Equal x-centres are checked first, then equal y-centres, then the sides. Of these two cases,
    // a rect that straddles the centre returns None.
    if (r.center().x() == c.x()) {
        if (top > c.y())
            return Below;
        if (bottom < c.y())
            return Above;
        return None;
    }
    if (r.center().y() == c.y()) {
        if (r.left() > c.x())
            return Right;
        if (r.right() < c.x())
            return Left;
        return None;
    }
    // A rect with left 30 against a centre x of 20 and top 0 against a centre y of 5 gives
    // UpperRight.
    if (r.left() > c.x())
        return upper ? UpperRight : LowerRight;
    if (r.right() < c.x())
        return upper ? UpperLeft : LowerLeft;
    // A rect spanning the centre's x, without a matching centre, is Above when its top is at or
    // above the centre's y, even if it overlaps that centre.
    return upper ? Above : Below;
}

Position alignmentOfCenter(QPointF p, QPointF c)
{
    // Strict here, unlike alignmentOfRect; equal y values are handled before this is read.
    const bool upper = p.y() < c.y();
    if (p.x() == c.x()) {
        if (p.y() == c.y())
            return None;
        return upper ? Above : Below;
    }
    if (p.y() == c.y())
        return p.x() > c.x() ? Right : Left;
    if (p.x() > c.x())
        return upper ? UpperRight : LowerRight;
    return upper ? UpperLeft : LowerLeft;
}

namespace {

// The view's bounds in the reference's coordinates, and the reference's own
// centre in the same coordinates.
std::pair<QRectF, QPointF> inReference(const QWidget *view, const QWidget *reference)
{
    // The mapping goes through global coordinates, so the two widgets need not be parent and
    // child.
    const QPoint origin = reference->mapFromGlobal(view->mapToGlobal(QPoint(0, 0)));
    return {QRectF(QPointF(origin), QSizeF(view->size())), QRectF(reference->rect()).center()};
}

} // namespace

Position alignmentAtView(const QWidget *view, const QWidget *reference)
{
    if (!view || !reference)
        return None;
    const auto [rect, centre] = inReference(view, reference);
    return alignmentOfRect(rect, centre);
}

Position centerAlignmentAtView(const QWidget *view, const QWidget *reference)
{
    if (!view || !reference)
        return None;
    const auto [rect, centre] = inReference(view, reference);
    return alignmentOfCenter(rect.center(), centre);
}

void alignmentLabels(const QList<QWidget *> &labels, const QList<QWidget *> &rightViews, int leadingSpace)
{
    int widest = 0;
    for (QWidget *label : labels) {
        label->adjustSize();
        widest = std::max(widest, label->width());
    }
    for (int i = 0; i < labels.size(); ++i) {
        QWidget *label = labels[i];
        // Every label gets the widest label's width at x leadingSpace: with a widest label of 80
        // and leadingSpace 16, the right views move to x 106.
        label->setGeometry(leadingSpace, label->y(), widest, label->height());
        if (i < rightViews.size() && rightViews[i])
            rightViews[i]->move(widest + leadingSpace + 10, rightViews[i]->y());
    }
}

void alignmentLabels(const QList<QWidget *> &labels, const QList<QWidget *> &rightLabels, int topSpacing,
                     int leadingSpace, int lineSpacing)
{
    // An empty list or a first label without a parent lays out nothing; the first label's parent
    // gives the available width.
    if (labels.isEmpty() || !labels.first()->parentWidget())
        return;
    const int superWidth = labels.first()->parentWidget()->width();
    int widest = 0;
    for (QWidget *label : labels) {
        label->adjustSize();
        widest = std::max(widest, label->width());
    }
    for (QWidget *right : rightLabels) {
        if (right)
            right->adjustSize();
    }
    const int rightX = widest + leadingSpace + 10;
    // With a parent width of 400, a widest label of 80 and leadingSpace 16, the right labels start
    // at x 106 and are 298 wide.
    const int rightWidth = superWidth - widest - 2 * leadingSpace + 10;
    int y = topSpacing;
    for (int i = 0; i < labels.size(); ++i) {
        QWidget *label = labels[i];
        label->setGeometry(leadingSpace, y, widest, label->height());
        if (i < rightLabels.size() && rightLabels[i])
            rightLabels[i]->setGeometry(rightX, y, rightWidth, rightLabels[i]->height());
        // Rows advance by each left label's own height plus lineSpacing; the right labels' heights
        // do not affect the step.
        y += lineSpacing + label->height();
    }
}

} // namespace ZTViewGeometry
