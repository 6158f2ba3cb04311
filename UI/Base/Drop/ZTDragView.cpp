/*
 * Makes a widget a drop zone. A file drag filter reports enter, exit, end and drop, and the view
 * answers by showing a translucent layer and a decoration over its content and passing paths to
 * optional delegate callbacks. Both overlays are kept at the view's full size on every resize and
 * whenever they are shown.
 */
#include "Base/Drop/ZTDragView.h"

#include "Base/Drop/ZTDragDecorateView.h"
#include "Base/Drop/ZTFileDragFilter.h"

ZTDragView::ZTDragView(QWidget *parent)
    : ZTView(parent)
    , m_drag(new ZTFileDragFilter(this))
{
    setResponseMode(ResponseDefault);
    // A light frosted layer over the content while dragging.
    m_frontView = new QWidget(this);
    m_frontView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_frontView->setAutoFillBackground(true);
    QPalette palette = m_frontView->palette();
    palette.setColor(QPalette::Window, QColor(245, 245, 245, 215));
    m_frontView->setPalette(palette);
    m_frontView->hide();
    m_decorateView = new ZTDragDecorateView(this);
    m_decorateView->hide();
    // The layer shows for any drag, with or without files.
    m_drag->takesDragsWithoutFiles = true;
    // Enter shows the overlay; exit only tells the delegate, and the overlay hides on the separate
    // end callback.
    m_drag->entered = [this](const QStringList &paths) { showDrag(paths); };
    m_drag->ended = [this] { hideDrag(); };
    m_drag->exited = [this](const QStringList &paths) {
        if (m_delegate.exitedFiles)
            m_delegate.exitedFiles(this, paths);
    };
    m_drag->dropped = [this](const QStringList &paths) {
        if (m_delegate.dropFiles)
            m_delegate.dropFiles(this, paths);
    };
}

bool ZTDragView::dropEnabled() const
{
    return m_drag->isEnabled();
}

void ZTDragView::setDropEnabled(bool enabled)
{
    m_drag->setEnabled(enabled);
}

bool ZTDragView::isShowingDrag() const
{
    // The frosted layer's visibility stands for the whole overlay, since showDrag and hideDrag
    // toggle both layers together.
    return !m_frontView->isHidden();
}

void ZTDragView::showDrag(const QStringList &paths)
{
    m_frontView->setGeometry(rect());
    m_frontView->show();
    m_frontView->raise();
    QString title = m_title;
    if (m_delegate.titleForFiles)
        title = paths.isEmpty() ? QString() : m_delegate.titleForFiles(this, paths);
    m_decorateView->setTitle(title);
    m_decorateView->setHasBorder(m_hasBorder);
    m_decorateView->setGeometry(rect());
    m_decorateView->show();
    // The decoration is raised last, so it sits above the frosted layer and any children added
    // since.
    m_decorateView->raise();
    // The delegate hears of entering only when there are paths, though the overlay shows for any
    // drag.
    if (!paths.isEmpty() && m_delegate.enteredFiles)
        m_delegate.enteredFiles(this, paths);
}

void ZTDragView::hideDrag()
{
    m_frontView->hide();
    m_decorateView->hide();
}

void ZTDragView::resizeEvent(QResizeEvent *event)
{
    ZTView::resizeEvent(event);
    m_frontView->setGeometry(rect());
    m_decorateView->setGeometry(rect());
}
