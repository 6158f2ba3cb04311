#pragma once

#include "Base/ZTObserveViewDelegate.h"

#include <QPushButton>

class ZTEventForwarder;

// A plain push button that lets a delegate see, and veto, its mouse and
// scroll events first: a handler answering false consumes the event (the
// button neither highlights nor clicks); true, or no handler, lets the button
// handle it as usual.
class ZTObserveButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ZTObserveButton(QWidget *parent = nullptr);

    const ZTObserveViewDelegate &delegate() const { return m_delegate; }
    void setDelegate(const ZTObserveViewDelegate &delegate) { m_delegate = delegate; }

private:
    ZTObserveViewDelegate m_delegate;
    ZTEventForwarder *m_forwarder;
};
