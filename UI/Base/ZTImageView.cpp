/*
 * An image label that paints its own pixmap instead of using QLabel's drawing. setImage stores the
 * pixmap and asks for relayout and repaint, sizeHint follows the picture's device-independent
 * size, and paintEvent fits the picture into the bounds. imageNamed loads a resource picture,
 * preferring an SVG rendered at double resolution over a PNG.
 */
#include "Base/ZTImageView.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

ZTImageView::ZTImageView(QWidget *parent)
    : QLabel(parent)
{
    setAcceptDrops(false);
    setAttribute(Qt::WA_TranslucentBackground);
}

ZTImageView::ZTImageView(const QPixmap &image, QWidget *parent)
    : ZTImageView(parent)
{
    setImage(image);
}

void ZTImageView::setImage(const QPixmap &image)
{
    m_image = image;
    updateGeometry();
    update();
}

void ZTImageView::setScalesToFill(bool fill)
{
    m_scalesToFill = fill;
    update();
}

QSize ZTImageView::sizeHint() const
{
    // A view with no image still asks for 16 by 16.
    return m_image.isNull() ? QSize(16, 16) : m_image.deviceIndependentSize().toSize();
}

void ZTImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSizeF size = m_image.deviceIndependentSize();
    // With the aspect kept, a 100×50 picture in a 200×200 view is drawn at 200×100 and centred,
    // starting at y 50.
    size = m_scalesToFill ? QSizeF(this->size()) : size.scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(QRectF(rect()).center());
    painter.drawPixmap(target, m_image, QRectF(m_image.rect()));
}

QPixmap ZTImageView::imageNamed(const QString &name)
{
    const QString svg = QStringLiteral(":/images/") + name + QStringLiteral(".svg");
    if (QFile::exists(svg)) {
        QSvgRenderer renderer(svg);
        const QSize size = renderer.defaultSize();
        if (!renderer.isValid() || size.isEmpty())
            return QPixmap();
        // Drawn at twice the SVG's default size with a pixel ratio of 2, so its device-independent
        // size equals that default size.
        QPixmap pixmap(size * 2);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        pixmap.setDevicePixelRatio(2);
        return pixmap;
    }
    // Without an SVG resource, this loads the PNG of the same name, or returns a null pixmap when
    // that is missing too.
    return QPixmap(QStringLiteral(":/images/") + name + QStringLiteral(".png"));
}
