#pragma once

#include <QRectF>
#include <QSizeF>

// Where the parts of an older table cell go, as a pure function of the
// cell's state (so the rules are tested as tables). Frames of the accessory
// view, the selection mark and the content view are in cell coordinates; the
// image and the two labels in content-view coordinates.
namespace ZTTableViewCellLayout {

// The column at the right a drawn accessory (chevron, checkmark) or an
// accessory view takes, and the content's start in multi-select mode.
inline constexpr double kAccessoryWidth = 30;
inline constexpr double kSelectingInset = 60;
inline constexpr double kMarkSide = 20;

struct Input
{
    QSizeF cell;
    unsigned style = 0; // 0 default, 1 value1, 2 subtitle
    bool selecting = false;
    bool hasAccessoryView = false;
    int accessoryType = 0;
    bool hasImage = false;
    bool hasText = false;   // the main label takes part
    bool hasDetail = false; // the detail label takes part
    double textWidthScale = 0.5;
    double imageSide = 0;      // the image's side; 0: eight tenths of the height
    double detailShare = 0.4;  // the subtitle style's detail part of the height
};

struct Output
{
    QRectF accessoryView;  // null without an accessory view
    QRectF selectionMark;  // null outside multi-select mode
    QRectF content;
    QRectF image;
    QRectF text;
    QRectF detail;
};

Output layout(const Input &input);

// The separator line: style 2 insets it by `lineInterval`; the margins'
// left and right narrow it. `flipped` cells draw it along the bottom edge,
// the others along the top.
QRectF separatorFrame(const QSizeF &cell, int separatorStyle, double lineInterval, double marginLeft,
                      double marginRight, bool flipped);

} // namespace ZTTableViewCellLayout
