#pragma once

#include "Base/ZTView.h"

#include <QRectF>
#include <functional>

class QPainter;

// A view that draws through a handler: the handler gets a painter and the
// view's bounds each time the view paints, over its background colour.
class ZTDrawView : public ZTView
{
    Q_OBJECT
public:
    using Handle = std::function<void(QPainter &painter, const QRectF &bounds)>;

    explicit ZTDrawView(QWidget *parent = nullptr);

    // Stores the handler and repaints.
    void drawHandle(Handle handle);
    Handle handle() const { return m_handle; }
    void setHandle(Handle handle) { m_handle = std::move(handle); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Handle m_handle;
};
