/*
 * A picture tile that draws its image fitted inside a white ground and frames it with a border.
 * When it has a more handler, it shows a corner more button while the pointer is over it. On
 * entering, the tile posts a notification that carries itself, and every other tile that has a
 * handler hides its button when that notification arrives. The button's click calls the handler
 * with the tile and the button. Appearance changes only trigger a repaint.
 */
#include "PageEditor/ZTThumbnailItem.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/ZTColorFunctions.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QIcon>
#include <QPainter>
#include <QToolButton>

ZTThumbnailItem::ZTThumbnailItem(QWidget *parent)
    : ZTEditorCollectionItem(parent)
{
    m_moreButton = new QToolButton(this);
    m_moreButton->setAutoRaise(true);
    m_moreButton->setIcon(QIcon(QStringLiteral(":/images/base_more.svg")));
    m_moreButton->setIconSize(QSize(16, 16));
    m_moreButton->setFixedSize(22, 22);
    m_moreButton->setCursor(Qt::PointingHandCursor);
    // The button starts hidden; only pointerEntered shows it, and only for a tile that has a
    // handler.
    m_moreButton->hide();
    connect(m_moreButton, &QToolButton::clicked, this, [this] {
        if (m_moreHandler)
            m_moreHandler(this, m_moreButton);
    });
    ZTObject::observeNotification(this, kZTThumbnailItemMouseEnteredNotification, [this](const ZTNotification &note) {
        // The tile's own notification reaches it as well, so the sender is compared in order to
        // keep its own button visible.
        if (m_moreHandler && note.object.value<QObject *>() != this)
            m_moreButton->hide();
    });
    KKAppearanceManager::shared()->addObserver(this, [this] { update(); });
}

void ZTThumbnailItem::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ZTThumbnailItem::setMoreHandler(std::function<void(ZTThumbnailItem *, QWidget *)> handler)
{
    m_moreHandler = std::move(handler);
}

void ZTThumbnailItem::pointerEntered()
{
    if (!m_moreHandler)
        return;
    m_moreButton->show();
    m_moreButton->raise();
    ZTObject::postNotificationName(kZTThumbnailItemMouseEnteredNotification, QVariant::fromValue<QObject *>(this));
}

void ZTThumbnailItem::pointerExited()
{
    if (m_moreHandler)
        m_moreButton->hide();
}

void ZTThumbnailItem::enterEvent(QEnterEvent *event)
{
    ZTEditorCollectionItem::enterEvent(event);
    pointerEntered();
}

void ZTThumbnailItem::leaveEvent(QEvent *event)
{
    ZTEditorCollectionItem::leaveEvent(event);
    pointerExited();
}

void ZTThumbnailItem::resizeEvent(QResizeEvent *event)
{
    ZTEditorCollectionItem::resizeEvent(event);
    // The button is kept 3 px in from the top-right corner: on a 100-wide tile the 22-wide button
    // goes to x 75, y 3.
    m_moreButton->move(width() - m_moreButton->width() - 3, 3);
}

void ZTThumbnailItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The half-pixel inset puts a 1 px pen on whole pixels, so the unselected border draws
    // crisply.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillRect(rect(), Qt::white);
    if (!m_image.isNull()) {
        const QRect inner = rect().adjusted(6, 6, -6, -6);
        // The image keeps its aspect ratio inside a 6 px margin: a 400×200 image on a 100×100 tile
        // becomes 88×44, centred at (50, 50).
        const QSize fitted = m_image.size().scaled(inner.size(), Qt::KeepAspectRatio);
        const QRect target(inner.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_image);
    }
    painter.setPen(QPen(isSelected() ? QColor::fromRgb(ZTColor::kAccent) : QColor(0x8E, 0x8E, 0x93), isSelected() ? 2 : 1));
    painter.setBrush(Qt::NoBrush);
    // The selected 2 px pen is drawn on a rect inset by 1, so the whole stroke stays inside the
    // tile.
    painter.drawRect(isSelected() ? QRectF(rect()).adjusted(1, 1, -1, -1) : frame);
}
