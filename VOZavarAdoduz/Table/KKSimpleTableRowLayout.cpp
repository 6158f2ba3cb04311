/*
 * Pure geometry for a simple table row: where the cell, the checkmark and the sort handle go,
 * which separator strokes are drawn, and how a selection image is scaled over the row. Each
 * function takes a plain input and returns rectangles or lines. Widgets, images and painting are
 * left to the caller.
 */
#include "Table/KKSimpleTableRowLayout.h"

namespace KKSimpleTableRowLayout {

Frames layout(const Input &input)
{
    Frames frames;
    const double W = input.row.width(), H = input.row.height();
    // Footers are never treated as selectable or movable. When the checkmark branch applies, it
    // returns before any sort handle is considered.
    const bool selectable = !input.footer && input.selectable;
    const bool checkmarks = input.selectionStyle == 2 || input.selectionStyle == 3;
    if (checkmarks && input.allowsSelection && selectable) {
        frames.showCheckmark = true;
        const QMarginsF m = input.checkmarkMargin;
        // An explicit checkmark size is used only when both of its sides are positive; otherwise
        // the checkmark image's own size applies.
        const QSizeF size = input.checkmarkSize.width() > 0 && input.checkmarkSize.height() > 0
                                ? input.checkmarkSize
                                : input.checkmarkImageSize;
        const double w = size.width(), h = size.height();
        if (input.selectionStyle == 3) {
            frames.checkmark = QRectF(W - w - m.right(), (H - h) / 2, w, h);
            // Right-side checkmark: the cell loses the checkmark width and both margins. For
            // example, W 300, width 16 and margins 20 and 20 give a cell 244 wide.
            frames.cell = QRectF(0, 0, W - w - m.left() - m.right(), H);
        } else {
            frames.checkmark = QRectF(m.left(), (H - h) / 2, w, h);
            // Left-side checkmark: the cell starts after the checkmark and its right margin, for
            // example at 20 + 16 + 20 = 56.
            const double x0 = frames.checkmark.right() + m.right();
            frames.cell = QRectF(x0, 0, W - x0, H);
        }
        return frames;
    }
    const bool movable = !input.footer && input.movable;
    // Any drag-sort style other than 2 tells the caller to drop an existing handle, and the cell
    // spans the whole row.
    if (input.dragSortStyle != 2) {
        frames.dropSortHandle = true;
        frames.cell = QRectF(0, 0, W, H);
        return frames;
    }
    if (movable) {
        frames.showSortHandle = true;
        const double sw = input.sortImageSize.width(), sh = input.sortImageSize.height();
        // The handle sits 20 from the right edge, and the cell stops 40 plus the handle width from
        // it, which leaves 20 between the two.
        frames.sortHandle = QRectF(W - 20 - sw, (H - sh) / 2, sw, sh);
        frames.cell = QRectF(0, 0, W - 40 - sw, H);
        return frames;
    }
    frames.cell = QRectF(0, 0, W, H);
    return frames;
}

std::vector<Line> separators(const SeparatorInput &input)
{
    std::vector<Line> lines;
    // Nothing is drawn for style 0, without a colour, under a footer, or under a selected row
    // unless separators ignore selection.
    if (input.style == 0 || !input.hasColor || (input.selected && !input.drawIgnoringSelection) || input.footer)
        return lines;
    double l = 0, r = 0;
    if (input.hasCellInset) {
        l = input.cellInset.left();
        r = input.cellInset.right();
    }
    // Insets that are both negative, as they are by default when no cell inset is given, fall back
    // to the table's inset.
    if (l < 0 && r < 0) {
        l = input.tableInset.left();
        r = input.tableInset.right();
    }
    // The stroke is twice the configured width: 0.5 gives 1, centred half a stroke inside the row
    // edge.
    const double lw = 2 * input.lineWidth;
    const double W = input.row.width(), H = input.row.height();
    if (input.style == 3 && input.rowIndex == 0)
        lines.push_back({QLineF(0, lw / 2, W, lw / 2), lw});
    const bool last = input.rowIndex == input.numberOfRows - 1;
    // Style 2 leaves the last data row without a bottom line.
    if (last && input.style == 2)
        return lines;
    // A selected row below suppresses this row's bottom line as well.
    if (input.nextRowSelected && !input.drawIgnoringSelection)
        return lines;
    const double y = H - lw / 2;
    // Style 3 runs the last row's bottom line edge to edge, ignoring the insets.
    if (input.style == 3 && last)
        lines.push_back({QLineF(0, y, W, y), lw});
    else
        lines.push_back({QLineF(l, y, W - r, y), lw});
    return lines;
}

QRectF selectionImageRect(const QSizeF &row, const QSizeF &image)
{
    const double width = row.width(), height = row.height();
    if (image.height() == 0 || height == 0)
        return {};
    // Aspect fill. When the row is proportionally wider than the image, the image spans the width
    // and is cropped at top and bottom. For example, a 300x50 row with a 100x50 image (b = 2)
    // gives a height of 150 at y -50.
    const double a = width / height, b = image.width() / image.height();
    if (a > b)
        return QRectF(0, (height - width / b) / 2, width, width / b);
    return QRectF((width - height * b) / 2, 0, height * b, height);
}

} // namespace KKSimpleTableRowLayout
