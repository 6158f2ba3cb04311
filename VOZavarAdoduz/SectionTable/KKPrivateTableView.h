#pragma once

#include "List/KKRowListView.h"

// The inner list of a sectioned table: the row-list engine itself, whose
// adapter is the owning KKTableView (it answers every press first and
// filters every selection the engine proposes).
class KKPrivateTableView : public KKRowListView
{
    Q_OBJECT
public:
    using KKRowListView::KKRowListView;
};
