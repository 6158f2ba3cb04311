#pragma once

#include "Base/ZTImageView.h"

#include <QMouseEvent>

// An image view where clicks stop: presses and releases go no further.
class ZTDisenableUIImageView : public ZTImageView
{
    Q_OBJECT
public:
    using ZTImageView::ZTImageView;

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
};
