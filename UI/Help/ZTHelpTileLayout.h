#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

// Equal tiles in a grid, as many columns as minimum-width tiles fit, each
// tile stretched to the column but never past the maximum size; `interval`
// is the gap between tiles and around them. Rows grow downwards.
struct ZTHelpTileLayout
{
    QList<QRectF> frames;
    double documentHeight = 0;

    static ZTHelpTileLayout layout(QSizeF view, int count, double interval, QSizeF minSize, QSizeF maxSize);
};
