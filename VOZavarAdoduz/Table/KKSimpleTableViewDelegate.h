#pragma once

#include "List/KKIndexSet.h"

#include <QColor>
#include <functional>

class KKSimpleTableView;

// What a simple table tells and asks its owner. Every member is optional: one
// left empty is "not implemented" and the table uses its default (height from
// rowHeight, no group rows, every row selectable and movable, no callbacks).
struct KKSimpleTableViewDelegate
{
    // Rows and look
    std::function<double(KKSimpleTableView *, int row)> heightOfRow;
    std::function<bool(KKSimpleTableView *, int row)> isGroupRow; // set: group rows float
    std::function<QColor(KKSimpleTableView *, int row)> backgroundColorForRow; // invalid: the table's

    // Selection: the per-row filter (canSelectRow wins over willSelectRow;
    // willSelectRowsAtIndexesSet replaces both), then the reports.
    std::function<bool(KKSimpleTableView *, int row)> canSelectRow;
    std::function<bool(KKSimpleTableView *, int row)> willSelectRow;
    std::function<KKIndexSet(KKSimpleTableView *, const KKIndexSet &rows)> willSelectRowsAtIndexesSet;
    std::function<bool(KKSimpleTableView *, int row)> willDeselectRow;
    std::function<void(KKSimpleTableView *, int row)> didSelectRow;
    std::function<void(KKSimpleTableView *, int row)> didDeselectRow;
    std::function<void(KKSimpleTableView *, const KKIndexSet &rows)> didSelectRowsAtIndexesSet;
    std::function<void(KKSimpleTableView *, int row)> didDoubleClickRow;

    // Reordering: moveRowToRow once per moved row, else moveRowsAtIndexesSetToRow once.
    std::function<bool(KKSimpleTableView *, int row)> canMoveRow;
    std::function<void(KKSimpleTableView *, int from, int to)> moveRowToRow;
    std::function<void(KKSimpleTableView *, const KKIndexSet &rows, int to)> moveRowsAtIndexesSetToRow;
};
