#pragma once

#include "Base/ZTImageView.h"

// An image view that handles no mouse event itself: every one goes straight
// on to the parent, as if the picture were part of it.
class ZTTransferResponseImageView : public ZTImageView
{
    Q_OBJECT
public:
    using ZTImageView::ZTImageView;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};
