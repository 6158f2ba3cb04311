/*
 * Connects the view's forwarder to its delegate, routing mouse, scroll and key events to the
 * matching delegate member. Each member is read when the event arrives, so a later setDelegate
 * applies at once.
 */
#include "Base/ZTObserveView.h"

#include "Base/ZTEventForwarder.h"

ZTObserveView::ZTObserveView(QWidget *parent)
    : KKTemplateView(parent)
    , m_forwarder(new ZTEventForwarder(this))
{
    // Click focus lets the view receive key presses, which Qt sends only to the focused widget, so
    // keyDown can fire.
    setFocusPolicy(Qt::ClickFocus);
    using Handler = ZTObserveViewDelegate::Handler;
    const std::pair<ZTEventForwarder::Kind, Handler ZTObserveViewDelegate::*> routes[] = {
        {ZTEventForwarder::MouseDown, &ZTObserveViewDelegate::mouseDown},
        {ZTEventForwarder::MouseUp, &ZTObserveViewDelegate::mouseUp},
        {ZTEventForwarder::MouseEntered, &ZTObserveViewDelegate::mouseEntered},
        {ZTEventForwarder::MouseExited, &ZTObserveViewDelegate::mouseExited},
        {ZTEventForwarder::MouseDragged, &ZTObserveViewDelegate::mouseDragged},
        {ZTEventForwarder::ScrollWheel, &ZTObserveViewDelegate::scrollWheel},
        {ZTEventForwarder::KeyDown, &ZTObserveViewDelegate::keyDown},
    };
    for (const auto &[kind, member] : routes) {
        m_forwarder->setHandler(kind, [this, member = member](QEvent *event) {
            const Handler &handler = m_delegate.*member;
            // The delegate's answer passes through unchanged: true from a live delegate consumes
            // the event, while a dead owner or a missing handler lets the view handle it.
            return m_delegate.isAlive() && handler && handler(this, event);
        });
    }
}
