/*
 * Computes stack view frames from item heights alone. Items are stacked top to bottom inside the
 * padding, with sectionSpacing between them. Each section also gets row frames and 1-pixel
 * separators, in coordinates local to the section, and its height is the sum of its rows.
 */
#include "Base/Stack/MVStackLayout.h"

namespace MVStackLayout {

Result layout(double width, const QList<Item> &items, const Metrics &metrics)
{
    Result result;
    const QMarginsF &pad = metrics.padding;
    double x = pad.left();
    double itemWidth = width - pad.left() - pad.right();
    // A positive preferred width replaces the padded width and centres the items: width 800 with a
    // preferred 600 gives x = 100.
    if (metrics.preferredMaxLayoutWidth > 0) {
        itemWidth = metrics.preferredMaxLayoutWidth;
        x = (width - itemWidth) / 2;
    }
    double y = pad.top();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &item = items.at(i);
        if (i > 0)
            y += metrics.sectionSpacing;
        QList<QRectF> rows;
        QList<QRectF> separators;
        double height = item.height;
        if (item.isSection) {
            double rowY = 0;
            for (qsizetype j = 0; j < item.rowHeights.size(); ++j) {
                // A positive metrics itemHeight overrides each row's own height.
                const double h = metrics.itemHeight > 0 ? metrics.itemHeight : item.rowHeights.at(j);
                rows.append(QRectF(0, rowY, itemWidth, h));
                rowY += h;
                // Each separator lies on the last pixel of the row above it, inset by the
                // separator margins; the last row gets none.
                if (j + 1 < item.rowHeights.size()) {
                    const double left = metrics.separatorMargin.left();
                    separators.append(
                        QRectF(left, rowY - 1, itemWidth - left - metrics.separatorMargin.right(), 1));
                }
            }
            height = rowY;
        }
        result.itemFrames.append(QRectF(x, y, itemWidth, height));
        result.rowFrames.append(rows);
        result.separatorFrames.append(separators);
        y += height;
    }
    // With no items the content is only the top plus the bottom padding.
    result.contentHeight = items.isEmpty() ? pad.top() + pad.bottom() : y + pad.bottom();
    return result;
}

} // namespace MVStackLayout
