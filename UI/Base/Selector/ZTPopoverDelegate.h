#pragma once

#include <functional>

class ZTPopover;

// What a popover asks and tells its delegate; empty members are not answered.
struct ZTPopoverDelegate
{
    // Asked when the user dismisses the popover (a click elsewhere, Escape);
    // false keeps it open.
    std::function<bool(ZTPopover *)> popoverShouldClose;
    std::function<void(ZTPopover *)> popoverDidClose;
};
