/*
 * Draws the add tile as a dashed rounded border with a plus in the middle. The tile is shaded
 * while the pointer, or a drag carrying local files, is over it. Local files dropped on it go to
 * the dropFiles callback. dragEnterEvent decides whether a drag is taken at all, and
 * dragLeaveEvent and dropEvent both clear the shading.
 */
#include "PageEditor/MVEditFaxPageSealAddItem.h"

#include "Appearance/KKAppearanceManager.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

namespace {

// Keeps only local-file URLs, in drop order. Null mime data, or no local files, gives an empty
// list.
QList<QUrl> localFiles(const QMimeData *data)
{
    QList<QUrl> files;
    if (!data)
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files.append(url);
    }
    return files;
}

} // namespace

MVEditFaxPageSealAddItem::MVEditFaxPageSealAddItem(QWidget *parent)
    : ZTEditorCollectionItem(parent)
{
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
}

void MVEditFaxPageSealAddItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool light = KKIsLightAppearance();
    QColor ink = light ? QColor(0x55, 0x55, 0x58) : QColor(0xB0, 0xB0, 0xB4);
    if (m_highlighted)
        painter.fillRect(rect().adjusted(1, 1, -1, -1), light ? QColor(0, 0, 0, 14) : QColor(255, 255, 255, 20));
    QPen pen(ink, 1);
    // Dash lengths are in pen widths, so with a 1 px pen this is 4 px drawn and 3 px skipped.
    pen.setDashPattern({4, 3});
    painter.setPen(pen);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    QPen plus(ink, 2);
    plus.setCapStyle(Qt::RoundCap);
    painter.setPen(plus);
    const QPointF c = QRectF(rect()).center();
    // Each arm reaches 12 px from the centre, so the plus is 24 px across.
    painter.drawLine(c + QPointF(-12, 0), c + QPointF(12, 0));
    painter.drawLine(c + QPointF(0, -12), c + QPointF(0, 12));
}

void MVEditFaxPageSealAddItem::enterEvent(QEnterEvent *event)
{
    ZTEditorCollectionItem::enterEvent(event);
    m_highlighted = true;
    update();
}

void MVEditFaxPageSealAddItem::leaveEvent(QEvent *event)
{
    ZTEditorCollectionItem::leaveEvent(event);
    m_highlighted = false;
    update();
}

void MVEditFaxPageSealAddItem::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag with no local files is not accepted, so the tile neither lights up nor receives a
    // drop from it.
    if (localFiles(event->mimeData()).isEmpty())
        return;
    event->acceptProposedAction();
    m_highlighted = true;
    update();
}

void MVEditFaxPageSealAddItem::dragLeaveEvent(QDragLeaveEvent *)
{
    m_highlighted = false;
    update();
}

void MVEditFaxPageSealAddItem::dropEvent(QDropEvent *event)
{
    m_highlighted = false;
    update();
    const QList<QUrl> files = localFiles(event->mimeData());
    // A drop without local files stays unaccepted, and an unset callback is skipped, so nothing is
    // handed on in either case.
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    if (dropFiles)
        dropFiles(files);
}
