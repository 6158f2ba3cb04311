#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

class QMenu;
class QWidget;

// Frame helpers of the older views, as free functions on any widget. Every Qt
// widget has its origin at the top left, so "up" is a smaller y throughout.
namespace ZTViewGeometry {

// Where a view lies seen from the centre of a reference view: 0 none
// (centred or across both middle lines), 1 above, 2 upper left, 3 left,
// 4 lower left, 5 below, 6 lower right, 7 right, 8 upper right.
enum Position { None = 0, Above, UpperLeft, Left, LowerLeft, Below, LowerRight, Right, UpperRight };

QPointF center(const QWidget *view);
void setCenter(QWidget *view, QPointF center);
// The frame's minimum and maximum x; the visual bottom and top edges.
int minX(const QWidget *view);
int maxX(const QWidget *view);
int bottomY(const QWidget *view);
int topY(const QWidget *view);

// x := the other view's left edge - own width - space (same parent); nothing
// for a null view.
void trailingSpaceToView(QWidget *view, const QWidget *other, int space);
// x := the parent's width - own width - space; nothing without a parent.
void trailingSpaceToSuperView(QWidget *view, int space);
// Spans the view between two neighbours with `spacing` on both sides; a
// missing neighbour counts as an empty rectangle at the origin.
void centerWithSpacing(QWidget *view, int spacing, const QWidget *left, const QWidget *right);
// The view over the other view's whole area (once; see ZTView for following it).
void sizeEqualToView(QWidget *view, const QWidget *other);

// Whether a global pointer position lies inside the view.
bool mouseIsInside(const QWidget *view, QPointF globalPosition);
// Pops the menu up just under the view's bottom-left corner.
void popUpMenu(QWidget *view, QMenu *menu);
// A soft shadow of `color` around the view (blur 5, no offset).
void addShadowWithColor(QWidget *view, const QColor &color);

// The position of `view`'s bounds seen from the centre of `reference`.
Position alignmentAtView(const QWidget *view, const QWidget *reference);
// The same from the two centre points alone.
Position centerAlignmentAtView(const QWidget *view, const QWidget *reference);
// The pure forms: a rectangle in the reference's coordinates and its centre.
Position alignmentOfRect(const QRectF &rect, QPointF referenceCenter);
Position alignmentOfCenter(QPointF center, QPointF referenceCenter);

// Form rows: labels sized to their text and given the widest label's width,
// at `leadingSpace`; the views at the right start 10 after the labels.
void alignmentLabels(const QList<QWidget *> &labels, const QList<QWidget *> &rightViews, int leadingSpace);
// Rows of label pairs stacked from `topSpacing` in the first label's parent,
// `lineSpacing` apart; the right column runs to the parent's right side.
void alignmentLabels(const QList<QWidget *> &labels, const QList<QWidget *> &rightLabels, int topSpacing,
                     int leadingSpace, int lineSpacing);

} // namespace ZTViewGeometry
