/*
 * Scrolls a child document inside a clip widget by moving the document to the negated bounds
 * origin. Four changes can break the constraint: a new document, a scroll, the clip view's own
 * resize and the document's resize. Each one runs its proposal through constrainBoundsRect and
 * then applyOrigin, which stores the origin and moves the document. The document's resizes arrive
 * through an event filter installed on it.
 */
#include "Button/KKClipView.h"

#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

KKClipView::KKClipView(QWidget *parent)
    : QWidget(parent)
{
}

void KKClipView::setDocumentView(QWidget *document)
{
    if (m_document == document)
        return;
    if (m_document) {
        m_document->removeEventFilter(this);
        // The old document is detached but not deleted; it stays with the caller.
        m_document->setParent(nullptr);
    }
    m_document = document;
    if (document) {
        document->setParent(this);
        document->installEventFilter(this);
        document->show();
    }
    applyOrigin(constrainBoundsRect(bounds()).topLeft());
}

QRectF KKClipView::constrainBoundsRect(const QRectF &proposed, const QRectF &documentFrame)
{
    // The standard rule: the bounds stay within the document.
    QRectF result = proposed;
    // Clamping keeps the origin between 0 and max on each axis; max is 0 when the document is not
    // larger.
    const double maxX = std::max(0.0, documentFrame.width() - proposed.width());
    const double maxY = std::max(0.0, documentFrame.height() - proposed.height());
    result.moveLeft(std::clamp(proposed.x(), 0.0, maxX));
    result.moveTop(std::clamp(proposed.y(), 0.0, maxY));
    // A document that is not larger sits in the middle.
    if (proposed.width() >= documentFrame.width())
        result.moveLeft(std::floor((proposed.width() - documentFrame.width()) * -0.5));
    if (proposed.height() >= documentFrame.height())
        result.moveTop(std::floor((proposed.height() - documentFrame.height()) * -0.5));
    return result;
}

QRectF KKClipView::constrainBoundsRect(const QRectF &proposed) const
{
    const QRectF document = m_document ? QRectF(QPointF(0, 0), QSizeF(m_document->size())) : QRectF();
    return constrainBoundsRect(proposed, document);
}

void KKClipView::scrollToPoint(const QPointF &point)
{
    // The proposal keeps the current size; only its origin is chosen.
    applyOrigin(constrainBoundsRect(QRectF(point, QSizeF(size()))).topLeft());
}

void KKClipView::applyOrigin(const QPointF &origin)
{
    m_origin = origin;
    // The document's position is rounded to whole pixels, while m_origin keeps the exact value.
    if (m_document)
        m_document->move((-origin).toPoint());
}

void KKClipView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyOrigin(constrainBoundsRect(bounds()).topLeft());
}

bool KKClipView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_document && event->type() == QEvent::Resize)
        viewFrameChanged();
    return QWidget::eventFilter(watched, event);
}

void KKClipView::viewFrameChanged()
{
    // Posted before the origin is corrected for the new size.
    if (m_postsFrameChanged)
        ZTObject::postNotificationName(NSViewFrameDidChangeNotification, QVariant::fromValue<QObject *>(this));
    // Keep the rule holding for the new size.
    applyOrigin(constrainBoundsRect(bounds()).topLeft());
}
