/*
 * A page tile paints a white page with a thin frame and layers a thumbnail label, a dim highlight
 * and a more button in the top right corner over it. Press, move and release run a small state
 * machine: a press arms the tile, moving past the system drag distance turns it into a drag handed
 * to beginDrag, and a release with no drag inside the tile previews the page. Hovering shows the
 * more button and posts a notification that makes every other tile hide its own. The scaled
 * thumbnail is cached by image key and box size.
 */
#include "Compose/MVSendFaxPageCell.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/MVToolbarButton.h"
#include "Base/ZTColorFunctions.h"
#include "Compose/MVComposeIcons.h"
#include "Compose/MVSendFaxPageCellDelegate.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/Page/ZTFaxPage.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

MVSendFaxPageCell::MVSendFaxPageCell(QWidget *parent) : KKTemplateView(parent)
{
    setObjectName(QStringLiteral("MVSendFaxPageCell"));
    resize(kWidth, kHeight);
    setMouseTracking(true);
}

MVSendFaxPageCell::~MVSendFaxPageCell()
{
    // Drops the observer set up in initCallbacks together with the tile.
    ZTObject::cancelObserveNotifications(this);
}

void MVSendFaxPageCell::initSubviews()
{
    m_thumbnailView = new QLabel(this);
    m_thumbnailView->setAlignment(Qt::AlignCenter);
    // Placed at once, so a page given before the tile shows is fitted to it.
    m_thumbnailView->setGeometry(1, 1, width() - 2, height() - 2);
    // The label never takes mouse events, so the tile itself sees presses for clicks and drags.
    m_thumbnailView->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_highlightView = new QWidget(this);
    m_highlightView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_highlightView->setAutoFillBackground(true);
    QPalette dim = m_highlightView->palette();
    dim.setColor(QPalette::Window, QColor(128, 128, 128, 128));
    m_highlightView->setPalette(dim);
    m_highlightView->hide();

    m_moreButton = new MVToolbarButton(this);
    m_moreButton->setObjectName(QStringLiteral("moreButton"));
    m_moreButton->setFixedSize(22, 22);
    m_moreButton->hide();
    connect(m_moreButton, &QAbstractButton::clicked, this, &MVSendFaxPageCell::moreButtonClick);
}

void MVSendFaxPageCell::initCallbacks()
{
    ZTObject::observeNotification(this, kMVSendFaxPageCellShowMoreButtonNotification, [this](const ZTNotification &n) {
        // The notification carries the tile that showed its button; every tile but that one hides
        // its own.
        if (n.object.value<QObject *>() != this)
            setMoreButtonVisible(false);
    });
}

void MVSendFaxPageCell::updateAppearance()
{
    m_moreButton->setImage(MVComposeIcons::icon(QStringLiteral("send_fax_page_more"), QSize(18, 18), false), QSize(18, 18));
    update();
}

void MVSendFaxPageCell::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    m_thumbnailView->setGeometry(1, 1, width() - 2, height() - 2);
    m_highlightView->setGeometry(rect());
    m_moreButton->move(width() - 2 - m_moreButton->width(), 2);
    reloadThumbnail();
}

void MVSendFaxPageCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white); // a fax page is white in both appearances
    painter.setPen(ZTColor::hexColorWithLight(0xE0E0E0, 0x1D1D1D));
    // The half-pixel inset puts the 1 px line fully inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void MVSendFaxPageCell::setFaxPage(const ZTFaxPagePtr &page)
{
    m_faxPage = page;
    reloadThumbnail();
}

void MVSendFaxPageCell::reloadThumbnail()
{
    // A page set before initSubviews is only stored; it is shown once the label exists and the
    // tile is resized.
    if (!m_thumbnailView)
        return;
    const QImage image = m_faxPage ? m_faxPage->thumbnail().image() : QImage();
    if (image.isNull()) {
        m_thumbnailView->clear();
        // Resetting the key makes the next non-null image scale again.
        m_shownThumbnailKey = 0;
        return;
    }
    const QSize box = m_thumbnailView->size();
    // No rescaling when the same image is already shown at the same box size.
    if (image.cacheKey() == m_shownThumbnailKey && box == m_shownThumbnailBox && !m_thumbnailView->pixmap().isNull())
        return;
    m_shownThumbnailKey = image.cacheKey();
    m_shownThumbnailBox = box;
    // A 200x260 image in the 78x98 box of an 80x100 tile is limited by height and becomes 75x98.
    m_thumbnailView->setPixmap(
        QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void MVSendFaxPageCell::setMoreButtonVisible(bool visible)
{
    m_moreButton->setVisible(visible);
}

void MVSendFaxPageCell::enterEvent(QEnterEvent *event)
{
    KKTemplateView::enterEvent(event);
    setMoreButtonVisible(true);
    // Posted after showing this tile's button, so only the other tiles hide theirs.
    ZTObject::postNotificationName(kMVSendFaxPageCellShowMoreButtonNotification,
                                   QVariant::fromValue<QObject *>(this));
}

void MVSendFaxPageCell::leaveEvent(QEvent *event)
{
    KKTemplateView::leaveEvent(event);
    setMoreButtonVisible(false);
}

void MVSendFaxPageCell::mousePressEvent(QMouseEvent *event)
{
    // Only the left button arms the tile; other presses leave the state as it is.
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_dragging = false;
    m_pressPoint = event->position().toPoint();
    m_highlightView->show();
}

void MVSendFaxPageCell::mouseMoveEvent(QMouseEvent *event)
{
    // After a drag has begun, further moves are ignored until the next press.
    if (!m_pressed || m_dragging)
        return;
    // Moves shorter than the system drag distance still count as part of a click.
    if ((event->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    m_highlightView->hide();
    // Without a beginDrag handler the tile stays pressed and dragging, so the release only hides
    // the dim and previews nothing.
    if (beginDrag) {
        // Cleared before the handler runs, so a later release is not taken as the end of this
        // press.
        m_pressed = false;
        beginDrag(this);
    }
}

void MVSendFaxPageCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    m_highlightView->hide();
    // A preview needs a press with no drag, released inside the tile.
    if (!m_dragging && rect().contains(event->position().toPoint()) && m_delegate)
        m_delegate->sendFaxPageCellPreview(this, m_faxPage);
}

QMenu *MVSendFaxPageCell::makeMoreMenu()
{
    auto *menu = new QMenu(this);
    // The QPointer makes each action do nothing if the tile is gone by the time it is chosen.
    QPointer<MVSendFaxPageCell> self(this);
    menu->addAction(ZTLocalizedString(QStringLiteral("action_preview")), this, [self] {
        if (self && self->m_delegate)
            self->m_delegate->sendFaxPageCellPreview(self, self->m_faxPage);
    });
    menu->addAction(ZTLocalizedString(QStringLiteral("action_edit")), this, [self] {
        if (self && self->m_delegate)
            self->m_delegate->sendFaxPageCellEdit(self, self->m_faxPage);
    });
    menu->addSeparator();
    menu->addAction(ZTLocalizedString(QStringLiteral("action_delete")), this, [self] {
        if (self && self->m_delegate)
            self->m_delegate->sendFaxPageCellRemove(self, self->m_faxPage);
    });
    return menu;
}

void MVSendFaxPageCell::moreButtonClick()
{
    QMenu *menu = makeMoreMenu();
    // Each click builds a new menu, which is deleted when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Opens 6 px below the more button's lower edge.
    menu->popup(m_moreButton->mapToGlobal(QPoint(0, m_moreButton->height() + 6)));
}
