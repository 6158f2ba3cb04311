#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <vector>

// Where a navigation bar puts its parts: a pure function of the bar's size,
// its settings and the sizes its items ask for, so the rules can be checked
// as tables. Coordinates grow downwards; item and title rectangles are in the
// container's coordinates, the others in the bar's.
struct KKNavigationBarLayout
{
    enum Position { TitleBar = 0, BelowTitleBar = 1, Standalone = 2 };

    struct Input
    {
        QSizeF barSize;
        int position = TitleBar;
        QMarginsF padding{16, 0, 16, 0};
        double barHeight = 37;
        double interitemSpacing = 15;
        // Height of the window's title strip that the bar extends under (0 on
        // desktops whose title bar lies outside the window's content).
        double titleBarHeight = 0;
        // Right edge, in bar coordinates, of window buttons drawn over the bar's
        // left end (0 when there are none).
        double windowButtonsMaxX = 0;
        // Requested sizes of the shown items, left ones from the left edge
        // (the back button first), right ones from the right edge.
        std::vector<QSizeF> leftItems;
        std::vector<QSizeF> rightItems;
        QSizeF title;
    };

    struct Result
    {
        QRectF separator;
        // False when the container would have no width: only the separator is placed.
        bool laidOut = false;
        QRectF background;
        QRectF container;
        std::vector<QRectF> leftItems;
        std::vector<QRectF> rightItems;
        QRectF title;
    };

    static Result layout(const Input &input);
    // The bar's height for a position (what the navigation controller gives it).
    static double intrinsicHeight(int position, const QMarginsF &padding, double barHeight, double titleBarHeight);
};
