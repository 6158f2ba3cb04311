#pragma once

#include "List/KKIndexPath.h"

#include <functional>
#include <vector>

class KKSimpleOutlineView;
class QWidget;

using KKIndexPathList = std::vector<KKIndexPath>;

// What a simple outline tells and asks its owner. Every member is optional:
// one left empty is "not implemented" (heights from rowHeight, an empty
// header view, no disclosure triangle, every row selectable, no reports).
struct KKSimpleOutlineViewDelegate
{
    // Rows and look
    std::function<double(KKSimpleOutlineView *, const KKIndexPath &)> heightForRowAtIndexPath;
    std::function<double(KKSimpleOutlineView *, int section)> heightForHeaderInSection;
    // A view without a reuse identifier is deleted when its row leaves the
    // screen; take one from dequeueReusableCellWithIdentifier to reuse it.
    std::function<QWidget *(KKSimpleOutlineView *, int section)> viewForHeaderInSection;
    std::function<bool(KKSimpleOutlineView *, int section)> shouldShowOutlineCellForSection;

    // Selection: the per-row filter, then the set-level one over what passed.
    std::function<bool(KKSimpleOutlineView *, const KKIndexPath &)> shouldSelectRowAtIndexPath;
    std::function<KKIndexPathList(KKSimpleOutlineView *, const KKIndexPathList &)> willSelectRowsAtIndexPaths;
    std::function<bool(KKSimpleOutlineView *, const KKIndexPath &)> willDeselectRowAtIndexPath;
    std::function<void(KKSimpleOutlineView *, const KKIndexPath &)> didSelectRowAtIndexPath;
    std::function<void(KKSimpleOutlineView *, const KKIndexPathList &)> didSelectRowsAtIndexPaths;
    std::function<void(KKSimpleOutlineView *, const KKIndexPath &)> didDeselectRowAtIndexPath;
    std::function<void(KKSimpleOutlineView *, const KKIndexPathList &)> didDeselectRowsAtIndexPaths;
    std::function<void(KKSimpleOutlineView *, int section)> didClickHeaderAtSection;
    std::function<void(KKSimpleOutlineView *)> didClickFooterView;
};
