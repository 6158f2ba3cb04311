#pragma once

#include <QList>
#include <QUrl>
#include <Qt>
#include <functional>

class QDropEvent;
class QEvent;
class ZTDraggingView;

// What the owner of a ZTDraggingView answers; every member is optional.
// The mouse members answer true to consume the event.
struct ZTDraggingViewDelegate
{
    std::function<Qt::DropAction(ZTDraggingView *, QDropEvent *)> entered;
    std::function<Qt::DropAction(ZTDraggingView *, QDropEvent *)> updated;
    std::function<void(ZTDraggingView *)> exited;
    std::function<bool(ZTDraggingView *, QDropEvent *, const QList<QUrl> &files)> drop;
    std::function<bool(ZTDraggingView *, QEvent *)> mouseEntered;
    std::function<bool(ZTDraggingView *, QEvent *)> mouseExited;
    std::function<bool(ZTDraggingView *, QEvent *)> mouseDown;
    std::function<bool(ZTDraggingView *, QEvent *)> mouseUp;
};
