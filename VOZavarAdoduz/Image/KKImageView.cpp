/*
 * Displays one image without taking mouse input. Its size hint is the image's device-independent
 * size, and it paints the image centred and shrunk to fit.
 */
#include "Image/KKImageView.h"

#include <QPainter>

KKImageView::KKImageView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KKImageView::setImage(const QImage &image)
{
    m_image = image;
    // The size hint follows the image, so layouts are told to ask for it again.
    updateGeometry();
    update();
}

QSize KKImageView::intrinsicSize() const
{
    if (m_image.isNull())
        return {0, 0};
    return (QSizeF(m_image.size()) / m_image.devicePixelRatio()).toSize();
}

void KKImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSizeF size = QSizeF(m_image.size()) / m_image.devicePixelRatio();
    // Example: 200x100 at ratio 2 is 100x50; in a 60x60 widget it becomes 60x30, drawn at (0, 15).
    size = size.scaled(size.boundedTo(QSizeF(width(), height())), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawImage(target, m_image);
}
