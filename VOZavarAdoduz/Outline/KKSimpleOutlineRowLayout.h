#pragma once

#include "Table/KKSimpleTableRowLayout.h"

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <vector>

// The arithmetic of a simple outline row, apart from any widget: where the
// checkmark, the disclosure triangle and the cell go, which separator lines a
// row draws (per section, not per list) and the selection fill. Rows are
// flipped (y grows downwards).
namespace KKSimpleOutlineRowLayout {

enum class Kind { Header, Row, Footer };

inline constexpr double kCheckmarkMargin = 20;
inline constexpr double kDisclosureWidth = 28;

struct Input
{
    QSizeF row;
    Kind kind = Kind::Row;
    bool checkmarks = false;     // selection style 2 with selection allowed
    QSizeF checkmarkImageSize;
    bool disclosure = false;     // a header row showing its triangle
};

struct Frames
{
    bool showCheckmark = false;
    QRectF checkmark;
    QRectF disclosure;           // empty when not shown
    QRectF cell;
};

Frames layout(const Input &input);

enum class LineColor { Separator, HeaderTop, HeaderBottom };

struct SeparatorInput
{
    QSizeF row;
    Kind kind = Kind::Row;
    int style = 1;               // 0 none, 1 under each, 2 not under a section's last, 3 framed sections
    bool hasColor = true;
    double lineWidth = 0.5;      // the outline's setting; the stroke is twice that
    bool selected = false;
    bool nextRowSelected = false;
    bool firstRowOfSection = false;
    bool lastRowOfSection = false;
    QMarginsF cellInset;         // the cell's own; zero for other widgets
    QMarginsF outlineInset;      // used when both cell sides are negative
    bool hasHeaderTopColor = false;
    bool hasHeaderBottomColor = false;
    QMarginsF headerTopInset;
    QMarginsF headerBottomInset;
};

struct Line
{
    KKSimpleTableRowLayout::Line line;
    LineColor color = LineColor::Separator;
};

std::vector<Line> separators(const SeparatorInput &input);

// The selection fill: the row less the inset (both the custom colour and the
// default fill use it).
QRectF selectionRect(const QSizeF &row, const QMarginsF &inset);

} // namespace KKSimpleOutlineRowLayout
