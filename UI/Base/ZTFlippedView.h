#pragma once

#include "Base/KKTemplateView.h"

// A plain container whose origin is at the top left (every Qt widget's is).
class ZTFlippedView : public KKTemplateView
{
    Q_OBJECT
public:
    using KKTemplateView::KKTemplateView;
};
