/*
 * Hands each mouse press seen by an event forwarder installed on this view to the stored callback,
 * without consuming the press.
 */
#include "Base/MVRelayMouseDownEventView.h"

#include "Base/ZTEventForwarder.h"

#include <QMouseEvent>

MVRelayMouseDownEventView::MVRelayMouseDownEventView(QWidget *parent)
    : KKTemplateView(parent)
{
    auto *forwarder = new ZTEventForwarder(this);
    forwarder->setHandler(ZTEventForwarder::MouseDown, [this](QEvent *event) {
        if (m_callback && event->type() == QEvent::MouseButtonPress) {
            // The callback is copied so it survives if it replaces itself during the call.
            const Callback callback = m_callback;
            callback(static_cast<QMouseEvent *>(event));
        }
        // Returning false leaves the press unhandled here, so it goes on to normal handling.
        return false;
    });
}
