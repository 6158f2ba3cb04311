#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// The grid both compose screens lay their page thumbnails out in: as many
// columns as fit the width between the side insets (at least one), rows
// from the top inset down.
struct ZTFaxPageGrid
{
    QSize item;
    int spacing = 0;
    int insetLeft = 0;
    int insetTop = 0;

    QList<QRect> frames(qsizetype count, int width) const;
    // The page a drop at `point` lands on among `pageCount` pages (the gap
    // before a page counts as that page); the page count for the add tile
    // or the empty area after it.
    qsizetype dropIndexAtPoint(qsizetype pageCount, int width, const QPoint &point) const;
};
