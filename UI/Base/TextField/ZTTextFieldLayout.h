#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>

// Where the older field puts its accessory views and how far its text is
// inset. An accessory given with an empty frame becomes a square as high as
// the field at its end; one with a frame keeps its size, is centred
// vertically and (on the right) its x counts from the field's right edge.
struct ZTTextFieldLayout
{
    struct Input
    {
        QSizeF size;
        std::optional<QRectF> leftView;  // the view's frame when it is set
        std::optional<QRectF> rightView;
        double leftEdgeInsets = 0;
        double rightEdgeInsets = 0;
    };
    struct Result
    {
        QRectF left;
        QRectF right;
        double textLeftInset = 0;
        double textRightInset = 0;
    };
    static Result layout(const Input &input);
};
