/*
 * The add-page tile stacks a full-size dragging view over a dim highlight and routes both drops
 * and clicks through that view's callbacks to the tile's delegate. Pressing shows the dim;
 * releasing hides it and counts as a click only inside the view. Dropped file URLs are passed on
 * unfiltered.
 */
#include "Compose/MVSendFaxPageAddCell.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Drop/ZTDraggingView.h"
#include "Compose/MVSendFaxPageCell.h"
#include "Compose/MVSendFaxPageCellDelegate.h"

#include <QMouseEvent>

MVSendFaxPageAddCell::MVSendFaxPageAddCell(QWidget *parent) : KKTemplateView(parent)
{
    setObjectName(QStringLiteral("MVSendFaxPageAddCell"));
    // Same size as a page tile, so the grid can treat both alike.
    resize(MVSendFaxPageCell::kWidth, MVSendFaxPageCell::kHeight);
}

void MVSendFaxPageAddCell::initSubviews()
{
    m_highlightView = new QWidget(this);
    // The dim never takes mouse events, so presses go through to the dragging view.
    m_highlightView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_highlightView->setAutoFillBackground(true);
    QPalette dim = m_highlightView->palette();
    dim.setColor(QPalette::Window, QColor(128, 128, 128, 128));
    m_highlightView->setPalette(dim);
    m_highlightView->hide();

    m_dragView = KKMake<ZTDraggingView>(this);
    m_dragView->setObjectName(QStringLiteral("addPageDragView"));
    ZTDraggingViewDelegate delegate;
    // Every drag entering the tile is offered as a copy, whatever its content.
    delegate.entered = [](ZTDraggingView *, QDropEvent *) { return Qt::CopyAction; };
    delegate.drop = [this](ZTDraggingView *, QDropEvent *, const QList<QUrl> &files) {
        if (m_delegate)
            m_delegate->sendFaxPageAddCellDidDropFiles(this, files);
        // The drop is reported as handled even when no delegate is set.
        return true;
    };
    delegate.mouseEntered = [](ZTDraggingView *, QEvent *) { return true; };
    delegate.mouseExited = [](ZTDraggingView *, QEvent *) { return true; };
    delegate.mouseDown = [this](ZTDraggingView *, QEvent *) {
        m_highlightView->show();
        return true;
    };
    delegate.mouseUp = [this](ZTDraggingView *view, QEvent *event) {
        m_highlightView->hide();
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Releasing outside the view ends the press without a click.
        if (view->rect().contains(mouse->position().toPoint()) && m_delegate)
            m_delegate->sendFaxPageAddCellDidClick(this);
        return true;
    };
    m_dragView->setDelegate(std::move(delegate));
}

void MVSendFaxPageAddCell::updateAppearance()
{
    setBorderColor(KKIsLightAppearance() ? QColor(Qt::darkGray) : QColor(Qt::lightGray));
}

void MVSendFaxPageAddCell::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    // The dragging view redraws its drawing in the new colour at once.
    m_dragView->drawAdditionWithColor(color, true, 0);
}

void MVSendFaxPageAddCell::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    // Both children cover the whole tile at every size.
    m_highlightView->setGeometry(rect());
    m_dragView->setGeometry(rect());
}
