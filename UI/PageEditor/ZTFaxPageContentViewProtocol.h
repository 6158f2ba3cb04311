#pragma once

#include "Imaging/Page/ZTFaxContent.h"

#include <QList>
#include <QRectF>

class QGraphicsItem;
class QGraphicsObject;
class ZTFaxPageContentViewDelegate;

// An element view of a page editor: one picture, seal or text of the page,
// shown at page-pixel scale in a container of the editor's document, keeping
// the element's frame and rotation in step with what the user does.
class ZTFaxPageContentViewProtocol
{
public:
    virtual ~ZTFaxPageContentViewProtocol() = default;

    // The item that shows the element (for geometry and lifetime).
    virtual QGraphicsObject *graphicsObject() = 0;

    // A new element put on the page: focused (a text also starts editing).
    virtual void setFirstStatus() = 0;
    // Shows the element's snapped rotation.
    virtual void adjustRotation() = 0;
    // Moves a focused element by (dx, dy) page pixels (y down).
    virtual void setDraggedOffset(double dx, double dy) = 0;
    virtual bool isFocused() const = 0;
    virtual void setIsFocused(bool focused) = 0;
    virtual bool disabledFocused() const = 0;
    virtual void setDisabledFocused(bool disabled) = 0;
    virtual ZTFaxContentPtr content() const = 0;
    virtual void setContent(const ZTFaxContentPtr &content) = 0;
    virtual ZTFaxPageContentViewDelegate *protocolDelegate() const = 0;
    virtual void setProtocolDelegate(ZTFaxPageContentViewDelegate *delegate) = 0;

    // The frame in the container (page pixels), unrotated.
    virtual QRectF frame() const = 0;
    // Sets the frame, re-applies the rotation, writes the frame into the
    // element and, when focused, reports the change.
    virtual void setFrame(const QRectF &frame) = 0;
};

using ZTFaxPageContentViewList = QList<ZTFaxPageContentViewProtocol *>;
