#pragma once

#include <QImage>
#include <QLineF>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <vector>

// The arithmetic of a simple table row, apart from any widget: where the
// checkmark, the sort handle and the cell go, which separator lines are drawn
// and where the selection image lands. Rows are flipped (y grows downwards).
namespace KKSimpleTableRowLayout {

struct Input
{
    QSizeF row;                 // W x H
    bool footer = false;
    bool selectable = true;     // the delegate's canSelectRow
    bool movable = true;        // the delegate's canMoveRow
    int selectionStyle = 0;     // 2 checkmark left, 3 right
    bool allowsSelection = true;
    QMarginsF checkmarkMargin{20, 0, 20, 0};
    QSizeF checkmarkSize;       // used when both sides are positive
    QSizeF checkmarkImageSize;  // the checkmark image's own size
    int dragSortStyle = 0;      // 2 shows the sort handle
    QSizeF sortImageSize;
};

struct Frames
{
    bool showCheckmark = false;
    bool showSortHandle = false;
    bool dropSortHandle = false; // drag sorting other than 2: the handle goes
    QRectF checkmark;
    QRectF sortHandle;
    QRectF cell;
};

Frames layout(const Input &input);

struct SeparatorInput
{
    QSizeF row;
    int style = 1;              // 0 none, 1 inset under each, 2 not under the last, 3 plus full top/bottom
    bool hasColor = true;
    double lineWidth = 0.5;     // the table's setting; the stroke is twice that
    bool selected = false;
    bool nextRowSelected = false;
    bool drawIgnoringSelection = false;
    bool footer = false;
    int rowIndex = 0;
    int numberOfRows = 0;       // data rows
    QMarginsF cellInset{-1, -1, -1, -1};
    bool hasCellInset = false;  // the cell is a simple table cell
    QMarginsF tableInset;
};

struct Line
{
    QLineF line;
    double width = 1;
};

std::vector<Line> separators(const SeparatorInput &input);

// Where a selection image of `image` size is drawn on a row: covering it,
// centred, the excess cropped. Empty when the image has no height.
QRectF selectionImageRect(const QSizeF &row, const QSizeF &image);

} // namespace KKSimpleTableRowLayout
