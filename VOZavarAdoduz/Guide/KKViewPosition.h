#pragma once

#include <QPointF>
#include <QRectF>

class QWidget;

// In which of nine regions around a reference view's centre another view lies,
// as seen on screen.
enum class KKViewPositionCode {
    Center = 0,
    Left = 1,
    TopLeft = 2,
    Top = 3,
    TopRight = 4,
    Right = 5,
    BottomRight = 6,
    Bottom = 7,
    BottomLeft = 8,
};

namespace KKViewPosition {

// The position of `view` seen from the centre of `reference`. Both rectangles
// are taken into one space: the reference's when it is the view's parent, the
// common parent's for siblings, else the common window's. Views in different
// windows have no common space: the answer is Center.
KKViewPositionCode positionForView(const QWidget *view, const QWidget *reference);

// The rule itself in top-left coordinates (y grows downwards): a rectangle
// wholly to one side of the centre horizontally is left or right, one that
// spans it is top or bottom; it counts as down only when its top edge lies
// below the centre. Center needs an exact match of the centres on one axis
// with the rectangle over the centre.
KKViewPositionCode positionForRect(const QRectF &rect, const QPointF &centre);

} // namespace KKViewPosition
