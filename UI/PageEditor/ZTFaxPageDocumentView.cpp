/*
 * Two graphics items for the page editors. The document hands left-button presses to its mouseDown
 * callback and accepts them only when the callback answers true. The container fills its box with
 * its background colour.
 */
#include "PageEditor/ZTFaxPageDocumentView.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

ZTFaxPageDocumentView::ZTFaxPageDocumentView(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsObject(parent), m_rect(rect)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

void ZTFaxPageDocumentView::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const bool consumed = mouseDown && mouseDown(event);
    if (consumed)
        event->accept();
    else
        event->ignore();
}

ZTFaxPageContainerView::ZTFaxPageContainerView(const QSizeF &size, const QColor &background, QGraphicsItem *parent)
    : QGraphicsObject(parent), m_size(size), m_background(background)
{
    setAcceptedMouseButtons(Qt::NoButton);
    // A missing or fully clear colour marks the item as having no contents, so the clear markup
    // layer is never painted.
    if (!background.isValid() || background.alpha() == 0)
        setFlag(ItemHasNoContents);
}

void ZTFaxPageContainerView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->fillRect(boundingRect(), m_background);
}
