#pragma once

#include "Base/ZTImageView.h"

// The newer screens' image view: never a drop target.
class MVImageView : public ZTImageView
{
    Q_OBJECT
public:
    using ZTImageView::ZTImageView;
};
