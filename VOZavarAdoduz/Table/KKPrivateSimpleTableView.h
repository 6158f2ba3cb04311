#pragma once

#include "List/KKRowListView.h"

// The inner table of a simple table: the row-list engine itself. Its owner
// (KKSimpleTableView) is its adapter, answers every press first (the toggle
// selection) and filters the selections it proposes.
class KKPrivateSimpleTableView : public KKRowListView
{
    Q_OBJECT
public:
    using KKRowListView::KKRowListView;
};
