/*
 * Shows one picture or seal element. The factory creates the view, loads the element's image
 * through setContent, sizes the view from the element's frame and records the image's aspect
 * ratio. After that, setFrame keeps the item's position, its size, its rotation and the element's
 * own frame in step, and tells the delegate while the view is focused. The element is held through
 * a weak pointer, so every use locks it again and copes with it being gone.
 */
#include "PageEditor/ZTFaxPageImageView.h"

#include "Imaging/ZTImage.h"
#include "PageEditor/ZTFaxPageContentViewDelegate.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

ZTFaxPageImageView::ZTFaxPageImageView(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

ZTFaxPageImageView *ZTFaxPageImageView::viewWithContent(const ZTFaxContentPtr &content,
                                                        ZTFaxPageContentViewDelegate *delegate,
                                                        QGraphicsItem *superView, ZTFaxPageContentViewList &list)
{
    auto *view = new ZTFaxPageImageView(superView);
    view->setContent(content);
    view->setProtocolDelegate(delegate);
    if (content)
        view->setFrame(content->frame());
    const QSize pixels = view->m_image.size();
    if (pixels.width() > 0 && pixels.height() > 0)
        view->m_aspectRatio = double(pixels.height()) / double(pixels.width());
    list.append(view);
    return view;
}

void ZTFaxPageImageView::setContent(const ZTFaxContentPtr &content)
{
    m_content = content;
    m_image = QImage();
    if (content) {
        // Pictures show their binary image and every other type shows its mask. Without an element
        // the image stays null and paint draws nothing.
        const ZTImage image = content->contentType() == ZTFaxContent::Picture ? content->binaryImage()
                                                                               : content->maskImage();
        m_image = image.image();
    }
    update();
}

void ZTFaxPageImageView::adjustRotation()
{
    // The turn is about the centre of the current size. It is set again here because setFrame may
    // just have changed that size.
    setTransformOriginPoint(boundingRect().center());
    const auto element = content();
    // The element keeps its angle in radians; the item takes degrees.
    setRotation(element ? ZTImage::radiansToDegrees(element->adjustRotation()) : 0);
}

void ZTFaxPageImageView::setDraggedOffset(double dx, double dy)
{
    // Only a focused view follows a drag.
    if (!m_isFocused)
        return;
    setFrame(frame().translated(dx, dy));
}

void ZTFaxPageImageView::setIsFocused(bool focused)
{
    if (m_isFocused == focused)
        return;
    m_isFocused = focused;
    if (focused) {
        setTransformOriginPoint(boundingRect().center());
        if (m_delegate)
            m_delegate->faxPageContentViewEnterFoucus(this);
    }
}

void ZTFaxPageImageView::setFrame(const QRectF &frame)
{
    // boundingRect derives from m_size, so the scene must be told before the size changes.
    if (frame.size() != m_size) {
        prepareGeometryChange();
        m_size = frame.size();
    }
    setPos(frame.topLeft());
    adjustRotation();
    if (const auto element = content())
        element->setFrame(frame);
    if (m_isFocused && m_delegate)
        m_delegate->faxPageContentViewFrameChanged(this);
}

void ZTFaxPageImageView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_image.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), m_image);
}

void ZTFaxPageImageView::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Pictures are focused through the size tool's layer list; a click on
    // one goes through to the page below.
    if (m_disabledFocused) {
        event->ignore();
        return;
    }
    event->accept();
    // The first click focuses the view and notifies the delegate; further clicks on a focused view
    // change nothing here.
    if (!m_isFocused)
        setIsFocused(true);
}
