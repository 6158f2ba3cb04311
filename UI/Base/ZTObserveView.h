#pragma once

#include "Base/KKTemplateView.h"
#include "Base/ZTObserveViewDelegate.h"

class ZTEventForwarder;

// Shows its mouse, key and scroll events to a delegate first: a delegate
// answering true consumes the event; otherwise (no delegate, no handler, or
// false) the event is handled as by any widget and goes on to the parent.
class ZTObserveView : public KKTemplateView
{
    Q_OBJECT
public:
    explicit ZTObserveView(QWidget *parent = nullptr);

    const ZTObserveViewDelegate &delegate() const { return m_delegate; }
    void setDelegate(const ZTObserveViewDelegate &delegate) { m_delegate = delegate; }

private:
    ZTObserveViewDelegate m_delegate;
    ZTEventForwarder *m_forwarder;
};

// The same; every Qt widget already has its origin at the top left.
class ZTFlippedObserveView : public ZTObserveView
{
    Q_OBJECT
public:
    using ZTObserveView::ZTObserveView;
};
