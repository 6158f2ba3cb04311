/*
 * Turns a pixmap about the widget's centre by driving an angle from 0 to 360 degrees with a
 * looping QVariantAnimation and repainting on each step. startAnimation discards any existing
 * animation first, so at most one exists at a time, and stopAnimation deletes it and puts the
 * angle back to 0. Showing, and resizing while visible, start the turn afresh from 0, and hiding
 * stops it.
 */
#include "Button/KKLoopRotateImageView.h"

#include "Animation/KKAnimations.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

constexpr int kTurnMilliseconds = 1000;

} // namespace

KKLoopRotateImageView::KKLoopRotateImageView(QWidget *parent)
    : QWidget(parent)
{
}

KKLoopRotateImageView::~KKLoopRotateImageView()
{
    stopAnimation();
}

void KKLoopRotateImageView::setImage(const QPixmap &image)
{
    m_image = image;
    updateGeometry();
    update();
}

QSize KKLoopRotateImageView::sizeHint() const
{
    // Without an image the hint is 16 by 16; otherwise it is the pixmap's pixel size divided by
    // its device pixel ratio, so 32 by 32 pixels at ratio 2 gives 16 by 16.
    return m_image.isNull() ? QSize(16, 16) : m_image.deviceIndependentSize().toSize();
}

void KKLoopRotateImageView::startAnimation()
{
    stopAnimation();
    // With animations off the view stays still at angle 0, since the stop above has just reset it.
    if (!KKAnimations::enabled())
        return;
    auto *animation = new QVariantAnimation(this);
    animation->setObjectName(QString::fromLatin1(metaObject()->className()));
    animation->setStartValue(0.0);
    animation->setEndValue(360.0);
    animation->setDuration(kTurnMilliseconds);
    // A loop count of -1 repeats the turn without end until stopAnimation deletes the animation.
    animation->setLoopCount(-1);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_angle = value.toDouble();
        update();
    });
    m_animation = animation;
    animation->start();
}

void KKLoopRotateImageView::stopAnimation()
{
    if (m_animation) {
        m_animation->stop();
        delete m_animation;
    }
    m_angle = 0;
    update();
}

bool KKLoopRotateImageView::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void KKLoopRotateImageView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    startAnimation();
}

void KKLoopRotateImageView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    stopAnimation();
}

void KKLoopRotateImageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        startAnimation();
}

void KKLoopRotateImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.rotate(m_angle);
    const QSizeF size = m_image.deviceIndependentSize();
    // The whole pixmap, in pixels, goes into a rect of its device-independent size centred on the
    // rotated origin, so it is drawn at its natural size and never scaled to the widget.
    painter.drawPixmap(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), m_image,
                       QRectF(QPointF(0, 0), QSizeF(m_image.size())));
}
