#pragma once

#include "Base/KKTemplateView.h"

// The plain item of a grid of cards: a view built by the template hooks.
// Subclasses add their parts in initSubviews.
class KKCollectionViewCell : public KKTemplateView
{
    Q_OBJECT
public:
    explicit KKCollectionViewCell(QWidget *parent = nullptr);
};
