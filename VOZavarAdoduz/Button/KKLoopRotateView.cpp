/*
 * Wraps an InnerImageView that fills the control and turns its image. The outer control fits the
 * inner view to its own rect on each resize, and restarts the turn on its own show and on each
 * resize while visible.
 */
#include "Button/KKLoopRotateView.h"

#include "Imaging/ZTImage.h"

#include <QResizeEvent>

namespace {

// The inner view turns on; only its own show and resize would restart it.
class InnerImageView : public KKLoopRotateImageView
{
public:
    using KKLoopRotateImageView::KKLoopRotateImageView;

protected:
    // Calling QWidget directly skips the base's stop on hide and its restart on resize, so only
    // the outer control decides when the turn restarts.
    void hideEvent(QHideEvent *event) override { QWidget::hideEvent(event); }
    void resizeEvent(QResizeEvent *event) override { QWidget::resizeEvent(event); }
};

} // namespace

KKLoopRotateView::KKLoopRotateView(const QPixmap &image, QWidget *parent)
    : QWidget(parent)
{
    m_imageView = new InnerImageView(this);
    m_imageView->setImage(image);
}

KKLoopRotateView *KKLoopRotateView::withImageNamed(const QString &name, QWidget *parent)
{
    return new KKLoopRotateView(QPixmap::fromImage(ZTImage::imageNamed(name).image()), parent);
}

QSize KKLoopRotateView::sizeHint() const
{
    return m_imageView->sizeHint();
}

void KKLoopRotateView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_imageView->setGeometry(rect());
    if (isVisible())
        m_imageView->startAnimation();
}

void KKLoopRotateView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_imageView->startAnimation();
}
