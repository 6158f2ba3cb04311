/*
 * Builds the add tile from a ZTDraggingView that fills it and receives every drag and mouse
 * callback. Dropped files go to the ZTFaxPageAddItemDelegate, and a left-button release inside the
 * tile calls `clicked`. m_hovered chooses between the two colours set by setupAppearance.
 * updateAppearance redraws with the colour that matches the current hover state, so a theme change
 * under the pointer keeps the highlight.
 */
#include "Compose/Older/ZTFaxPageAddItem.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Drop/ZTDraggingView.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTColorFunctions.h"
#include "Compose/Older/ZTFaxPageAddItemDelegate.h"

#include <QMouseEvent>
#include <QPointer>

ZTFaxPageAddItem::ZTFaxPageAddItem(QWidget *parent) : KKTemplateView(parent)
{
    setObjectName(QStringLiteral("ZTFaxPageAddItem"));
}

void ZTFaxPageAddItem::initSubviews()
{
    m_dragView = KKMake<ZTDraggingView>(this);
    m_dragView->setObjectName(QStringLiteral("dragView"));
    m_dragView->setEnabledDragEvent(true);
    m_dragView->setEnabledMouseEvent(true);
    m_dragView->setCursor(Qt::PointingHandCursor);
    // Each callback holds a QPointer, so any callback that arrives after the tile is destroyed
    // does nothing.
    QPointer<ZTFaxPageAddItem> self(this);
    ZTDraggingViewDelegate delegate;
    // Drags are answered with a copy action both on entry and while moving over the tile.
    delegate.entered = [](ZTDraggingView *, QDropEvent *) { return Qt::CopyAction; };
    delegate.updated = [](ZTDraggingView *, QDropEvent *) { return Qt::CopyAction; };
    delegate.drop = [self](ZTDraggingView *, QDropEvent *, const QList<QUrl> &files) {
        if (self && self->m_delegate)
            self->m_delegate->faxPageAddItemDropFiles(self, files);
        // Reports the drop as handled even when no delegate is set.
        return true;
    };
    delegate.mouseEntered = [self](ZTDraggingView *view, QEvent *) {
        if (self) {
            self->m_hovered = true;
            // Hover draws in the highlight colour with the flag false; leaving draws the normal
            // colour with it true, the same pairing updateAppearance uses.
            view->drawAdditionWithColor(self->m_highlightColor, false, 0);
        }
        return true;
    };
    delegate.mouseExited = [self](ZTDraggingView *view, QEvent *) {
        if (self) {
            self->m_hovered = false;
            view->drawAdditionWithColor(self->m_normalColor, true, 0);
        }
        return true;
    };
    delegate.mouseUp = [self](ZTDraggingView *view, QEvent *event) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The release must fall inside the drag view's rect, so pressing, moving out and releasing
        // there is not a click.
        if (self && mouse->button() == Qt::LeftButton && view->rect().contains(mouse->position().toPoint())
            && self->clicked)
            self->clicked(self);
        return true;
    };
    delegate.mouseDown = [](ZTDraggingView *, QEvent *) { return true; };
    m_dragView->setDelegate(delegate);
}

void ZTFaxPageAddItem::setupAppearance()
{
    const bool dark = !KKIsLightAppearance();
    m_highlightColor = dark ? ZTAppearance::controlAccentColor() : ZTColorWithHex(ZTColor::kOlderTint);
    // The normal grey is lighter on dark backgrounds (0xAA) and darker on light ones (0x55).
    m_normalColor = dark ? QColor(0xAA, 0xAA, 0xAA) : QColor(0x55, 0x55, 0x55);
}

void ZTFaxPageAddItem::updateAppearance()
{
    setupAppearance();
    m_dragView->drawAdditionWithColor(m_hovered ? m_highlightColor : m_normalColor, !m_hovered, 0);
}

void ZTFaxPageAddItem::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    // The drag view covers the whole tile, so every point of it reacts to drags and clicks.
    m_dragView->setGeometry(rect());
}
