#include "Base/Drop/ZTDragView.h"

#include "Base/Drop/ZTDragDecorateView.h"

#include <QDragEnterEvent>
#include <QMimeData>

ZTDragView::ZTDragView(QWidget *parent)
    : ZTView(parent)
{
    setResponseMode(ResponseDefault);
    setAcceptDrops(true);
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
}

QStringList ZTDragView::filePaths(const QMimeData *mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl &url : mime->urls()) {
        const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

bool ZTDragView::isShowingDrag() const
{
    return !m_frontView->isHidden();
}

void ZTDragView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_enabled) {
        event->ignore();
        return;
    }
    const QStringList paths = filePaths(event->mimeData());
    m_draggedPaths = paths;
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
    m_decorateView->raise();
    if (!paths.isEmpty() && m_delegate.enteredFiles)
        m_delegate.enteredFiles(this, paths);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ZTDragView::dragMoveEvent(QDragMoveEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ZTDragView::hideDrag()
{
    m_frontView->hide();
    m_decorateView->hide();
}

void ZTDragView::dragLeaveEvent(QDragLeaveEvent *event)
{
    hideDrag();
    // A leave event carries no data: the paths are those of the entry.
    const QStringList paths = std::exchange(m_draggedPaths, {});
    if (m_enabled && !paths.isEmpty() && m_delegate.exitedFiles)
        m_delegate.exitedFiles(this, paths);
    event->accept();
}

void ZTDragView::dropEvent(QDropEvent *event)
{
    hideDrag();
    m_draggedPaths.clear();
    const QStringList paths = filePaths(event->mimeData());
    if (m_enabled && !paths.isEmpty() && m_delegate.dropFiles)
        m_delegate.dropFiles(this, paths);
    if (m_enabled) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ZTDragView::resizeEvent(QResizeEvent *event)
{
    ZTView::resizeEvent(event);
    m_frontView->setGeometry(rect());
    m_decorateView->setGeometry(rect());
}
