#pragma once

#include "Base/KKTemplateView.h"

#include <functional>

class QMouseEvent;

// Hands every mouse press to a callback first, then handles it as any widget
// does (it goes on to the parent).
class MVRelayMouseDownEventView : public KKTemplateView
{
    Q_OBJECT
public:
    using Callback = std::function<void(QMouseEvent *event)>;

    explicit MVRelayMouseDownEventView(QWidget *parent = nullptr);

    Callback mouseDownEventCallback() const { return m_callback; }
    void setMouseDownEventCallback(Callback callback) { m_callback = std::move(callback); }

private:
    Callback m_callback;
};
