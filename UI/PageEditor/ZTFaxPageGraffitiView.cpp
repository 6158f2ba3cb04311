/*
 * Keeps a copy of the page's stroke list and paints each non-null stroke at scale 1.0, since the
 * item already sits in page coordinates.
 */
#include "PageEditor/ZTFaxPageGraffitiView.h"

#include <QPainter>

ZTFaxPageGraffitiView::ZTFaxPageGraffitiView(const QSizeF &size, QGraphicsItem *parent)
    : QGraphicsObject(parent), m_size(size)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void ZTFaxPageGraffitiView::setContents(const ZTFaxContentList &contents)
{
    m_contents = contents;
    // The new list may cover any part of the page, so the whole item is repainted.
    update();
}

void ZTFaxPageGraffitiView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    for (const auto &stroke : std::as_const(m_contents)) {
        if (stroke)
            stroke->drawGraffitiWithScaleFactor(*painter, 1.0);
    }
}
