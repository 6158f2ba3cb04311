#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <vector>

// The arithmetic of a sectioned table's row view, apart from any widget:
// checkmark, sort handle and cell frames, and the separator lines. Rows are
// flipped (y grows downwards). `rowCode` is the row's index path row: >= 0
// a data row, negative a header, footer or table header/footer view row.
namespace KKTableRowViewLayout {

struct Input
{
    QSizeF row;
    qint64 rowCode = 0;
    int selectionStyle = 0;     // 2: checkmark at the left
    bool allowsSelection = true;
    QSizeF checkmarkSize;       // the checkmark image's size
    int sortStyle = 0;          // 2: sort handle at the right of data rows
    QSizeF sortImageSize;
};

struct Frames
{
    bool showCheckmark = false;
    bool showSortHandle = false;
    QRectF checkmark;
    QRectF sortHandle;
    QRectF cell;
};

Frames layout(const Input &input);

struct SeparatorInput
{
    QSizeF row;
    qint64 rowCode = 0;
    int rowsInSection = 0;      // data rows of the row's section
    bool grouped = false;       // table style 1
    int separatorStyle = 1;     // 0: none
    bool hasColor = true;
    bool selected = false;
    bool nextRowSelected = false;
    double lineWidth = 0.5;
    double left = 0;            // insets of the line ends
    double right = 0;
};

// The visible parts of the lines, as rectangles inside the row.
std::vector<QRectF> separators(const SeparatorInput &input);

} // namespace KKTableRowViewLayout
