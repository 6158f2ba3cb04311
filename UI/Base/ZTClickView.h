#pragma once

#include "Base/ZTViewButton.h"

// The view button the older screens place as a click area over drawn content.
class ZTClickView : public ZTViewButton
{
    Q_OBJECT
public:
    using ZTViewButton::ZTViewButton;
};
