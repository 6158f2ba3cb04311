#pragma once

#include <QList>
#include <QMarginsF>
#include <QRectF>

// The stack view's geometry as a pure function: where each item, each row of
// a section and each separator line stands for a container width.
namespace MVStackLayout {

struct Metrics
{
    double sectionSpacing = 20;
    // Above 0: every item this wide, centred; else the width less the padding.
    double preferredMaxLayoutWidth = 460;
    // Above 0: the height of every row inside a section; else the row's own.
    double itemHeight = 0;
    QMarginsF padding{20, 20, 20, 20};          // left, top, right, bottom
    QMarginsF separatorMargin{20, 0, 20, 0};    // left and right inset the lines
};

// One item: a plain view (its own height) or a section (its rows' own heights).
struct Item
{
    bool isSection = false;
    double height = 0;
    QList<double> rowHeights;
};

struct Result
{
    QList<QRectF> itemFrames;               // container coordinates
    QList<QList<QRectF>> rowFrames;         // per item, section coordinates (empty for a view)
    QList<QList<QRectF>> separatorFrames;   // per item: one under every row but the last
    double contentHeight = 0;               // the last item's bottom plus the bottom padding
};

Result layout(double width, const QList<Item> &items, const Metrics &metrics);

} // namespace MVStackLayout
