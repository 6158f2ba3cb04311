#pragma once

#include "Base/Scroll/ZTScrollViewDelegate.h"
#include "List/KKIndexPath.h"

#include <functional>

class QWidget;
class ZTTableView;

// What an older table tells and asks its owner, beside the scroll events.
// Every member is optional. Heights of 0, or no height member, give rows of
// 25 points. Answering viewForHeaderInSection gives every section a header
// row (row -1 of its index paths), viewForFooterInSection a footer row (-2).
struct ZTTableViewDelegate : ZTScrollViewDelegate
{
    std::function<double(ZTTableView *, const KKIndexPath &)> heightForRowAtIndexPath;
    // A click on a row; the table itself never keeps a selection.
    std::function<void(ZTTableView *, const KKIndexPath &)> didSelectRowAtIndexPath;
    std::function<void(ZTTableView *, int section)> didSelectHeaderAtSection;
    std::function<void(ZTTableView *, int section)> didSelectFooterAtSection;
    std::function<QWidget *(ZTTableView *, int section)> viewForHeaderInSection;
    std::function<QWidget *(ZTTableView *, int section)> viewForFooterInSection;
    std::function<double(ZTTableView *, int section)> heightForHeaderInSection;
    std::function<double(ZTTableView *, int section)> heightForFooterInSection;
};
