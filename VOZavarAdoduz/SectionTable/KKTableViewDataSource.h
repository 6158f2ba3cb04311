#pragma once

#include "List/KKIndexPath.h"

#include <QString>
#include <functional>
#include <optional>

class KKTableView;
class QWidget;

// What a sectioned table asks its owner for its rows. An empty member is
// "not answered": no numberOfRowsInSection gives an empty table, no
// numberOfSections one section, no title no title-made header or footer.
struct KKTableViewDataSource
{
    std::function<int(KKTableView *, int section)> numberOfRowsInSection;
    // Normally a cell from table->dequeueReusableCellWithIdentifier(...),
    // configured for the row; null leaves the row empty.
    std::function<QWidget *(KKTableView *, const KKIndexPath &)> cellForRowAtIndexPath;
    std::function<int(KKTableView *)> numberOfSections;
    // nullopt: no title (and so no header or footer from the title).
    std::function<std::optional<QString>(KKTableView *, int section)> titleForHeaderInSection;
    std::function<std::optional<QString>(KKTableView *, int section)> titleForFooterInSection;
};
