/*
 * Computes accessory rectangles and text insets from the field size alone. An accessory's inset
 * replaces the matching edge inset; it is not added to it.
 */
#include "Base/TextField/ZTTextFieldLayout.h"

ZTTextFieldLayout::Result ZTTextFieldLayout::layout(const Input &in)
{
    const double W = in.size.width();
    const double H = in.size.height();
    Result out;
    out.textLeftInset = in.leftEdgeInsets;
    if (in.leftView) {
        const QRectF f = *in.leftView;
        if (f.isEmpty()) {
            // For H 30 the square is (0, 0, 30, 30) and the text starts at 33.
            out.left = QRectF(0, 0, H, H);
            out.textLeftInset = H + 3;
        } else {
            out.left = QRectF(f.x(), (H - f.height()) / 2, f.width(), f.height());
            out.textLeftInset = f.x() + f.width();
        }
    }
    out.textRightInset = in.rightEdgeInsets;
    if (in.rightView) {
        const QRectF f = *in.rightView;
        if (f.isEmpty()) {
            out.right = QRectF(W - H, 0, H, H);
            out.textRightInset = H + 3;
        } else {
            // The right x is mirrored. For W 200 and a frame of x 4, width 20, the view lands at x
            // 176, and the text ends 24 from the right edge.
            out.right = QRectF(W - f.x() - f.width(), (H - f.height()) / 2, f.width(), f.height());
            out.textRightInset = f.x() + f.width();
        }
    }
    return out;
}
