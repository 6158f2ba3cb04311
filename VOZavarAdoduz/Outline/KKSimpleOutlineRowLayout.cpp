/*
 * Turns a row's size and kind into frames and separator lines as plain rectangles, holding no
 * widget state, so the row view only fills in inputs and draws the results.
 */
#include "Outline/KKSimpleOutlineRowLayout.h"

namespace KKSimpleOutlineRowLayout {

Frames layout(const Input &input)
{
    Frames frames;
    const double w = input.row.width(), h = input.row.height();
    frames.cell = QRectF(0, 0, w, h);
    if (input.kind == Kind::Row && input.checkmarks) {
        const QSizeF image = input.checkmarkImageSize;
        frames.showCheckmark = true;
        // Example: a 300x44 row with a 16x16 image puts the checkmark at (20, 14), and the cell
        // starts at x 56 with width 244.
        frames.checkmark = QRectF(kCheckmarkMargin, (h - image.height()) / 2, image.width(), image.height());
        const double x0 = frames.checkmark.right() + kCheckmarkMargin;
        frames.cell = QRectF(x0, 0, w - x0, h);
    } else if (input.kind == Kind::Header && input.disclosure) {
        // The triangle sits at the trailing end, as on the group rows of a
        // sidebar; the header view keeps the rest.
        frames.disclosure = QRectF(w - kDisclosureWidth, 0, kDisclosureWidth, h);
        frames.cell = QRectF(0, 0, w - kDisclosureWidth, h);
    }
    return frames;
}

namespace {

Line line(const SeparatorInput &in, bool bottom, const QMarginsF &inset, LineColor color)
{
    // The band lies wholly inside the row: a 0.5 setting gives a 1-wide stroke centred at y 0.5,
    // or at height minus 0.5.
    const double lw = 2 * in.lineWidth;
    const double y = bottom ? in.row.height() - lw / 2 : lw / 2;
    return {{QLineF(inset.left(), y, in.row.width() - inset.right(), y), lw}, color};
}

QMarginsF dataRowInset(const SeparatorInput &in)
{
    // Only the horizontal inset is used; the outline's inset replaces the cell's only when both
    // cell sides are negative.
    if (in.cellInset.left() < 0 && in.cellInset.right() < 0)
        return QMarginsF(in.outlineInset.left(), 0, in.outlineInset.right(), 0);
    return QMarginsF(in.cellInset.left(), 0, in.cellInset.right(), 0);
}

} // namespace

std::vector<Line> separators(const SeparatorInput &in)
{
    std::vector<Line> lines;
    if (in.style == 0 || !in.hasColor || in.selected || in.kind == Kind::Footer)
        return lines;
    // Framed sections: a line over the first row and one under each row, full width under a
    // section's last row so the frame closes, inset elsewhere.
    if (in.style == 3) {
        if (in.kind == Kind::Header)
            return lines;
        if (in.firstRowOfSection)
            lines.push_back(line(in, false, {}, LineColor::Separator));
        if (!in.nextRowSelected)
            lines.push_back(line(in, true, in.lastRowOfSection ? QMarginsF() : dataRowInset(in), LineColor::Separator));
        return lines;
    }
    if (in.kind == Kind::Header) {
        if (in.hasHeaderTopColor)
            lines.push_back(line(in, false, in.headerTopInset, LineColor::HeaderTop));
        if (in.hasHeaderBottomColor)
            lines.push_back(line(in, true, in.headerBottomInset, LineColor::HeaderBottom));
        return lines;
    }
    // No line next to a selected following row, and in style 2 none under a section's last row.
    if (in.nextRowSelected || (in.style == 2 && in.lastRowOfSection))
        return lines;
    lines.push_back(line(in, true, dataRowInset(in), LineColor::Separator));
    return lines;
}

QRectF selectionRect(const QSizeF &row, const QMarginsF &inset)
{
    return QRectF(inset.left(), inset.top(), row.width() - inset.left() - inset.right(),
                  row.height() - inset.top() - inset.bottom());
}

} // namespace KKSimpleOutlineRowLayout
