#pragma once

#include "PageEditor/ZTFaxPageContentViewProtocol.h"

#include <QGraphicsTextItem>

// The view of one text element: the element's rich text, always as large as
// its text. The first click focuses it, a second click without a drag in
// between starts editing; losing focus writes the text back into the element,
// and a text left empty asks to be removed.
class ZTFaxPageTextView : public QGraphicsTextItem, public ZTFaxPageContentViewProtocol
{
    Q_OBJECT
public:
    explicit ZTFaxPageTextView(QGraphicsItem *parent = nullptr);

    static ZTFaxPageTextView *viewWithContent(const ZTFaxContentPtr &content, ZTFaxPageContentViewDelegate *delegate,
                                              QGraphicsItem *superView, ZTFaxPageContentViewList &list);

    bool isWillEdit() const { return m_isWillEdit; }
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    // The size the text needs, each side rounded up; empty without text.
    QSizeF intrinsicContentSize() const;
    // Refits the frame to the text.
    void didChangeText();
    // The point of the text's first character, and a size over all of it.
    double fontSize() const;
    void setFontSize(double size);

    // What a click or drag that the overlay took over means for the text.
    void overlayMouseDragged();
    void overlayMouseUp();

    // --- ZTFaxPageContentViewProtocol
    QGraphicsObject *graphicsObject() override { return this; }
    void setFirstStatus() override;
    void adjustRotation() override;
    void setDraggedOffset(double dx, double dy) override;
    bool isFocused() const override { return m_isFocused; }
    void setIsFocused(bool focused) override;
    bool disabledFocused() const override { return m_disabledFocused; }
    void setDisabledFocused(bool disabled) override { m_disabledFocused = disabled; }
    ZTFaxContentPtr content() const override { return m_content.lock(); }
    void setContent(const ZTFaxContentPtr &content) override { m_content = content; }
    ZTFaxPageContentViewDelegate *protocolDelegate() const override { return m_delegate; }
    void setProtocolDelegate(ZTFaxPageContentViewDelegate *delegate) override { m_delegate = delegate; }
    QRectF frame() const override { return QRectF(pos(), m_size); }
    void setFrame(const QRectF &frame) override;

    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_size); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void startEditing();
    void endEditing();

    std::weak_ptr<ZTFaxContent> m_content;
    ZTFaxPageContentViewDelegate *m_delegate = nullptr;
    QSizeF m_size;
    bool m_isFocused = false;
    bool m_disabledFocused = false;
    bool m_isWillEdit = false;
    bool m_editable = false;
    bool m_fitting = false;
};
