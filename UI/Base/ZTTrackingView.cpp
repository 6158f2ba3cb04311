/*
 * Routes the events of a ZTEventForwarder to the optional handlers of a delegate that lives only
 * as long as its owner. A handler returns true when the delegate took the event, false to leave it
 * to the widget. Entry and exit go through checkMouseInside and m_isMouseInside, so each entry is
 * followed by an exit before the next entry. Wheel events re-check the pointer, so an entry or
 * exit is reported when content scrolls under a resting pointer.
 */
#include "Base/ZTTrackingView.h"

#include "Base/ZTEventForwarder.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

QPointF globalPositionOf(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        return static_cast<QEnterEvent *>(event)->globalPosition();
    case QEvent::Wheel:
        return static_cast<QWheelEvent *>(event)->globalPosition();
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return static_cast<QMouseEvent *>(event)->globalPosition();
    default:
        // Events without their own position, such as Leave or key events, use the current cursor
        // position.
        return QCursor::pos();
    }
}

} // namespace

ZTTrackingView::ZTTrackingView(QWidget *parent)
    : KKTemplateView(parent)
    , m_forwarder(new ZTEventForwarder(this))
{
    // Takes part in the keyboard loop.
    setFocusPolicy(Qt::StrongFocus);
    using D = ZTTrackingViewDelegate;
    m_forwarder->setHandler(ZTEventForwarder::MouseDown, [this](QEvent *e) { return handle(m_delegate.mouseDown, e); });
    m_forwarder->setHandler(ZTEventForwarder::MouseDragged,
                            [this](QEvent *e) { return handle(m_delegate.mouseDragged, e); });
    m_forwarder->setHandler(ZTEventForwarder::KeyDown, [this](QEvent *e) { return handle(m_delegate.keyDown, e); });
    m_forwarder->setHandler(ZTEventForwarder::MouseUp, [this](QEvent *event) {
        if (!m_delegate.isAlive())
            return false;
        // When mouseUp is set it gets every release, and mouseUpInside is not consulted.
        if (m_delegate.mouseUp)
            return handle(m_delegate.mouseUp, event);
        if (m_delegate.mouseUpInside) {
            const QPointF local = mapFromGlobal(globalPositionOf(event));
            if (rect().contains(local.toPoint()))
                handle(m_delegate.mouseUpInside, event);
            // The release is claimed even when it falls outside, so it is not handled as an
            // ordinary widget release.
            return true; // a release outside goes nowhere
        }
        return false;
    });
    m_forwarder->setHandler(ZTEventForwarder::MouseEntered, [this](QEvent *event) {
        if (!m_delegate.isAlive() || !m_delegate.mouseEntered)
            return false;
        // The raw enter event is not forwarded. checkMouseInside reports an entry, with its own
        // Enter event, only when the stored state was outside.
        checkMouseInside(globalPositionOf(event));
        return true;
    });
    m_forwarder->setHandler(ZTEventForwarder::MouseExited, [this](QEvent *event) {
        if (!m_delegate.isAlive() || !m_delegate.mouseExited)
            return false;
        // An exit is reported only after an entry, which keeps entries and exits alternating; the
        // event is still claimed otherwise.
        if (m_isMouseInside) {
            m_isMouseInside = false;
            const D::Handler handler = m_delegate.mouseExited;
            handler(this, event);
        }
        return true;
    });
    m_forwarder->setHandler(ZTEventForwarder::ScrollWheel, [this](QEvent *event) {
        // A scroll can move content under a resting pointer, so the inside state is checked again
        // before the wheel handler runs.
        checkMouseInside(globalPositionOf(event));
        return handle(m_delegate.scrollWheel, event);
    });
}

bool ZTTrackingView::handle(const ZTTrackingViewDelegate::Handler &handler, QEvent *event)
{
    if (!m_delegate.isAlive() || !handler)
        return false;
    // Calls a copy, so a handler that replaces the delegate while running does not destroy the
    // function being executed.
    const ZTTrackingViewDelegate::Handler copy = handler;
    copy(this, event);
    return true;
}

void ZTTrackingView::checkMouseInside(const QPointF &globalPosition)
{
    const bool inside = rect().contains(mapFromGlobal(globalPosition).toPoint());
    if (inside == m_isMouseInside)
        return;
    // The state is updated even when the owner has gone, so a later delegate starts from the true
    // position.
    m_isMouseInside = inside;
    if (!m_delegate.isAlive())
        return;
    // A synthetic Enter or Leave event, living only for this call, is handed to the handler.
    QEvent event(inside ? QEvent::Enter : QEvent::Leave);
    const ZTTrackingViewDelegate::Handler handler = inside ? m_delegate.mouseEntered : m_delegate.mouseExited;
    if (handler)
        handler(this, &event);
}

void ZTTrackingView::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_delegate.isAlive() && m_delegate.menuFromTrackingView) {
        if (QMenu *menu = m_delegate.menuFromTrackingView(this)) {
            menu->popup(event->globalPos());
            event->accept();
            return;
        }
    }
    // Without a delegate menu, or when the delegate returns null, the base class handles the
    // event.
    KKTemplateView::contextMenuEvent(event);
}
