/*
 * Shows one fax page in the older collection as a scaled thumbnail, with a "more" button that
 * appears under the pointer. A ZTObserveView laid over the item receives the mouse, hover and
 * wheel events, which the thumbnail label lets through, and keeps a small state. A left press arms
 * m_isShouldSelect and records the point; a move beyond the drag distance disarms it and starts
 * the collection's drag through `beginDrag`; a release while still armed and inside the item asks
 * the delegate for a preview. The more menu forwards editing, cover-info editing or removal of
 * m_faxPage to the ZTFaxPageItemDelegate.
 */
#include "Compose/Older/ZTFaxPageItem.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/ZTButton.h"
#include "Base/ZTObserveView.h"
#include "Compose/Older/ZTFaxPageItemDelegate.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Imaging/Page/ZTFaxPage.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

ZTFaxPageItem::ZTFaxPageItem(QWidget *parent) : KKTemplateView(parent)
{
    setObjectName(QStringLiteral("ZTFaxPageItem"));
}

void ZTFaxPageItem::initSubviews()
{
    m_trackingView = KKMake<ZTObserveView>(this);
    m_trackingView->setObjectName(QStringLiteral("trackingView"));
    // Hover events are turned on so the observer hears the pointer entering and leaving.
    m_trackingView->setAttribute(Qt::WA_Hover, true);
    m_thumbImageView = new QLabel(m_trackingView);
    m_thumbImageView->setObjectName(QStringLiteral("thumbImageView"));
    m_thumbImageView->setAlignment(Qt::AlignCenter);
    // Mouse events pass through the thumbnail label to the tracking view it sits on.
    m_thumbImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_thumbImageView->setAutoFillBackground(true);
    m_moreButton = new ZTButton(m_trackingView);
    m_moreButton->setObjectName(QStringLiteral("moreButton"));
    m_moreButton->setImage(QIcon(QStringLiteral(":/images/MoreSolidGray.svg")), ZTButtonStateNormal);
    m_moreButton->setImagePosition(ZTButton::ImageOnly);
    m_moreButton->setFocusPolicy(Qt::NoFocus);
    m_moreButton->setCursor(Qt::PointingHandCursor);
    m_moreButton->addTarget(this, [this](ZTButton *) { more(); });
    // Stays hidden until the pointer enters the item.
    m_moreButton->hide();

    ZTObserveViewDelegate observer;
    observer.owner = this;
    QPointer<ZTFaxPageItem> self(this);
    // Finds the pointer position for each kind of event: Enter and wheel events carry their own
    // position, and any other event falls back to the cursor mapped into the tracking view; it
    // gives false once the item is gone.
    auto insideItem = [self](QEvent *event) {
        if (!self)
            return false;
        QPoint point;
        if (event->type() == QEvent::Enter)
            point = static_cast<QEnterEvent *>(event)->position().toPoint();
        else if (auto *wheel = dynamic_cast<QWheelEvent *>(event))
            point = wheel->position().toPoint();
        else
            point = self->m_trackingView->mapFromGlobal(QCursor::pos());
        return self->m_trackingView->rect().contains(point);
    };
    observer.mouseEntered = [self, insideItem](QWidget *, QEvent *event) {
        // The position is checked, so an enter whose point lies outside the item's rect shows
        // nothing.
        if (self && insideItem(event))
            self->m_moreButton->show();
        return true;
    };
    observer.mouseExited = [self](QWidget *, QEvent *) {
        if (self)
            self->m_moreButton->hide();
        return true;
    };
    observer.scrollWheel = [self, insideItem](QWidget *, QEvent *event) {
        if (!self)
            return false;
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!wheel->pixelDelta().isNull()) {
            // A trackpad scroll moves the pages away from the pointer.
            if (wheel->phase() == Qt::ScrollBegin)
                self->m_moreButton->hide();
        } else if (insideItem(event)) {
            // A notched wheel leaves no scroll phase to react to, so the button reappears whenever
            // the pointer sits over this item.
            self->m_moreButton->show();
        }
        return false; // the collection scrolls
    };
    observer.mouseDown = [self](QWidget *, QEvent *event) {
        if (!self)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Arms the click; both mouseDragged and mouseUp clear the flag again.
        self->m_isShouldSelect = true;
        self->m_pressPoint = mouse->position().toPoint();
        return true;
    };
    observer.mouseDragged = [self](QWidget *, QEvent *event) {
        if (!self || !(static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton))
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Example: with a start distance of 10, a move of 4 right and 5 down (9) still counts as a
        // click.
        if ((mouse->position().toPoint() - self->m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            return true;
        const bool wasClick = self->m_isShouldSelect;
        self->m_isShouldSelect = false;
        // Only the first move past the distance starts a drag, because the flag is cleared here
        // and later moves find it false.
        if (wasClick && self->beginDrag)
            self->beginDrag(self);
        return true;
    };
    observer.mouseUp = [self](QWidget *, QEvent *event) {
        if (!self)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const bool click = self->m_isShouldSelect && self->m_trackingView->rect().contains(mouse->position().toPoint());
        self->m_isShouldSelect = false;
        if (!click || !self->m_delegate)
            return false;
        // The delegate's answer is handed back to the observer as the result of the release.
        return self->m_delegate->faxPageItemPreview(self, self->m_faxPage);
    };
    m_trackingView->setDelegate(observer);
}

void ZTFaxPageItem::updateAppearance()
{
    // A fax page is white in both appearances, framed in light grey.
    m_thumbImageView->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid #AAAAAA; }"));
    m_moreButton->setBackgroundColor(QColor(255, 255, 255, 220), ZTButtonStateNormal);
    m_moreButton->setBackgroundColor(QColor(240, 240, 240), ZTButtonStateHover);
    m_moreButton->setCornerRadius(4);
}

void ZTFaxPageItem::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    m_trackingView->setGeometry(rect());
    m_thumbImageView->setGeometry(rect());
    // Example: at width 100 the button spans x 72 to 95, leaving 4 px to the right edge and 4 px
    // at the top.
    m_moreButton->setGeometry(width() - 28, 4, 24, 24);
    // The thumbnail is rescaled for the new size.
    reloadThumbnail();
}

void ZTFaxPageItem::setFaxPage(const ZTFaxPagePtr &page)
{
    m_faxPage = page;
    // The button is hidden for a new page until the pointer enters again.
    m_moreButton->hide();
    reloadThumbnail();
}

void ZTFaxPageItem::reloadThumbnail()
{
    const QImage image = m_faxPage ? m_faxPage->thumbnail().image() : QImage();
    if (image.isNull()) {
        m_thumbImageView->clear();
        return;
    }
    // The 2 px leave room for the 1 px border on each side; a 100×140 label gives a 98×138 box,
    // into which an 850×1100 image scales to about 98×126.
    const QSize box = m_thumbImageView->size() - QSize(2, 2);
    // Before the first layout the label has no size, so nothing is drawn; the next resize scales
    // the image.
    if (box.isEmpty())
        return;
    m_thumbImageView->setPixmap(QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QMenu *ZTFaxPageItem::makeMoreMenu()
{
    auto *menu = new QMenu(this);
    QAction *edit = menu->addAction(ZTLocalizedString(QStringLiteral("action_edit")));
    edit->setObjectName(QStringLiteral("editItem"));
    connect(edit, &QAction::triggered, this, &ZTFaxPageItem::menuEditFax);
    QAction *remove = menu->addAction(ZTLocalizedString(QStringLiteral("action_delete")));
    remove->setObjectName(QStringLiteral("deleteItem"));
    connect(remove, &QAction::triggered, this, &ZTFaxPageItem::menuRemoveFaxPage);
    return menu;
}

void ZTFaxPageItem::more()
{
    QMenu *menu = makeMoreMenu();
    // Each popup deletes itself when closed, so repeated clicks do not pile up menus parented to
    // the item.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Opens 6 px below the button's bottom-left corner.
    menu->popup(m_moreButton->mapToGlobal(QPoint(0, m_moreButton->height() + 6)));
}

void ZTFaxPageItem::menuEditFax()
{
    if (!m_delegate || !m_faxPage)
        return;
    // Cover pages open the cover-info editor; every other page opens the page editor.
    if (m_faxPage->isFaxCover())
        m_delegate->faxPageItemEditCoverInfo(this, m_faxPage);
    else
        m_delegate->faxPageItemEdit(this, m_faxPage);
}

void ZTFaxPageItem::menuRemoveFaxPage()
{
    // Nothing happens without a delegate or a page.
    if (m_delegate && m_faxPage)
        m_delegate->faxPageItemRemove(this, m_faxPage);
}
