/*
 * Draws an image under a button's own painting by watching the button's paint events. One object
 * is made per button through of(). It is a child of the button, so it is deleted with the button,
 * and find() looks it up among the direct children. The setters store the image, scaling mode or
 * radius and repaint the button. On each paint event the filter draws the image first, then lets
 * the button paint over it.
 */
#include "Convenience/KKButtonBackground.h"

#include "Convenience/KKBezierPath.h"
#include "Convenience/KKImageFactory.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <qdrawutil.h>

KKButtonBackground::KKButtonBackground(QAbstractButton *button)
    : QObject(button)
{
    setObjectName(QStringLiteral("KKButtonBackground"));
    // Through the filter the background sees each paint event before the button's own paintEvent
    // runs.
    button->installEventFilter(this);
}

KKButtonBackground *KKButtonBackground::of(QAbstractButton *button)
{
    if (!button)
        return nullptr;
    // Reusing an existing child keeps one background per button however often of() is called.
    if (KKButtonBackground *existing = find(button))
        return existing;
    return new KKButtonBackground(button);
}

KKButtonBackground *KKButtonBackground::find(const QAbstractButton *button)
{
    // The lookup goes by type, not by the object name.
    return button ? button->findChild<KKButtonBackground *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void KKButtonBackground::setImage(const QImage &image, int scaling)
{
    m_image = image;
    m_scaling = scaling;
    // The parent is always the button passed to the constructor; update schedules a repaint with
    // the new image.
    if (auto *button = qobject_cast<QAbstractButton *>(parent()))
        button->update();
}

void KKButtonBackground::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    if (auto *button = qobject_cast<QAbstractButton *>(parent()))
        button->update();
}

QRectF KKButtonBackground::imageRect(const QSizeF &imageSize, const QSizeF &bounds, int scaling)
{
    const QRectF whole(QPointF(0, 0), bounds);
    // An empty image or scaling 1 fills the whole bounds, stretching both axes.
    if (imageSize.isEmpty() || scaling == 1)
        return whole;
    QSizeF size = imageSize;
    const bool fits = imageSize.width() <= bounds.width() && imageSize.height() <= bounds.height();
    // Scaling 2, and scaling 0 for an image that fits, keep the natural size even when that is
    // larger than the bounds. Example: a 200x100 image in 100x100 with scaling 0 becomes 100x50.
    if (scaling == 3 || (scaling == 0 && !fits))
        size = imageSize.scaled(bounds, Qt::KeepAspectRatio);
    QRectF rect(QPointF(0, 0), size);
    // Centring the 100x50 example gives the rect (0, 25, 100, 50).
    rect.moveCenter(whole.center());
    return rect;
}

bool KKButtonBackground::eventFilter(QObject *watched, QEvent *event)
{
    // Drawn first, inside the button's own paint event; the button then paints over it.
    if (event->type() == QEvent::Paint && watched == parent() && !m_image.isNull())
        paint(static_cast<QAbstractButton *>(watched));
    // The base filter lets the event through, so the button's own painting still follows.
    return QObject::eventFilter(watched, event);
}

void KKButtonBackground::paint(QAbstractButton *button)
{
    // This painter ends when paint returns, before the button opens its own painter on the same
    // widget.
    QPainter painter(button);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = button->rect();
    if (m_cornerRadius > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        // The clip rounds both the resizable and the positioned drawing.
        painter.setClipPath(KKBezierPath::roundedRect(bounds, m_cornerRadius));
    }
    if (KKImageFactory::isResizable(m_image)) {
        // Caps of half the image on every side: the edges keep their size, the middle stretches.
        const QPixmap pixmap = QPixmap::fromImage(m_image);
        // Caps are measured in logical pixels, so an image with a device pixel ratio of 2 uses
        // half its pixel size.
        const QSize logical = (QSizeF(m_image.size()) / m_image.devicePixelRatio()).toSize();
        // Example: a 10x6 image gives left 5, right 4, top 3, bottom 2, leaving a 1-pixel middle
        // row and column to stretch.
        const QMargins caps(logical.width() / 2, logical.height() / 2, logical.width() - logical.width() / 2 - 1,
                            logical.height() - logical.height() / 2 - 1);
        // The resizable path ignores the scaling mode and always covers the whole button.
        qDrawBorderPixmap(&painter, button->rect(), caps, pixmap);
        return;
    }
    const QSizeF logical = QSizeF(m_image.size()) / m_image.devicePixelRatio();
    painter.drawImage(imageRect(logical, bounds.size(), m_scaling), m_image);
}
