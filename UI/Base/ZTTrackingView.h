#pragma once

#include "Base/KKTemplateView.h"

#include <QPointer>
#include <functional>

class QEvent;
class QMenu;
class ZTEventForwarder;
class ZTTrackingView;

// What a tracking view reports; every handler is optional (empty is "not
// implemented"), and held only while `owner` lives.
struct ZTTrackingViewDelegate
{
    using Handler = std::function<void(ZTTrackingView *view, QEvent *event)>;

    QPointer<QObject> owner;
    Handler mouseDown;
    Handler mouseUp;
    Handler mouseUpInside;
    Handler mouseEntered;
    Handler mouseExited;
    Handler mouseDragged;
    Handler scrollWheel;
    Handler keyDown;
    std::function<QMenu *(ZTTrackingView *view)> menuFromTrackingView;

    bool isAlive() const { return !owner.isNull(); }
};

// Reports its events to a delegate and keeps its own pointer-inside state, so
// entries and exits alternate (also while content scrolls under a resting
// pointer). A delegate with mouseUp gets every release; one with only
// mouseUpInside gets releases inside, and a release outside is dropped.
// Events the delegate does not take are handled as by any widget.
class ZTTrackingView : public KKTemplateView
{
    Q_OBJECT
public:
    explicit ZTTrackingView(QWidget *parent = nullptr);

    const ZTTrackingViewDelegate &delegate() const { return m_delegate; }
    void setDelegate(const ZTTrackingViewDelegate &delegate) { m_delegate = delegate; }

    bool isMouseInside() const { return m_isMouseInside; }
    void setIsMouseInside(bool inside) { m_isMouseInside = inside; }
    // Compares the pointer position (global) with the bounds and reports an
    // entry or exit when the state changes.
    void checkMouseInside(const QPointF &globalPosition);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool handle(const ZTTrackingViewDelegate::Handler &handler, QEvent *event);

    ZTTrackingViewDelegate m_delegate;
    ZTEventForwarder *m_forwarder;
    bool m_isMouseInside = false;
};
