/*
 * Declares the finished-stroke layer: a page-sized item whose bounds are fixed at construction and
 * whose stroke list is replaced as a whole by setContents.
 */
#pragma once

#include "Imaging/Page/ZTFaxPage.h"

#include <QGraphicsObject>

// Paints the page's finished strokes, in order, at page scale.
class ZTFaxPageGraffitiView : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit ZTFaxPageGraffitiView(const QSizeF &size, QGraphicsItem *parent = nullptr);

    const ZTFaxContentList &contents() const { return m_contents; }
    void setContents(const ZTFaxContentList &contents);

    // Starts at (0, 0), so setPos alone places the layer on the page.
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_size); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QSizeF m_size;
    ZTFaxContentList m_contents;
};
