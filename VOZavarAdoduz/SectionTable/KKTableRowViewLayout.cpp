/*
 * Computes, apart from any widget, where a row's checkmark, sort handle and cell go, and which
 * separator rectangles the row draws. layout tries the checkmark arrangement first, then the sort
 * handle, and otherwise gives the whole row to the cell. separators returns zero, one or two line
 * rectangles, depending on the row's place in its section and on the table style.
 */
#include "SectionTable/KKTableRowViewLayout.h"

#include <algorithm>

namespace KKTableRowViewLayout {

Frames layout(const Input &in)
{
    Frames f;
    const double W = in.row.width();
    const double H = in.row.height();
    if (in.selectionStyle == 2 && in.allowsSelection && in.rowCode >= 0) {
        const double w = in.checkmarkSize.width();
        const double h = in.checkmarkSize.height();
        f.showCheckmark = true;
        // The checkmark is centred vertically with 20 on each side. For example, in a 300 by 44
        // row with a 20 by 20 checkmark, the checkmark sits at (20, 12) and the cell starts at 60
        // and is 240 wide.
        f.checkmark = QRectF(20, (H - h) * 0.5, w, h);
        const double x = 20 + w + 20;
        f.cell = QRectF(x, 0, W - x, H);
        return f;
    }
    if (in.sortStyle == 2 && in.rowCode >= 0) {
        const double w = in.sortImageSize.width();
        const double h = in.sortImageSize.height();
        f.showSortHandle = true;
        // The handle keeps 20 at the right and 20 between it and the cell. For example, with a 16
        // wide image in a 300 wide row, the cell is 244 wide and the handle is at x 264.
        f.cell = QRectF(0, 0, W - 40 - w, H);
        f.sortHandle = QRectF(W - 20 - w, (H - h) * 0.5, w, h);
        return f;
    }
    f.cell = QRectF(0, 0, W, H);
    return f;
}

std::vector<QRectF> separators(const SeparatorInput &in)
{
    std::vector<QRectF> lines;
    // Nothing is drawn without a style or a colour, on a selected row, or on a header, footer or
    // table view row.
    if (in.separatorStyle == 0 || !in.hasColor || in.selected || in.rowCode < 0)
        return lines;
    const double W = in.row.width();
    const double H = in.row.height();
    // At least one device pixel, so a hairline stays visible at scale 1.
    const double visible = std::max(in.lineWidth, 1.0);
    // The first data row of a grouped section also gets a top line, which ignores the left inset.
    if (in.grouped && in.rowCode == 0)
        lines.emplace_back(0, 0, W - in.right, visible);
    const bool last = in.rowCode == in.rowsInSection - 1;
    // A plain table's last row and any row followed by a selected row draw no bottom line.
    if ((last && !in.grouped) || in.nextRowSelected)
        return lines;
    // The bottom line of a grouped section's last row runs from the left edge, not from the inset.
    const double from = last && in.grouped ? 0 : in.left;
    lines.emplace_back(from, H - visible, W - in.right - from, visible);
    return lines;
}

} // namespace KKTableRowViewLayout
