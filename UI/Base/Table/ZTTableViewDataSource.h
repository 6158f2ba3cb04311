#pragma once

#include "List/KKIndexPath.h"

#include <QString>
#include <functional>

class QWidget;
class ZTTableView;

// What an older table asks its owner for its rows. An empty member is "not
// answered": no numberOfRowsInSection shows an empty table, no
// cellForRowAtIndexPath empty rows, no numberOfSectionsInTableView one
// section. Answering a title gives every section a header (or footer) row.
struct ZTTableViewDataSource
{
    std::function<int(ZTTableView *, int section)> numberOfRowsInSection;
    // Normally a cell from dequeueReusableCellWithIdentifier, set up for the row.
    std::function<QWidget *(ZTTableView *, const KKIndexPath &)> cellForRowAtIndexPath;
    std::function<int(ZTTableView *)> numberOfSectionsInTableView;
    std::function<QString(ZTTableView *, int section)> titleForHeaderInSection;
    std::function<QString(ZTTableView *, int section)> titleForFooterInSection;
};
