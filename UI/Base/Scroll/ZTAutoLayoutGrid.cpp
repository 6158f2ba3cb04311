/*
 * Computes every tile frame and the document height from plain sizes, with no widgets involved.
 */
#include "Base/Scroll/ZTAutoLayoutGrid.h"

#include <cmath>

ZTAutoLayoutGrid ZTAutoLayoutGrid::layout(double width, double height, double interval, const QSizeF &minSize,
                                          const QSizeF &maxSize, int count)
{
    ZTAutoLayoutGrid grid;
    // Any zero size or a count below 1 gives an empty grid.
    if (width == 0 || height == 0 || minSize.width() == 0 || minSize.height() == 0 || count <= 0)
        return grid;
    // The column count truncates toward zero. Width 500, interval 10 and minimum width 100 give
    // 490 / 110 ≈ 4.45, so 4 columns.
    grid.columns = static_cast<int>((width - interval) / (minSize.width() + interval));
    if (grid.columns <= 0) {
        grid.columns = 0;
        return grid;
    }
    // This is rounded-up division, so 10 tiles in 4 columns need 3 rows.
    grid.rows = (count + grid.columns - 1) / grid.columns;
    // The tiles share the row. In the example each is 490 / 4 − 10 = 112.5 wide, unless the
    // maximum width is smaller.
    const double tileWidth = std::min((width - interval) / grid.columns - interval, maxSize.width());
    // Tiles never grow taller than the minimum height.
    const double tileHeight = std::min(minSize.height(), maxSize.height());
    grid.tile = QSizeF(tileWidth, tileHeight);
    for (int i = 0; i < count; ++i) {
        const int column = i % grid.columns;
        const int row = i / grid.columns;
        grid.frames.append(QRectF(interval + column * (tileWidth + interval), interval + row * (tileHeight + interval),
                                  tileWidth, tileHeight));
    }
    // The last row is followed by one more interval, so 3 rows of height 50 with interval 10 give
    // 10 + 3 × 60 = 190.
    grid.documentHeight = interval + grid.rows * (tileHeight + interval);
    return grid;
}
