/*
 * Computes every frame of an older table cell from an Input snapshot, without touching any widget.
 * layout fixes the accessory column at the right and the multi-select inset at the left first,
 * derives the content frame from them, then places the image and the labels inside the content by
 * style. separatorFrame places the one-point line on its own.
 */
#include "Base/Cell/ZTTableViewCellLayout.h"

#include <algorithm>

namespace ZTTableViewCellLayout {

Output layout(const Input &in)
{
    Output out;
    const double w = in.cell.width();
    const double h = in.cell.height();
    if (in.hasAccessoryView)
        out.accessoryView = QRectF(w - kAccessoryWidth, 0, kAccessoryWidth, h);

    const double left = in.selecting ? kSelectingInset : 0;
    if (in.selecting)
        out.selectionMark = QRectF(20, (h - kMarkSide) / 2, kMarkSide, kMarkSide);
    double right = w;
    if (in.hasAccessoryView)
        right = out.accessoryView.x();
    else if (in.accessoryType != 0)
        right = w - kAccessoryWidth;
    out.content = QRectF(left, 0, right - left, h);

    // Example: a 400×44 cell in multi-select mode with a chevron gets content from x 60 to 370, so
    // W is 310; an image of side 0 becomes 35.2 at (10, 4.4), x0 is 55.2 and avail is 244.8.
    const double W = out.content.width();
    const double H = out.content.height();
    if (in.hasImage) {
        // A requested side taller than the content is clamped to its height.
        const double side = in.imageSide > 0 ? std::min(in.imageSide, H) : 0.8 * H;
        out.image = QRectF(10, (H - side) / 2, side, side);
    }
    const double x0 = in.hasImage ? out.image.right() + 10 : 10;
    const double avail = W - x0 - 10;

    if (in.hasText && in.hasDetail) {
        if (in.style == 1) {
            const double main = in.textWidthScale * avail;
            out.text = QRectF(x0, 0, main, H);
            out.detail = QRectF(x0 + main, 0, avail - main, H);
        } else if (in.style == 0) {
            // The default style gives the main label the whole row; the detail frame stays null
            // even though the label exists.
            out.text = QRectF(x0, 0, avail, H);
        } else {
            // With detailShare 0.4 the text spans 5% to 55% of the height and the detail 55% to
            // 95%, leaving 5% above and below.
            out.text = QRectF(x0, 0.05 * H, avail, (0.9 - in.detailShare) * H);
            out.detail = QRectF(x0, (0.95 - in.detailShare) * H, avail, in.detailShare * H);
        }
    } else if (in.hasText) {
        out.text = QRectF(x0, 0, avail, H);
    } else if (in.hasDetail) {
        out.detail = QRectF(x0, 0, avail, H);
    }
    return out;
}

QRectF separatorFrame(const QSizeF &cell, int separatorStyle, double lineInterval, double marginLeft,
                      double marginRight, bool flipped)
{
    if (separatorStyle == 0)
        return {};
    const double x = separatorStyle == 2 ? lineInterval : 0;
    const double y = flipped ? cell.height() - 1 : 0;
    return {x + marginLeft, y, cell.width() - x - marginLeft - marginRight, 1};
}

} // namespace ZTTableViewCellLayout
