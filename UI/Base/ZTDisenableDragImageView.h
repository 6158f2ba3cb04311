#pragma once

#include "Base/ZTImageView.h"

// An image view that refuses dropped images (its picture changes only by code).
class ZTDisenableDragImageView : public ZTImageView
{
    Q_OBJECT
public:
    using ZTImageView::ZTImageView;
};
