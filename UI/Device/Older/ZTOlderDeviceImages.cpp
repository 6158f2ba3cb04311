#include "Device/Older/ZTOlderDeviceImages.h"

#include <QIcon>
#include <QPainter>

namespace ZTOlderDeviceImages {

QPixmap pixmap(const QString &name, int side)
{
    QPixmap image = QIcon(QStringLiteral(":/images/%1.svg").arg(name)).pixmap(QSize(side, side), 2.0);
    return image;
}

QPixmap tinted(const QString &name, const QColor &tint, int side)
{
    QPixmap image = pixmap(name, side);
    if (!tint.isValid() || image.isNull())
        return image;
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), tint);
    return image;
}

} // namespace ZTOlderDeviceImages
