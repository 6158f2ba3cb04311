#pragma once

#include "List/KKRowListView.h"

// The inner list of a simple outline: the row-list engine itself. Its owner
// (KKSimpleOutlineView) is its adapter and answers every press first (the
// toggle selection and the disclosure triangles).
class KKPrivateOutlineView : public KKRowListView
{
    Q_OBJECT
public:
    using KKRowListView::KKRowListView;
};
