#pragma once

#include "List/KKIndexPath.h"

#include <functional>
#include <optional>
#include <vector>

class KKTableView;
class QWidget;

// What a sectioned table tells and asks its owner; every member is optional
// and an empty one is "not answered". Heights: a member that is set makes
// the table use its answer for every row of that kind, an empty one lets the
// cells measure theirs. Index paths of section headers carry row -1, of
// footers -2 (see KKTableRowMap).
struct KKTableViewDelegate
{
    std::function<double(KKTableView *, const KKIndexPath &)> heightForRowAtIndexPath;
    std::function<double(KKTableView *, int section)> heightForHeaderInSection;
    std::function<double(KKTableView *, int section)> heightForFooterInSection;
    std::function<QWidget *(KKTableView *, int section)> viewForHeaderInSection;
    std::function<QWidget *(KKTableView *, int section)> viewForFooterInSection;

    // Selection filters: the many-rows form wins over the one-row form,
    // which is asked about the lowest candidate only. nullopt refuses.
    std::function<std::optional<KKIndexPath>(KKTableView *, const KKIndexPath &)> willSelectRowAtIndexPath;
    std::function<std::vector<KKIndexPath>(KKTableView *, const std::vector<KKIndexPath> &)> willSelectRowsAtIndexPaths;
    std::function<std::optional<KKIndexPath>(KKTableView *, const KKIndexPath &)> willDeselectRowAtIndexPath;
    // Reports: nullopt / empty when the selection became empty.
    std::function<void(KKTableView *, const std::optional<KKIndexPath> &)> didSelectRowAtIndexPath;
    std::function<void(KKTableView *, const std::vector<KKIndexPath> &)> didSelectRowsAtIndexPaths;
    std::function<void(KKTableView *, const KKIndexPath &)> didDeselectRowAtIndexPath;
    std::function<void(KKTableView *, int section)> didClickHeaderAtSection;
    std::function<void(KKTableView *, int section)> didClickFooterAtSection;
    std::function<void(KKTableView *, const KKIndexPath &)> didDoubleClickRowAtIndexPath;
    std::function<void(KKTableView *, int section)> didDoubleClickHeaderAtSection;
    std::function<void(KKTableView *, int section)> didDoubleClickFooterAtSection;

    // After a drag reorder: the first dragged row, then all of them
    // (ascending), with the destination counted before the rows left.
    std::function<void(KKTableView *, const KKIndexPath &from, const KKIndexPath &to)> moveRowAtIndexPathToIndexPath;
    std::function<void(KKTableView *, const std::vector<KKIndexPath> &from, const KKIndexPath &to)>
        moveRowsAtIndexPathsToIndexPath;
};
