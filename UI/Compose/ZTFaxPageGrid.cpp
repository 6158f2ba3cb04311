/*
 * Computes thumbnail frames row by row and maps a drop point to a page index using the same
 * frames.
 */
#include "Compose/ZTFaxPageGrid.h"

#include <algorithm>

QList<QRect> ZTFaxPageGrid::frames(qsizetype count, int width) const
{
    const int usable = std::max(0, width - 2 * insetLeft);
    // Example: width 500, insetLeft 10, item width 100, spacing 20 give usable 480 and (480 + 20)
    // / 120 = 4 columns.
    const int columns = std::max(1, (usable + spacing) / (item.width() + spacing));
    QList<QRect> frames;
    for (qsizetype i = 0; i < count; ++i) {
        const int row = int(i / columns);
        const int column = int(i % columns);
        frames.append(QRect(QPoint(insetLeft + column * (item.width() + spacing),
                                   insetTop + row * (item.height() + spacing)),
                            item));
    }
    return frames;
}

qsizetype ZTFaxPageGrid::dropIndexAtPoint(qsizetype pageCount, int width, const QPoint &point) const
{
    const QList<QRect> pages = frames(pageCount, width);
    // The hit area reaches a full spacing to the left and half a spacing above and below, so the
    // gap before a page counts as that page.
    for (qsizetype i = 0; i < pages.size(); ++i)
        if (pages[i].adjusted(-spacing, -spacing / 2, 0, spacing / 2).contains(point))
            return i;
    return pageCount;
}
