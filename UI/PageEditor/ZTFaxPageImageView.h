#pragma once

#include "PageEditor/ZTFaxPageContentViewProtocol.h"

#include <QGraphicsObject>
#include <QImage>

// The view of one picture (its black-and-white look in the page's
// binarisation) or one seal (its black mask). The picture fills the view.
class ZTFaxPageImageView : public QGraphicsObject, public ZTFaxPageContentViewProtocol
{
    Q_OBJECT
public:
    explicit ZTFaxPageImageView(QGraphicsItem *parent = nullptr);

    // A view for the element, at the element's frame, in the container and
    // appended to the list.
    static ZTFaxPageImageView *viewWithContent(const ZTFaxContentPtr &content, ZTFaxPageContentViewDelegate *delegate,
                                               QGraphicsItem *superView, ZTFaxPageContentViewList &list);

    // Pixel height / pixel width of the shown image; 0 when either is 0.
    double aspectRatio() const { return m_aspectRatio; }
    QImage image() const { return m_image; }

    // --- ZTFaxPageContentViewProtocol
    QGraphicsObject *graphicsObject() override { return this; }
    void setFirstStatus() override { setIsFocused(true); }
    void adjustRotation() override;
    void setDraggedOffset(double dx, double dy) override;
    bool isFocused() const override { return m_isFocused; }
    void setIsFocused(bool focused) override;
    bool disabledFocused() const override { return m_disabledFocused; }
    void setDisabledFocused(bool disabled) override { m_disabledFocused = disabled; }
    ZTFaxContentPtr content() const override { return m_content.lock(); }
    void setContent(const ZTFaxContentPtr &content) override;
    ZTFaxPageContentViewDelegate *protocolDelegate() const override { return m_delegate; }
    void setProtocolDelegate(ZTFaxPageContentViewDelegate *delegate) override { m_delegate = delegate; }
    QRectF frame() const override { return QRectF(pos(), m_size); }
    void setFrame(const QRectF &frame) override;

    // --- QGraphicsItem
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_size); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    std::weak_ptr<ZTFaxContent> m_content;
    ZTFaxPageContentViewDelegate *m_delegate = nullptr;
    QImage m_image;
    QSizeF m_size;
    double m_aspectRatio = 0;
    bool m_isFocused = false;
    bool m_disabledFocused = false;
};
