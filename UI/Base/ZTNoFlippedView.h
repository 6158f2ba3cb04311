#pragma once

#include "Base/ZTView.h"

// A ZTView that the older screens lay out bottom-up. Widgets here always have
// their origin at the top left, so its owners place children with
// `flippedY` (the y of a rectangle measured from the bottom edge).
class ZTNoFlippedView : public ZTView
{
    Q_OBJECT
public:
    using ZTView::ZTView;

    // The top-left y of a child `childHeight` high whose bottom lies `bottomY`
    // above this view's bottom edge.
    int flippedY(int bottomY, int childHeight) const { return height() - bottomY - childHeight; }
};
