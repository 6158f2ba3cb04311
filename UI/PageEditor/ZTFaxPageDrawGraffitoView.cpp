/*
 * Captures strokes in page pixels and hands them to a delegate. beginStroke starts a new stroke
 * element with the current type and width, continueStroke and endStroke add points, and endStroke
 * lets the stroke go. Eraser strokes are reported while they grow and are never painted here;
 * other strokes are painted live and reported once they are finished.
 */
#include "PageEditor/ZTFaxPageDrawGraffitoView.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <algorithm>

ZTFaxPageDrawGraffitoView::ZTFaxPageDrawGraffitoView(const QSizeF &size, QGraphicsItem *parent)
    : QGraphicsObject(parent), m_size(size)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::CrossCursor);
}

void ZTFaxPageDrawGraffitoView::beginStroke(QPointF point)
{
    // A press without the release of the one before: that stroke is done.
    if (m_content && m_content->graffitiType() != ZTFaxContent::Eraser) {
        const ZTFaxContentPtr pending = m_content;
        m_content.reset();
        if (m_delegate)
            m_delegate->faxPageDrawGraffitoViewCreatedGraffito(this, pending);
    }
    // Line width is kept at least 1, so a width of 0.5 draws at 1.
    m_content = std::make_shared<ZTFaxContent>();
    m_content->setContentType(ZTFaxContent::Graffiti);
    m_content->setGraffitiType(m_graffitiType);
    m_content->setLineWidth(std::max(m_lineWidth, 1.0));
    m_content->points().append(point);
    update();
    // An eraser is reported from its first point on.
    if (m_graffitiType == ZTFaxContent::Eraser && m_delegate)
        m_delegate->faxPageDrawGraffitoViewNewRubber(this, m_content);
}

void ZTFaxPageDrawGraffitoView::continueStroke(QPointF point)
{
    if (!m_content)
        return;
    updatePoint(point);
    if (m_content->graffitiType() == ZTFaxContent::Eraser && m_delegate)
        m_delegate->faxPageDrawGraffitoViewUpdatedRubber(this, m_content);
}

void ZTFaxPageDrawGraffitoView::endStroke(QPointF point)
{
    if (!m_content)
        return;
    updatePoint(point);
    const ZTFaxContentPtr stroke = m_content;
    // The stroke is detached before the delegate hears of it, so content() is already null inside
    // the callback.
    m_content.reset();
    if (stroke->graffitiType() != ZTFaxContent::Eraser && m_delegate)
        m_delegate->faxPageDrawGraffitoViewCreatedGraffito(this, stroke);
    else if (m_delegate)
        m_delegate->faxPageDrawGraffitoViewUpdatedRubber(this, stroke);
    update();
}

void ZTFaxPageDrawGraffitoView::updatePoint(QPointF point)
{
    auto &points = m_content->points();
    const quint64 type = m_content->graffitiType();
    const bool twoPoints = type == ZTFaxContent::Line || type == ZTFaxContent::Rectangle || type == ZTFaxContent::Oval;
    // For a line, rectangle or oval the last point is replaced: points [a, b] and a new c become
    // [a, c]. Other types keep every point.
    if (twoPoints && points.size() >= 2)
        points.removeLast();
    points.append(point);
    if (type != ZTFaxContent::Eraser)
        update();
}

void ZTFaxPageDrawGraffitoView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The eraser shows through the page's own strokes as it goes.
    if (!m_content || m_content->graffitiType() == ZTFaxContent::Eraser)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    m_content->drawGraffitiWithScaleFactor(*painter, 1.0);
}

void ZTFaxPageDrawGraffitoView::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Accepting the press makes this item the mouse grabber, so it receives the moves and the
    // release.
    event->accept();
    beginStroke(event->pos());
}

void ZTFaxPageDrawGraffitoView::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    continueStroke(event->pos());
}

void ZTFaxPageDrawGraffitoView::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    endStroke(event->pos());
}
