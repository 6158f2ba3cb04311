#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <functional>

// Where the standard table cell puts its image, labels and accessory, apart
// from any widget. Coordinates are flipped (y grows downwards, as in Qt).
namespace KKTableViewCellLayout {

struct Input
{
    QSizeF cell;                 // W x H
    int style = 0;               // 0..5
    QMarginsF padding{15, 10, 15, 10}; // left, top, right, bottom
    double interitemSpacing = 10;
    double lineSpacing = 5;
    bool hasImage = false;
    QSizeF imageSize;
    bool hasAccessory = false;   // an accessory is recorded (possibly with no image)
    QSizeF accessorySize;
    bool hasText = false;        // a text label with a non-empty string
    bool hasDetail = false;
    // The label's size for a width (unlimited height).
    std::function<QSizeF(double width)> textSizeThatFits;
    std::function<QSizeF(double width)> detailSizeThatFits;
    bool automaticHeight = false;
};

struct Result
{
    QRectF image;
    QRectF accessory;
    QRectF text;
    QRectF detail;
    double separatorLeft = 0;    // the start of the text area
    double rowHeight = 0;        // the height laid out (measured when automatic)
};

Result layout(const Input &input);

} // namespace KKTableViewCellLayout
