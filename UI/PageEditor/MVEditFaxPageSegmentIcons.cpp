/*
 * Builds segment icons from named artwork tinted by ZTImage::imageNamed. Normal icons use a grey
 * that depends on the light or dark appearance, and selected icons use white. The list functions
 * keep the order of the names, so index i of both lists belongs to the same segment.
 */
#include "PageEditor/MVEditFaxPageSegmentIcons.h"

#include "Appearance/KKAppearanceManager.h"
#include "Imaging/ZTImage.h"

#include <QPixmap>

namespace MVEditFaxPageSegmentIcons {

namespace {

QIcon tinted(const QString &name, const QColor &color)
{
    const ZTImage image = ZTImage::imageNamed(name, color);
    // Artwork that fails to load gives an empty QIcon.
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image.image()));
}

} // namespace

QIcon normalIcon(const QString &name)
{
    return tinted(name, KKIsLightAppearance() ? QColor(0x55, 0x55, 0x58) : QColor(0xD0, 0xD0, 0xD4));
}

QIcon selectedIcon(const QString &name)
{
    return tinted(name, Qt::white);
}

QList<QIcon> normalIcons(const QStringList &names)
{
    QList<QIcon> icons;
    for (const QString &name : names)
        icons.append(normalIcon(name));
    return icons;
}

QList<QIcon> selectedIcons(const QStringList &names)
{
    QList<QIcon> icons;
    for (const QString &name : names)
        icons.append(selectedIcon(name));
    return icons;
}

} // namespace MVEditFaxPageSegmentIcons
