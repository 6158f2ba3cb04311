#pragma once

#include <QRectF>
#include <QSizeF>
#include <QVector>

// The tile grid of ZTAutoLayoutView as a pure function: as many columns of
// at least `minSize` wide tiles as fit in `width` with `interval` between
// and around them, tiles stretched to fill the row but never beyond
// `maxSize`, rows as many as the tiles need.
struct ZTAutoLayoutGrid
{
    int columns = 0;
    int rows = 0;
    QSizeF tile;
    QVector<QRectF> frames;
    double documentHeight = 0;

    // Empty (no columns) when nothing fits or a size is 0.
    static ZTAutoLayoutGrid layout(double width, double height, double interval, const QSizeF &minSize,
                                   const QSizeF &maxSize, int count);
};
