/*
 * Computes bar heights and part rectangles as plain numbers, without touching any widget.
 * intrinsicHeight gives the height the controller should give a bar at each position. layout turns
 * the bar's size and the sizes its items ask for into the container rectangle, then packs left
 * items from the container's left end and right items from its right end, and fits the title into
 * the gap between them.
 */
#include "Navigation/KKNavigationBarLayout.h"

#include <algorithm>

double KKNavigationBarLayout::intrinsicHeight(int position, const QMarginsF &padding, double barHeight,
                                              double titleBarHeight)
{
    // With the defaults (padding 16, 0, 16, 0 and height 37) and no title strip, TitleBar gives 0,
    // while BelowTitleBar and Standalone both give 37.
    switch (position) {
    case TitleBar:
        return titleBarHeight;
    case BelowTitleBar:
        return titleBarHeight + padding.bottom() + barHeight;
    default:
        return padding.top() + padding.bottom() + barHeight;
    }
}

KKNavigationBarLayout::Result KKNavigationBarLayout::layout(const Input &in)
{
    Result out;
    const double width = in.barSize.width();
    const double height = in.barSize.height();
    // The separator is placed even when nothing else fits, so a bar too narrow for its content
    // still shows its bottom line.
    out.separator = QRectF(0, height - 1.0, width, 1.0);

    double containerY = 0;
    double containerHeight = height;
    // TitleBar uses the whole height. BelowTitleBar starts under the title strip and gives up only
    // the bottom padding. Any other position gives up both the top and bottom padding.
    if (in.position == BelowTitleBar) {
        containerY = in.titleBarHeight;
        containerHeight = height - in.titleBarHeight - in.padding.bottom();
    } else if (in.position != TitleBar) {
        containerY = in.padding.top();
        containerHeight = height - in.padding.top() - in.padding.bottom();
    }

    // Window buttons that lie over the bar's left end are kept clear of.
    const double leftInset = std::max(0.0, in.windowButtonsMaxX) + in.padding.left();
    const double rightInset = in.padding.right();
    const double containerWidth = width - leftInset - rightInset;
    if (containerWidth <= 0)
        return out;

    out.laidOut = true;
    out.background = QRectF(0, 0, width, height);
    out.container = QRectF(leftInset, containerY, containerWidth, containerHeight);
    const double ch = containerHeight;

    // An item that asks for no size in either direction becomes a square as high as the container.
    // Otherwise any negative side is clamped to 0.
    auto itemSize = [ch](QSizeF size) {
        if (size.width() <= 0 && size.height() <= 0)
            return QSizeF(ch, ch);
        return QSizeF(std::max(0.0, size.width()), std::max(0.0, size.height()));
    };

    // Left frames advance by width plus spacing: a 32 px back button with spacing 15 puts the next
    // item at 47.
    double x = 0;
    for (const QSizeF &requested : in.leftItems) {
        const QSizeF size = itemSize(requested);
        const QRectF frame(x, (ch - size.height()) * 0.5, size.width(), size.height());
        out.leftItems.push_back(frame);
        x = frame.right() + in.interitemSpacing;
    }
    double xr = containerWidth;
    for (const QSizeF &requested : in.rightItems) {
        const QSizeF size = itemSize(requested);
        const QRectF frame(xr - size.width(), (ch - size.height()) * 0.5, size.width(), size.height());
        out.rightItems.push_back(frame);
        xr = frame.left() - in.interitemSpacing;
    }

    // The title is centred on the whole bar while it clears the items: pushed
    // left by the right items, cut on its left side by the left ones.
    const double free = xr - x;
    // For a 400 px bar whose container is at 16, a back button at the left leaves x = 47. With no
    // right items xr = 368, so a 100 px title gets tx = (400 - 100) / 2 - 16 = 134, which fits.
    double tw = in.title.width() <= 0 ? free : std::min(free, in.title.width());
    const double th = in.title.height() <= 0 ? ch : std::min(ch, in.title.height());
    double tx = (width - tw) * 0.5 - leftInset;
    const double ty = (ch - th) * 0.5;
    // With a 200 px right item, xr = 368 - 200 - 15 = 153. The title would end at 234, so it moves
    // left to 53, which still clears 47.
    if (tx + tw > xr)
        tx -= tx + tw - xr;
    // If the title would still start before the left items, its left side is cut off. The max in
    // the result keeps the width from going negative.
    if (tx < x) {
        tw -= x - tx;
        tx = x;
    }
    out.title = QRectF(tx, ty, std::max(0.0, tw), th);
    return out;
}
