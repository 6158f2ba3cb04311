#pragma once

#include <functional>

class QMouseEvent;
class ZTScrollView;

// What a scroll view tells its owner. Every member is optional: an empty one
// is "not implemented" and is skipped. The mouse members answer whether the
// view's own handling of the click runs as well (true) or not (false).
struct ZTScrollViewDelegate
{
    std::function<void(ZTScrollView *)> willStartLiveScroll;
    // Every change of the visible area, programmatic ones too.
    std::function<void(ZTScrollView *)> didScroll;
    std::function<void(ZTScrollView *)> didEndLiveScroll;
    // Once, a short while (endScrollEventTimeInterval) after the last live
    // scroll ended.
    std::function<void(ZTScrollView *)> didEndScrollEvent;
    std::function<void(ZTScrollView *)> willStartLiveMagnify;
    std::function<void(ZTScrollView *)> didEndLiveMagnify;
    // Once per pull beyond the top or the bottom edge.
    std::function<void(ZTScrollView *)> didScrollToTop;
    std::function<void(ZTScrollView *)> didScrollToBottom;

    std::function<bool(ZTScrollView *, QMouseEvent *)> mouseDown;
    std::function<bool(ZTScrollView *, QMouseEvent *)> mouseUp;
    std::function<bool(ZTScrollView *, QMouseEvent *)> rightMouseDown;
    std::function<bool(ZTScrollView *, QMouseEvent *)> rightMouseUp;
};
