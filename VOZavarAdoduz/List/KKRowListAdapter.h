#pragma once

#include "List/KKIndexSet.h"

#include <vector>

class KKRowListView;
class QMouseEvent;
class QWidget;

// What the row-list engine asks of the list built on it (a table, an outline,
// a sectioned table). Rows are flat numbers 0 .. rowCount-1; adapters that
// show sections map index paths onto them (KKSectionRowMap). The engine holds
// its adapter by plain pointer: the adapter owns or outlives the engine.
//
// Data and widgets
//   rowListRowCount      how many rows; asked on reloadData and checked after
//                        insertRows/removeRows (a mismatch reloads everything).
//   rowListRowHeight     whole pixels; asked once per row on reload and for
//                        inserted or noted rows, kept as prefix sums.
//   rowListIsGroupRow    asked per row only while group rows float.
//   rowListWidgetForRow  the widget showing a row: take one from
//                        KKRowListView::dequeueReusableWidget(identifier) or make
//                        one (give it an identifier with setReuseIdentifier so
//                        it can be reused), configure it for the row, return it.
//                        The engine parents, places and shows it. Null leaves
//                        the row empty.
//   rowListWillRecycleWidget  the widget leaves the screen and goes to the
//                        reuse queue of its identifier (or is deleted when it
//                        has none); adapters take back parts they reuse apart.
//   rowListUpdateRowState the row's widget was placed or the selection changed:
//                        refresh its selected look (isRowSelected, and the
//                        next row's state for separators).
//
// Selection
//   rowListShouldHandleMousePress  first word on a press over `row` (-1 on
//                        empty space); false swallows it (the adapter changed
//                        the selection itself), true runs the engine's own
//                        click selection, which proposes a set.
//   rowListSelectionForProposal    filters every set a click or key proposes.
//   rowListSelectionDidChange      after every change of the selected rows.
//   rowListDoubleClicked           the row double-clicked (-1 on empty space).
//
// Drag moves (inside one list only; drops from elsewhere are refused)
//   rowListCanDragRow    which pressed rows may leave with a drag.
//   rowListValidateDrop  whether `rows` may be dropped in the gap before row
//                        `row` (row == rowCount is below the last row).
//   rowListAcceptDrop    carry the move out (normally moveRow per row).
class KKRowListAdapter
{
public:
    virtual ~KKRowListAdapter() = default;

    virtual int rowListRowCount(KKRowListView *list) = 0;
    virtual int rowListRowHeight(KKRowListView *list, int row);
    virtual bool rowListIsGroupRow(KKRowListView *list, int row);
    virtual QWidget *rowListWidgetForRow(KKRowListView *list, int row) = 0;
    virtual void rowListWillRecycleWidget(KKRowListView *list, int row, QWidget *widget);
    virtual void rowListUpdateRowState(KKRowListView *list, int row, QWidget *widget);

    virtual bool rowListShouldHandleMousePress(KKRowListView *list, int row, QMouseEvent *event);
    virtual KKIndexSet rowListSelectionForProposal(KKRowListView *list, const KKIndexSet &proposal);
    virtual void rowListSelectionDidChange(KKRowListView *list);
    virtual void rowListDoubleClicked(KKRowListView *list, int row);

    virtual bool rowListCanDragRow(KKRowListView *list, int row);
    virtual bool rowListValidateDrop(KKRowListView *list, const KKIndexSet &rows, int row);
    virtual bool rowListAcceptDrop(KKRowListView *list, const KKIndexSet &rows, int row);
};
