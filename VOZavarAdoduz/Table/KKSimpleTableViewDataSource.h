#pragma once

#include <functional>

class KKSimpleTableView;
class QWidget;

// What a simple table asks its owner for its rows. Both are needed for rows
// to show; an empty one answers 0 rows and no cell.
struct KKSimpleTableViewDataSource
{
    std::function<int(KKSimpleTableView *table)> numberOfRowsInTableView;
    // Normally a cell taken from table->dequeueReusableCellWithIdentifier(...)
    // and configured for the row; null leaves the row empty.
    std::function<QWidget *(KKSimpleTableView *table, int row)> cellForRow;
};
