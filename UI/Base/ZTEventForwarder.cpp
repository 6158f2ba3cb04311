/*
 * Routes events that reach one widget to per-kind handlers. The constructor installs the filter on
 * the target, kindOf classifies each event, and eventFilter calls the matching handler, stopping
 * delivery when that handler returns true.
 */
#include "Base/ZTEventForwarder.h"

#include <QMouseEvent>
#include <QWidget>

ZTEventForwarder::ZTEventForwarder(QWidget *target)
    : QObject(target)
    , m_target(target)
{
    if (target)
        target->installEventFilter(this);
}

void ZTEventForwarder::setHandler(Kind kind, Handler handler)
{
    // Kinds out of range, KindCount included, are ignored rather than written past the array.
    if (kind >= 0 && kind < KindCount)
        m_handlers[kind] = std::move(handler);
}

std::optional<ZTEventForwarder::Kind> ZTEventForwarder::kindOf(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return MouseDown;
    case QEvent::MouseButtonRelease:
        return MouseUp;
    case QEvent::Enter:
        return MouseEntered;
    case QEvent::Leave:
        return MouseExited;
    case QEvent::MouseMove:
        // Plain hover moves with no button held are not forwarded.
        if (static_cast<const QMouseEvent *>(event)->buttons() != Qt::NoButton)
            return MouseDragged;
        return std::nullopt;
    case QEvent::Wheel:
        return ScrollWheel;
    case QEvent::KeyPress:
        return KeyDown;
    default:
        return std::nullopt;
    }
}

bool ZTEventForwarder::eventFilter(QObject *watched, QEvent *event)
{
    // Only the target's events are handled; events of any other watched object pass through
    // untouched.
    if (watched != m_target.data())
        return false;
    const std::optional<Kind> kind = kindOf(event);
    if (!kind || !m_handlers[*kind])
        return false;
    // A copy: the handler may replace itself.
    const Handler handler = m_handlers[*kind];
    if (handler(event)) {
        // Accepting the event and returning true stops it before the target sees it.
        event->accept();
        return true;
    }
    return false;
}
