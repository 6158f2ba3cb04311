#pragma once

#include "List/KKIndexPath.h"

#include <functional>

class KKSimpleOutlineView;
class QWidget;

// What a simple outline asks its owner for its sections and rows. Without
// numberOfSections the outline has one section when section 0 has rows and
// none otherwise.
struct KKSimpleOutlineViewDataSource
{
    std::function<int(KKSimpleOutlineView *)> numberOfSections; // optional
    std::function<int(KKSimpleOutlineView *, int section)> numberOfRowsInSection;
    // Normally a cell from dequeueReusableCellWithIdentifier, configured for
    // the path; null leaves the row empty.
    std::function<QWidget *(KKSimpleOutlineView *, const KKIndexPath &path)> cellForRowAtIndexPath;
};
