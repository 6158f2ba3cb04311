#include "Appearance/KKIndicatorOutline.h"

#include "Appearance/KKColorContrast.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>

namespace {

qreal edgeScreenRatio()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? qApp->devicePixelRatio() : 1.0;
}

} // namespace

QColor KKIndicatorOutline::color(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    // A little above 3:1, so the smoothing of a round edge keeps the rule.
    // The buttons' colour counts as a ground: marks sit on toolbars and
    // raised panels of that colour.
    return KKColorContrast::mixUntil(window, text, 3.5,
                                     {window, palette.color(QPalette::Base), palette.color(QPalette::Button)});
}

QColor KKIndicatorOutline::color()
{
    return color(qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::palette() : QPalette());
}

QImage KKIndicatorOutline::image(const QString &name, QSize size, const QColor &outline, qreal devicePixelRatio)
{
    const qreal ratio = std::max<qreal>(1, devicePixelRatio);
    QImage image((QSizeF(size) * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    QFile file(QStringLiteral(":/images/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return image;
    QByteArray svg = file.readAll();
    svg.replace(imageOutline().toLatin1(), outline.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QImage KKIndicatorOutline::image(const QString &name, QSize size)
{
    return image(name, size, color(), edgeScreenRatio());
}

QIcon KKIndicatorOutline::icon(const QString &offName, const QString &onName, QSize size)
{
    QIcon icon;
    const QColor outline = color();
    // One picture per ratio the screens may ask for, so none is scaled up.
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(QPixmap::fromImage(image(offName, size, outline, ratio)), QIcon::Normal, QIcon::Off);
        icon.addPixmap(QPixmap::fromImage(image(onName, size, outline, ratio)), QIcon::Normal, QIcon::On);
    }
    return icon;
}
