#include "Compose/Older/ZTFaxPageCollectionView.h"

#include "Compose/ZTFaxPageGrid.h"

#include "Compose/Older/ZTFaxPageItem.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>

ZTFaxPageCollectionView::ZTFaxPageCollectionView(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("pageView"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_documentView = new QWidget;
    m_documentView->setObjectName(QStringLiteral("pageDocumentView"));
    m_documentView->setAutoFillBackground(false);
    m_documentView->setAcceptDrops(true);
    m_documentView->installEventFilter(this);
    setWidget(m_documentView);
    m_documentView->setAutoFillBackground(false);
    viewport()->installEventFilter(this);
}

QList<QRect> ZTFaxPageCollectionView::itemFrames(qsizetype count, int width)
{
    return ZTFaxPageGrid{QSize(kItemWidth, kItemHeight), kSpacing, kInset, kInset}.frames(count, width);
}

qsizetype ZTFaxPageCollectionView::indexAtPoint(const QPoint &point) const
{
    const QList<QRect> frames = itemFrames(m_items.size(), viewport()->width());
    for (qsizetype i = 0; i < frames.size(); ++i) {
        // The gap before an item counts as that item.
        if (frames[i].adjusted(-kSpacing, -kSpacing / 2, 0, kSpacing / 2).contains(point))
            return i;
    }
    return m_items.size() - 1;
}

void ZTFaxPageCollectionView::setItems(const QList<QWidget *> &items)
{
    for (QWidget *old : std::as_const(m_items)) {
        if (items.contains(old))
            continue;
        // An item may be inside its own event (a menu choice): let it finish.
        old->hide();
        old->deleteLater();
    }
    m_items = items;
    for (QWidget *item : items) {
        item->setParent(m_documentView);
        item->show();
    }
    layoutItems();
}

void ZTFaxPageCollectionView::layoutItems()
{
    const int width = viewport()->width();
    const QList<QRect> frames = itemFrames(m_items.size(), width);
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i]->setGeometry(frames[i]);
    const int content = frames.isEmpty() ? 0 : frames.last().bottom() + 1 + kInset;
    m_documentView->resize(width, std::max(content, viewport()->height()));
}

void ZTFaxPageCollectionView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutItems();
}

bool ZTFaxPageCollectionView::beginDrag(ZTFaxPageItem *item)
{
    const qsizetype from = m_items.indexOf(item);
    if (from < 0 || !canDragItemAtIndex || !canDragItemAtIndex(from))
        return false;
    auto *drag = new QDrag(item);
    auto *mime = new QMimeData;
    mime->setData(kPasteboardType, QByteArray::number(from));
    drag->setMimeData(mime);
    drag->setPixmap(item->grab());
    drag->setHotSpot(QPoint(item->width() / 2, item->height() / 2));
    drag->exec(Qt::MoveAction);
    return true;
}

bool ZTFaxPageCollectionView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && event->type() == QEvent::Resize)
        layoutItems();
    if (watched != m_documentView)
        return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // Only the collection's own page drags.
        if (drag->mimeData()->hasFormat(kPasteboardType)) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        bool ok = false;
        const qsizetype from = drop->mimeData()->data(kPasteboardType).toLongLong(&ok);
        const qsizetype to = indexAtPoint(drop->position().toPoint());
        if (!ok || !acceptDrop) {
            drop->ignore();
            return true;
        }
        // The dragged item goes once the drag ends: reorder after it.
        QMetaObject::invokeMethod(
            this, [this, from, to] { acceptDrop(from, to); }, Qt::QueuedConnection);
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
        return true;
    }
    default:
        return QScrollArea::eventFilter(watched, event);
    }
}
