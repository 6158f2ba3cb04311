#pragma once

#include <QRectF>
#include <vector>

// Where the parts of a view's built-in navigation bar go, for a view `width`
// wide, a bar `barHeight` high and `rightButtonCount` buttons at the right:
// square buttons of side min(22, height) centred vertically, the back button
// 10 from the left, the right buttons 10 from the right edge and 10 apart,
// and the title between them.
struct ZTNavigationBarLayout
{
    QRectF bar;
    QRectF backButton;
    std::vector<QRectF> rightButtons; // in list order, from the right edge
    QRectF title;

    static ZTNavigationBarLayout layout(double width, double barHeight, int rightButtonCount);
};
