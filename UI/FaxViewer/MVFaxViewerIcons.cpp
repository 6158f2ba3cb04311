#include "FaxViewer/MVFaxViewerIcons.h"

#include "Appearance/KKAppearanceManager.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace MVFaxViewerIcons {

QColor ink()
{
    return KKIsLightAppearance() ? QColor(0x4A, 0x4A, 0x4A) : QColor(0xD6, 0xD6, 0xD6);
}

namespace {

QIcon drawnIcon(const QString &name, QSize size, const QColor &colour)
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

} // namespace

QIcon icon(const QString &name, QSize size, bool tinted)
{
    return tinted ? icon(name, size, ink()) : icon(name, size, QColor());
}

QIcon icon(const QString &name, QSize size, const QColor &colour)
{
    // An icon of the program's own artwork is made once for its size and
    // colour: every tile of a long page strip asks for the same one.
    static QHash<QString, QIcon> made;
    const QString key = QStringLiteral("%1|%2x%3|%4")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(colour.isValid() ? QString::number(colour.rgba(), 16) : QString());
    if (const auto found = made.constFind(key); found != made.constEnd())
        return *found;
    // Let go with the application, not after it.
    if (made.isEmpty())
        qAddPostRoutine([] { made.clear(); });
    const QIcon drawn = drawnIcon(name, size, colour);
    made.insert(key, drawn);
    return drawn;
}

} // namespace MVFaxViewerIcons
