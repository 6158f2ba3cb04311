#include "Imaging/ZTImage.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>

ZTImage::ZTImage(QImage image)
    : m_image(std::move(image))
{
    if (!m_image.isNull() && m_image.devicePixelRatio() != 1.0)
        m_image.setDevicePixelRatio(1.0);
}

ZTImage ZTImage::imageWithData(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    return ZTImage(QImage::fromData(data));
}

ZTImage ZTImage::convertToSize(const QSize &size) const
{
    if (isNull() || size == m_image.size())
        return *this;
    if (size.isEmpty())
        return {};
    return ZTImage(m_image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

ZTImage ZTImage::convertToSize(const QSize &size, const QRectF &contentRect, const QColor &ground) const
{
    if (isNull())
        return {};
    if (contentRect.topLeft() == QPointF(0, 0) && contentRect.size() == realSize())
        return *this;
    return canvasWithSize(size, contentRect, ground);
}

ZTImage ZTImage::canvasWithSize(const QSize &size, const QRectF &contentRect, const QColor &ground) const
{
    if (isNull() || size.isEmpty())
        return {};
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return {};
    canvas.fill(ground.isValid() ? ground : QColor(Qt::transparent));
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(contentRect, m_image);
    painter.end();
    return ZTImage(std::move(canvas));
}

QByteArray ZTImage::JPEGRepresentationWithCompressionFactor(double factor) const
{
    if (isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(int(std::lround(std::clamp(factor, 0.0, 1.0) * 100)));
    if (!writer.write(m_image))
        return {};
    return data;
}
