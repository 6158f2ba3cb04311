#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <optional>

// Where a text field puts its accessory views and its text: a pure function,
// so the rules can be checked as tables. Only the left and right padding count.
struct KKTextFieldLayout
{
    struct Accessory
    {
        QSizeF frameSize;     // the view's current size
        QSizeF preferredSize; // the size the owner asked for (0 x 0: none)
        // A control's own wanted size fills in what the other two leave at 0.
        std::optional<QSizeF> intrinsicSize;
    };

    struct Input
    {
        QSizeF size;
        QMarginsF padding;
        std::optional<Accessory> left;
        std::optional<Accessory> right;
        double spacingLeft = 0;
        double spacingRight = 0;
        double textHeight = 0;
    };

    struct Result
    {
        QRectF left;
        QRectF right;
        QRectF text;
    };

    static Result layout(const Input &input);
    static QSizeF accessorySize(const Accessory &accessory);
    // The part of the field where a click starts editing: clear of the
    // accessory views and of the rounded corners.
    static QRectF textArea(QSizeF size, double leftWidth, double rightWidth, double cornerRadius);
};
