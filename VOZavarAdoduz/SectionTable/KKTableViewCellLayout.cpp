/*
 * Computes frames for a standard table cell's image, accessory, text label and detail label from
 * given sizes and measuring callbacks, without touching any widget. The image and the accessory
 * take the left and right edges first and narrow the area left for text. A horizontal pass then
 * measures the labels against that area and sets their x and widths, with every y at 0. The row
 * height follows, either the one given or one measured from the tallest content plus vertical
 * padding. A second pass centres or stacks everything vertically within that height.
 */
#include "SectionTable/KKTableViewCellLayout.h"

#include <algorithm>

namespace KKTableViewCellLayout {

Result layout(const Input &in)
{
    Result out;
    const double W = in.cell.width();
    double H = in.cell.height();
    double L = in.padding.left();
    double R = in.padding.right();
    const double T = in.padding.top();
    const double B = in.padding.bottom();
    const double s = in.interitemSpacing;
    const double g = in.lineSpacing;

    double iw = 0, ih = 0, aw = 0, ah = 0;
    // Style 2 never shows the image, even when one is set, so no image column is reserved. Each
    // side reserves its item plus one interitem spacing: for example, left padding 15, image 30
    // and spacing 10 give a text start of 55.
    if (in.hasImage && in.style != 2) {
        iw = in.imageSize.width();
        ih = in.imageSize.height();
        out.image = QRectF(L, 0, iw, ih);
        L += iw + s;
    }
    if (in.hasAccessory) {
        aw = in.accessorySize.width();
        ah = in.accessorySize.height();
        out.accessory = QRectF(W - aw - R, 0, aw, ah);
        R += aw + s;
    }
    // A label counts only when it has text and a measuring callback, so none of the empty
    // std::function members below is ever called.
    const bool hasText = in.hasText && in.textSizeThatFits;
    const bool hasDetail = in.hasDetail && in.detailSizeThatFits;
    const double A = W - L - R;
    double M = std::max(ah, ih);
    QSizeF t, d;
    bool sideBySide = false;
    bool stacked = false;
    // Side by side: when the two natural widths overflow A, each label is measured again at half
    // of A. For example, A 200 with widths 150 and 120 becomes two measurements at 100.
    if (in.style == 1 && hasText && hasDetail) {
        t = in.textSizeThatFits(A);
        d = in.detailSizeThatFits(A);
        if (t.width() + d.width() > A) {
            t = in.textSizeThatFits(A * 0.5);
            d = in.detailSizeThatFits(A * 0.5);
        }
        out.text = QRectF(L, 0, t.width(), t.height());
        out.detail = QRectF(W - d.width() - R, 0, d.width(), d.height());
        M = std::max({M, t.height(), d.height()});
        sideBySide = true;
    } else if (in.style == 2) {
        // The spacing is taken off first; text then gets 30% and detail 70%. Detail starts at the
        // 30% mark plus the spacing even when there is no text.
        const double a = A - s;
        if (hasText)
            t = in.textSizeThatFits(0.3 * a);
        if (hasDetail)
            d = in.detailSizeThatFits(0.7 * a);
        out.text = QRectF(L, 0, t.width(), t.height());
        out.detail = QRectF(L + 0.3 * a + s, 0, d.width(), d.height());
        M = std::max({M, t.height(), d.height()});
        sideBySide = true;
    } else if (hasText && hasDetail) {
        t = in.textSizeThatFits(A);
        d = in.detailSizeThatFits(A);
        out.text = QRectF(L, 0, t.width(), t.height());
        out.detail = QRectF(L, 0, d.width(), d.height());
        // Stacked labels need both heights plus the line spacing.
        M = std::max(M, t.height() + d.height() + g);
        stacked = true;
    } else if (hasText) {
        t = in.textSizeThatFits(A);
        out.text = QRectF(L, 0, t.width(), t.height());
        M = std::max(M, t.height());
    } else if (hasDetail) {
        d = in.detailSizeThatFits(A);
        out.detail = QRectF(in.style == 1 ? W - d.width() - R : L, 0, d.width(), d.height());
        M = std::max(M, d.height());
    }
    // M is the tallest content. For example, stacked heights 17 and 14 with spacing 5 give 36, and
    // padding of 10 and 10 makes a row of 56.
    if (in.automaticHeight)
        H = M + T + B;
    if (!out.image.isEmpty())
        out.image.moveTop((H - ih) * 0.5);
    if (!out.accessory.isEmpty())
        out.accessory.moveTop((H - ah) * 0.5);
    if (sideBySide) {
        out.text.moveTop((H - t.height()) * 0.5);
        out.detail.moveTop((H - d.height()) * 0.5);
    } else if (stacked && in.automaticHeight) {
        out.text.moveTop(T);
        out.detail.moveTop(T + t.height() + g);
    } else if (stacked) {
        const double block = t.height() + d.height();
        // When a fixed-height row cannot fit both labels plus the spacing, the gap shrinks to what
        // is left, or to 0. The pair is then centred, so a row shorter than both labels gives a
        // negative o and the block spills evenly above and below.
        const double gap = block + g > H ? std::max(H - block, 0.0) : g;
        const double o = (H - (block + gap)) * 0.5;
        out.text.moveTop(o);
        out.detail.moveTop(o + t.height() + gap);
    } else if (hasText) {
        out.text.moveTop((H - t.height()) * 0.5);
    } else if (hasDetail) {
        out.detail.moveTop((H - d.height()) * 0.5);
    }
    // Style 2 sets both label frames whether or not the labels exist, so absent ones are cleared
    // here.
    if (!hasText)
        out.text = QRectF();
    if (!hasDetail)
        out.detail = QRectF();
    // L already includes the image and its spacing, so the separator starts where the text does.
    out.separatorLeft = L;
    out.rowHeight = H;
    return out;
}

} // namespace KKTableViewCellLayout
