/*
 * Default answers for the optional adapter hooks: fixed 20-pixel rows, no group rows, and no-op
 * notifications. Presses are left to the engine, proposed selections are taken unchanged, and
 * every drag and drop is refused.
 */
#include "List/KKRowListAdapter.h"

int KKRowListAdapter::rowListRowHeight(KKRowListView *, int)
{
    return 20;
}

bool KKRowListAdapter::rowListIsGroupRow(KKRowListView *, int)
{
    return false;
}

void KKRowListAdapter::rowListWillRecycleWidget(KKRowListView *, int, QWidget *) {}

void KKRowListAdapter::rowListUpdateRowState(KKRowListView *, int, QWidget *) {}

bool KKRowListAdapter::rowListShouldHandleMousePress(KKRowListView *, int, QMouseEvent *)
{
    // True lets the engine run its own click selection.
    return true;
}

KKIndexSet KKRowListAdapter::rowListSelectionForProposal(KKRowListView *, const KKIndexSet &proposal)
{
    return proposal;
}

void KKRowListAdapter::rowListSelectionDidChange(KKRowListView *) {}

void KKRowListAdapter::rowListDoubleClicked(KKRowListView *, int) {}

bool KKRowListAdapter::rowListCanDragRow(KKRowListView *, int)
{
    return false;
}

bool KKRowListAdapter::rowListValidateDrop(KKRowListView *, const KKIndexSet &, int)
{
    return false;
}

bool KKRowListAdapter::rowListAcceptDrop(KKRowListView *, const KKIndexSet &, int)
{
    return false;
}
