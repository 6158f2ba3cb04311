#include "Base/ZTNavigationBarLayout.h"

#include <algorithm>

ZTNavigationBarLayout ZTNavigationBarLayout::layout(double width, double barHeight, int rightButtonCount)
{
    ZTNavigationBarLayout result;
    const double h = barHeight;
    const double s = std::min(22.0, h);
    const double m = (h - s) / 2;
    result.bar = QRectF(0, 0, width, h);
    result.backButton = QRectF(10, m, s, s);
    double r = 10;
    for (int i = 0; i < rightButtonCount; ++i) {
        r += s;
        result.rightButtons.emplace_back(width - r, m, s, s);
        r += 10;
    }
    const double right = rightButtonCount > 0 ? rightButtonCount * (s + 10) : 10;
    const double left = result.backButton.right();
    // A view too narrow for both sides gives the title no width, never a negative one.
    result.title = QRectF(left, 0, std::max(0.0, width - std::max(left, right) - left), h);
    return result;
}
