#include "FaxViewer/MVFaxViewerIcons.h"

#include "Appearance/KKAppearanceManager.h"

#include <QPainter>
#include <QPixmap>

namespace MVFaxViewerIcons {

QColor ink()
{
    return KKIsLightAppearance() ? QColor(0x4A, 0x4A, 0x4A) : QColor(0xD6, 0xD6, 0xD6);
}

QIcon icon(const QString &name, QSize size, bool tinted)
{
    return tinted ? icon(name, size, ink()) : icon(name, size, QColor());
}

QIcon icon(const QString &name, QSize size, const QColor &colour)
{
    const QIcon source(QStringLiteral(":/images/%1.svg").arg(name));
    if (source.isNull())
        return {};
    QIcon made;
    const bool tinted = colour.isValid();
    for (const double scale : {1.0, 2.0}) {
        QPixmap pixmap = source.pixmap(size, scale);
        if (tinted) {
            QPainter painter(&pixmap);
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(QRect(QPoint(0, 0), pixmap.size()), colour);
        }
        made.addPixmap(pixmap);
    }
    return made;
}

} // namespace MVFaxViewerIcons
