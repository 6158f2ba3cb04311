#pragma once

#include "Base/KKTemplateView.h"

#include <QPointer>
#include <QRectF>
#include <functional>

class QPainter;

// A view whose drawing is handed to a delegate: after the widget's own
// painting the delegate draws with the view's bounds, while `owner` lives.
struct ZTDrawingViewDelegate
{
    QPointer<QObject> owner;
    std::function<void(QPainter &painter, const QRectF &bounds)> drawingViewDrawRect;
};

class ZTDrawingView : public KKTemplateView
{
    Q_OBJECT
public:
    using KKTemplateView::KKTemplateView;

    const ZTDrawingViewDelegate &delegate() const { return m_delegate; }
    // Stores the delegate and repaints.
    void setDelegate(const ZTDrawingViewDelegate &delegate);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZTDrawingViewDelegate m_delegate;
};
