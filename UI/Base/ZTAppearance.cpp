/*
 * Wraps the shared appearance service as a numeric mode and a notification, and draws the round
 * selection marks of the older tables. The single instance forwards each appearanceDidChange of
 * KKAppearanceManager twice: first as modeDidChange with the mode read after the change, then as
 * the named notification carrying the instance itself. The filled mark is drawn on first request
 * and kept. The empty ring is kept together with the border colour it was drawn in, and is redrawn
 * whenever KKIndicatorOutline reports a different colour.
 */
#include "Base/ZTAppearance.h"

#include "Appearance/KKAppearanceManager.h"
#include "Appearance/KKIndicatorOutline.h"
#include "Base/ZTColorFunctions.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

ZTAppearance *ZTAppearance::appearance()
{
    // A function-local static is built on the first call, with initialisation guarded by the
    // language, and is never deleted, so the connection made in the constructor lasts for the
    // whole run.
    static ZTAppearance *shared = new ZTAppearance;
    return shared;
}

ZTAppearance::ZTAppearance()
{
    connect(KKAppearanceManager::shared(), &KKAppearanceManager::appearanceDidChange, this, [this] {
        // mode() is read inside the handler, so listeners get the mode after the change.
        emit modeDidChange(mode());
        ZTObject::postNotificationName(kZTAppearanceDidChangeNotification, QVariant::fromValue<QObject *>(this));
    });
}

unsigned ZTAppearance::mode() const
{
    // Any answer other than light counts as dark (mode 1).
    return KKAppearanceManager::shared()->isLight() ? 0 : 1;
}

QPixmap ZTAppearance::selectedImage()
{
    // The accent colour is read only on this first call. Later calls return the cached pixmap
    // unchanged.
    if (m_selectedImage.isNull())
        m_selectedImage = selectedImageWithTintColor(Qt::white, ZTColorWithHex(ZTColor::kAccent), QSize(20, 20));
    return m_selectedImage;
}

QPixmap ZTAppearance::unselectedImage()
{
    // An empty check box: its edge keeps the outline rule of them all, so it
    // is drawn again when the appearance changes that colour.
    const QColor border = KKIndicatorOutline::color();
    // A null image or a changed outline colour both lead to a redraw, and the colour is stored
    // with it for the next comparison.
    if (m_unselectedImage.isNull() || border != m_unselectedBorder) {
        m_unselectedImage = unselectedImageWithBorderColor(border, 1.0, QSize(20, 20));
        m_unselectedBorder = border;
    }
    return m_unselectedImage;
}

QColor ZTAppearance::controlAccentColor()
{
    return QApplication::palette().color(QPalette::Highlight);
}

QPixmap ZTAppearance::selectedImageWithTintColor(const QColor &tint, const QColor &background, QSize size)
{
    // expandedTo keeps the pixmap at least 1 x 1, so a zero or negative size still gives a
    // paintable pixmap. The bounds below still use the requested size.
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    const QRectF bounds(QPointF(0, 0), QSizeF(size));
    painter.drawEllipse(bounds);
    // The tick fills the middle half, as the platform's check mark does.
    const QRectF mark(bounds.width() / 4, bounds.height() / 4, bounds.width() / 2, bounds.height() / 2);
    QPainterPath tick;
    // With that square the tick runs from (5, 10.5) down to (8.8, 14.2) and up to (15, 6).
    tick.moveTo(mark.left(), mark.top() + mark.height() * 0.55);
    tick.lineTo(mark.left() + mark.width() * 0.38, mark.bottom() - mark.height() * 0.08);
    tick.lineTo(mark.right(), mark.top() + mark.height() * 0.1);
    // The stroke is a tenth of the width, but never below 1.5: for 20 it is 2.0, and for 12 it is
    // 1.5.
    QPen pen(tint, std::max(1.5, size.width() / 10.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    return pixmap;
}

QPixmap ZTAppearance::unselectedImageWithBorderColor(const QColor &border, double lineWidth, QSize size)
{
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, lineWidth));
    painter.setBrush(Qt::NoBrush);
    // The ellipse is inset by half the line width, so the stroke, which is centred on the path,
    // stays inside the pixmap. A width of 1 on 20 x 20 gives an ellipse at (0.5, 0.5) sized 19 x
    // 19.
    painter.drawEllipse(QRectF(lineWidth / 2, lineWidth / 2, size.width() - lineWidth, size.height() - lineWidth));
    return pixmap;
}
