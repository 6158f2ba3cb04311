#pragma once

#include "Imaging/Page/ZTFaxContent.h"

#include <QGraphicsObject>

class ZTFaxPageDrawGraffitoView;

// What the drawing view reports to its editor.
class ZTFaxPageDrawGraffitoViewDelegate
{
public:
    virtual ~ZTFaxPageDrawGraffitoViewDelegate() = default;
    // An eraser stroke started, or grew by a point.
    virtual void faxPageDrawGraffitoViewNewRubber(ZTFaxPageDrawGraffitoView *view, const ZTFaxContentPtr &stroke) = 0;
    virtual void faxPageDrawGraffitoViewUpdatedRubber(ZTFaxPageDrawGraffitoView *view,
                                                      const ZTFaxContentPtr &stroke) = 0;
    // Any other stroke, finished.
    virtual void faxPageDrawGraffitoViewCreatedGraffito(ZTFaxPageDrawGraffitoView *view,
                                                        const ZTFaxContentPtr &stroke) = 0;
};

// Turns mouse strokes over the page into stroke elements: a brush or eraser
// keeps every point, a line, rectangle or circle its first and current point.
class ZTFaxPageDrawGraffitoView : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit ZTFaxPageDrawGraffitoView(const QSizeF &size, QGraphicsItem *parent = nullptr);

    quint64 graffitiType() const { return m_graffitiType; }
    void setGraffitiType(quint64 type) { m_graffitiType = type; }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width) { m_lineWidth = width; }
    ZTFaxPageDrawGraffitoViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZTFaxPageDrawGraffitoViewDelegate *delegate) { m_delegate = delegate; }
    // The stroke being drawn, or null.
    ZTFaxContentPtr content() const { return m_content; }

    // The stroke capture, in page pixels (also what the mouse drives).
    void beginStroke(QPointF point);
    void continueStroke(QPointF point);
    void endStroke(QPointF point);

    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_size); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void updatePoint(QPointF point);

    QSizeF m_size;
    quint64 m_graffitiType = ZTFaxContent::Freehand;
    double m_lineWidth = 1;
    ZTFaxPageDrawGraffitoViewDelegate *m_delegate = nullptr;
    ZTFaxContentPtr m_content;
};
