/*
 * Works out, from plain sizes and margins, where a text field puts its accessory views and its
 * text line, and which part of it starts editing on a click. layout() centres each accessory
 * vertically, puts the left one at the left padding and the right one against the right padding,
 * then gives the text whatever width is left between them, centred on textHeight.
 */
#include "TextField/KKTextFieldLayout.h"

// A preferred size wins over the frame size when either of its sides is positive, and the
// intrinsic size then fills each side still at 0. Example: frame 0 x 0, preferred 0 x 20 and
// intrinsic 16 x 16 give 16 x 20.
QSizeF KKTextFieldLayout::accessorySize(const Accessory &accessory)
{
    QSizeF size = accessory.frameSize;
    if (accessory.preferredSize.width() > 0 || accessory.preferredSize.height() > 0)
        size = accessory.preferredSize;
    if (accessory.intrinsicSize) {
        if (size.width() == 0 && size.height() == 0)
            size = *accessory.intrinsicSize;
        if (size.width() == 0)
            size.setWidth(accessory.intrinsicSize->width());
        if (size.height() == 0)
            size.setHeight(accessory.intrinsicSize->height());
    }
    return size;
}

KKTextFieldLayout::Result KKTextFieldLayout::layout(const Input &in)
{
    const double W = in.size.width();
    const double H = in.size.height();
    Result out;
    double textX = in.padding.left();
    if (in.left) {
        const QSizeF size = accessorySize(*in.left);
        out.left = QRectF(in.padding.left(), (H - size.height()) * 0.5, size.width(), size.height());
        textX = out.left.right() + in.spacingLeft;
    }
    double rightReserve = in.padding.right();
    if (in.right) {
        const QSizeF size = accessorySize(*in.right);
        out.right = QRectF(W - in.padding.right() - size.width(), (H - size.height()) * 0.5, size.width(),
                           size.height());
        rightReserve = out.right.width() + in.padding.right() + in.spacingRight;
    }
    // Example: a field 200 wide with padding 8 and 8, a left view 16 wide, spacing 4 and no right
    // view gives textX = 8 + 16 + 4 = 28 and width 200 - 28 - 8 = 164. Nothing clamps the width
    // when the accessories and padding are wider than the field.
    out.text = QRectF(textX, (H - in.textHeight) * 0.5, W - textX - rightReserve, in.textHeight);
    return out;
}

QRectF KKTextFieldLayout::textArea(QSizeF size, double leftWidth, double rightWidth, double cornerRadius)
{
    const double a = leftWidth + cornerRadius;
    const double b = rightWidth + cornerRadius;
    return QRectF(a, 0, size.width() - a - b, size.height());
}
