/*
 * Sets up a scroll area around a transparent document widget and watches both that widget and the
 * viewport through one event filter. A drag it starts carries the page index under its own MIME
 * type. A drop on the document is accepted only with that type and from a widget inside this area.
 * It reports the move through the reorder and dropIndexAtPoint callbacks, while viewportResized
 * passes on viewport resizes.
 */
#include "Compose/ZTFaxPageGridArea.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QScrollArea>

ZTFaxPageGridArea::ZTFaxPageGridArea(QScrollArea *area, const QString &documentName, const QString &pasteboardType)
    : QObject(area)
    , m_area(area)
    , m_documentView(new QWidget)
    , m_pasteboardType(pasteboardType)
{
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The document keeps the size its owner sets instead of being stretched to the viewport.
    area->setWidgetResizable(false);
    area->viewport()->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_documentView->setObjectName(documentName);
    m_documentView->setAcceptDrops(true);
    m_documentView->installEventFilter(this);
    area->setWidget(m_documentView);
    // The scroll area fills its widget's background; the grid shows through instead.
    m_documentView->setAutoFillBackground(false);
    m_viewport = area->viewport();
    m_viewport->installEventFilter(this);
}

void ZTFaxPageGridArea::startDrag(QWidget *item, qsizetype index)
{
    // The drag is parented to the tile, and exec blocks until the drag ends.
    auto *drag = new QDrag(item);
    auto *mime = new QMimeData;
    mime->setData(m_pasteboardType, QByteArray::number(index));
    drag->setMimeData(mime);
    drag->setPixmap(item->grab());
    // The drag shows a snapshot of the tile, held at its centre.
    drag->setHotSpot(QPoint(item->width() / 2, item->height() / 2));
    drag->exec(Qt::MoveAction);
}

bool ZTFaxPageGridArea::isOwnPageDrag(const QDropEvent &event) const
{
    const auto *source = qobject_cast<const QWidget *>(event.source());
    // The source is only known for drags within this program; requiring it inside this area
    // refuses a drag with the same MIME type from another grid.
    return event.mimeData() && event.mimeData()->hasFormat(m_pasteboardType) && source
           && (source == m_area || m_area->isAncestorOf(source));
}

bool ZTFaxPageGridArea::eventFilter(QObject *watched, QEvent *event)
{
    // Events still come while the scroll area is being destroyed, when none
    // of its functions may be called: the viewport is known by its address.
    if (watched == m_viewport && event->type() == QEvent::Resize && viewportResized)
        viewportResized();
    // Only the document's own drag events are handled; everything else passes on.
    if (watched != m_documentView)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (isOwnPageDrag(*drag)) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        // Returns true in both cases, so the event goes no further.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        bool ok = isOwnPageDrag(*drop) && reorder && dropIndexAtPoint;
        // The index is parsed from the MIME data; data that does not parse leaves ok false and the
        // drop is ignored.
        const qsizetype from = ok ? drop->mimeData()->data(m_pasteboardType).toLongLong(&ok) : -1;
        if (!ok) {
            drop->ignore();
            return true;
        }
        // The point is in the document's coordinates, since the filter sits on the document
        // widget.
        const qsizetype to = dropIndexAtPoint(drop->position().toPoint());
        // The dragged item goes once the drag ends: reorder after it.
        QMetaObject::invokeMethod(this, [this, from, to] { reorder(from, to); }, Qt::QueuedConnection);
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
        return true;
    }
    default:
        // Other events are left to the document widget.
        return false;
    }
}
