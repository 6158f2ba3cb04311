/*
 * Wires the button's event forwarder to the delegate for each mouse and scroll kind. Each handler
 * looks up the matching delegate member when the event arrives, so a later setDelegate takes
 * effect without registering anything again.
 */
#include "Base/ZTObserveButton.h"

#include "Base/ZTEventForwarder.h"

ZTObserveButton::ZTObserveButton(QWidget *parent)
    : QPushButton(parent)
    , m_forwarder(new ZTEventForwarder(this))
{
    using Handler = ZTObserveViewDelegate::Handler;
    // Key presses are not routed, so the button always handles keys itself.
    const std::pair<ZTEventForwarder::Kind, Handler ZTObserveViewDelegate::*> routes[] = {
        {ZTEventForwarder::MouseDown, &ZTObserveViewDelegate::mouseDown},
        {ZTEventForwarder::MouseUp, &ZTObserveViewDelegate::mouseUp},
        {ZTEventForwarder::MouseEntered, &ZTObserveViewDelegate::mouseEntered},
        {ZTEventForwarder::MouseExited, &ZTObserveViewDelegate::mouseExited},
        {ZTEventForwarder::MouseDragged, &ZTObserveViewDelegate::mouseDragged},
        {ZTEventForwarder::ScrollWheel, &ZTObserveViewDelegate::scrollWheel},
    };
    for (const auto &[kind, member] : routes) {
        m_forwarder->setHandler(kind, [this, member = member](QEvent *event) {
            // The member is read from m_delegate at call time. A dead owner or an empty handler
            // yields false, which leaves the event to the button.
            const Handler &handler = m_delegate.*member;
            // The button's own sense: a "no" keeps the event from the button.
            return m_delegate.isAlive() && handler && !handler(this, event);
        });
    }
}
