/*
 * Draws a plus inside a thin border and leaves every drag and mouse decision to a delegate of
 * optional callbacks. Entering a drag asks the delegate for an operation and remembers it, moving
 * reuses that answer when no update callback is set, and leaving or dropping forgets it. The drop
 * callback gets only the local file URLs and alone decides whether the drop is taken; mouse
 * callbacks that answer true stop the base view's handling.
 */
#include "Base/Drop/ZTDraggingView.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

ZTDraggingView::ZTDraggingView(QWidget *parent)
    : ZTDrawView(parent)
{
    setEnabledDragEvent(true);
    setEnabledMouseEvent(true);
    setResponseMode(ResponseDefault);
}

void ZTDraggingView::setEnabledDragEvent(bool enabled)
{
    // acceptDrops follows the flag; without it Qt sends the view no drag events.
    if (enabled == m_enabledDragEvent)
        return;
    m_enabledDragEvent = enabled;
    setAcceptDrops(enabled);
}

void ZTDraggingView::setEnabledMouseEvent(bool enabled)
{
    m_enabledMouseEvent = enabled;
    setAttribute(Qt::WA_Hover, enabled);
}

std::pair<QLineF, QLineF> ZTDraggingView::crosshairLines(double w, double h)
{
    // For 100 x 60: each stroke is ceil(60 * 0.4) = 24 long, starting at x = 38 and y = 18, so
    // they run (38,30)-(62,30) and (50,18)-(50,42) and cross at the centre.
    const double length = std::ceil(std::min(w, h) * 0.4);
    const double x = (w - length) / 2;
    const double y = (h - length) / 2;
    return {QLineF(x, h / 2, x + length, h / 2), QLineF(w / 2, y, w / 2, y + length)};
}

QList<QUrl> ZTDraggingView::fileURLs(const QMimeData *mime)
{
    QList<QUrl> files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile())
            files.append(url);
    return files;
}

void ZTDraggingView::drawAdditionWithColor(const QColor &color, bool dashLine, double cornerRadius)
{
    drawHandle([color, dashLine, cornerRadius](QPainter &painter, const QRectF &bounds) {
        // save and restore keep this pen, brush and antialiasing from leaking into other painting.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const auto [horizontal, vertical] = crosshairLines(bounds.width(), bounds.height());
        painter.setPen(QPen(color, 1.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(horizontal);
        painter.drawLine(vertical);
        QPen border(color, 1.0);
        if (dashLine)
            border.setDashPattern({4, 2});
        painter.setPen(border);
        painter.setBrush(Qt::NoBrush);
        // Inset half a point so the 1-point border falls on whole pixels inside the view.
        const QRectF rect = borderRect(bounds.width(), bounds.height());
        if (cornerRadius > 0)
            painter.drawRoundedRect(rect, cornerRadius, cornerRadius);
        else
            painter.drawRect(rect);
        painter.restore();
    });
}

void ZTDraggingView::dragEnterEvent(QDragEnterEvent *event)
{
    // Reset before asking, so that without an entered callback the drag is refused.
    m_lastOperation = Qt::IgnoreAction;
    if (m_delegate.entered)
        m_lastOperation = m_delegate.entered(this, event);
    if (m_lastOperation == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(m_lastOperation);
    event->accept();
}

void ZTDraggingView::dragMoveEvent(QDragMoveEvent *event)
{
    // Without an updated callback, the answer given on entering holds for the whole drag.
    const Qt::DropAction operation = m_delegate.updated ? m_delegate.updated(this, event) : m_lastOperation;
    if (operation == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(operation);
    event->accept();
}

void ZTDraggingView::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_lastOperation = Qt::IgnoreAction;
    if (m_delegate.exited)
        m_delegate.exited(this);
    event->accept();
}

void ZTDraggingView::dropEvent(QDropEvent *event)
{
    m_lastOperation = Qt::IgnoreAction;
    if (!m_delegate.drop) {
        event->ignore();
        return;
    }
    // An accepted drop is always reported as a copy, whatever operation was answered while
    // dragging.
    if (m_delegate.drop(this, event, fileURLs(event->mimeData()))) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ZTDraggingView::enterEvent(QEnterEvent *event)
{
    // Only an entry at a point inside the view reaches the delegate, and only while mouse events
    // are enabled.
    if (m_enabledMouseEvent && m_delegate.mouseEntered && rect().contains(event->position().toPoint())
        && m_delegate.mouseEntered(this, event))
        return;
    ZTDrawView::enterEvent(event);
}

void ZTDraggingView::leaveEvent(QEvent *event)
{
    if (m_enabledMouseEvent && m_delegate.mouseExited && m_delegate.mouseExited(this, event))
        return;
    ZTDrawView::leaveEvent(event);
}

void ZTDraggingView::mousePressEvent(QMouseEvent *event)
{
    // Press and release reach the delegate whatever enabledMouseEvent says.
    if (m_delegate.mouseDown && m_delegate.mouseDown(this, event)) {
        event->accept();
        return;
    }
    ZTDrawView::mousePressEvent(event);
}

void ZTDraggingView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_delegate.mouseUp && m_delegate.mouseUp(this, event)) {
        event->accept();
        return;
    }
    ZTDrawView::mouseReleaseEvent(event);
}
