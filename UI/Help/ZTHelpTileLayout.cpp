/*
 * Fits as many columns as minimum-width tiles plus gaps allow. For example, a view 800 wide with a
 * gap of 10 and a minimum of 250 gives floor(790/260) = 3 columns, each min(790/3 - 10, 350) ≈
 * 253.3 wide. Tiles take the smaller of the two heights, and documentHeight covers every row plus
 * its gaps. An empty view, a view too narrow for one column, or a count of zero returns no frames
 * and a height of 0.
 */
#include "Help/ZTHelpTileLayout.h"

#include <algorithm>
#include <cmath>

ZTHelpTileLayout ZTHelpTileLayout::layout(QSizeF view, int count, double interval, QSizeF minSize, QSizeF maxSize)
{
    ZTHelpTileLayout result;
    if (view.width() <= 0 || view.height() <= 0 || minSize.width() <= 0 || minSize.height() <= 0 || count <= 0)
        return result;
    const int columns = int(std::floor((view.width() - interval) / (minSize.width() + interval)));
    if (columns <= 0)
        return result;
    const int rows = (count + columns - 1) / columns;
    const double width = std::min((view.width() - interval) / columns - interval, maxSize.width());
    const double height = std::min(minSize.height(), maxSize.height());
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        result.frames.append(QRectF(interval + column * (width + interval), interval + row * (height + interval),
                                    width, height));
    }
    result.documentHeight = interval + rows * (height + interval);
    return result;
}
