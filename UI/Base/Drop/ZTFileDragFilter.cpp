/*
 * Takes a view's drag events through an event filter and answers each accepted one with a copy
 * action. A drag is taken on entry only while enabled and only with local files, unless drags
 * without files are allowed. Its paths are kept until it leaves or drops, because a leave event
 * carries no data. Leave and drop both report the end first, then the exited or dropped paths.
 */
#include "Base/Drop/ZTFileDragFilter.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QWidget>

ZTFileDragFilter::ZTFileDragFilter(QWidget *view)
    : QObject(view)
    , m_view(view)
{
    // Without acceptDrops the view gets no drag events to filter.
    view->setAcceptDrops(true);
    view->installEventFilter(this);
}

QStringList ZTFileDragFilter::filePaths(const QMimeData *mime)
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

bool ZTFileDragFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *drag = static_cast<QDragEnterEvent *>(event);
        const QStringList paths = filePaths(drag->mimeData());
        // An ignored entry makes Qt send this view no move, leave or drop for that drag.
        if (!m_enabled || (paths.isEmpty() && !takesDragsWithoutFiles)) {
            drag->ignore();
            return true;
        }
        m_enteredPaths = paths;
        if (entered)
            entered(paths);
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::DragLeave: {
        if (ended)
            ended();
        const QStringList paths = std::exchange(m_enteredPaths, {});
        // A drag taken without files reports its end but no exit.
        if (m_enabled && !paths.isEmpty() && exited)
            exited(paths);
        event->accept();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (ended)
            ended();
        m_enteredPaths.clear();
        if (!m_enabled) {
            drop->ignore();
            return true;
        }
        const QStringList paths = filePaths(drop->mimeData());
        if (!paths.isEmpty() && dropped)
            dropped(paths);
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        return true;
    }
    default:
        return false;
    }
}
