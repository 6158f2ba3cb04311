#pragma once

#include <QGraphicsObject>
#include <functional>

class QGraphicsSceneMouseEvent;

// The page editors' document: the page with its margin. Draws nothing; it
// reports the presses that no element took, and answers whether it consumed
// them (an unconsumed press lets the scroll view pan).
class ZTFaxPageDocumentView : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit ZTFaxPageDocumentView(const QRectF &rect, QGraphicsItem *parent = nullptr);

    std::function<bool(QGraphicsSceneMouseEvent *)> mouseDown;

    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QRectF m_rect;
};

// A plain container of element views: the page (white) or the markup layer
// (clear), at page-pixel scale.
class ZTFaxPageContainerView : public QGraphicsObject
{
    Q_OBJECT
public:
    ZTFaxPageContainerView(const QSizeF &size, const QColor &background, QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_size); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QSizeF m_size;
    QColor m_background;
};
