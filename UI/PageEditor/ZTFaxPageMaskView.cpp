/*
 * Implements the overlay that edits the focused element. The overlay finds the element's rect by
 * mapping its frame to the scene and then through the page view's viewport transform. A foreground
 * child draws a dashed border turned like the element, with three handle buttons on its corners. A
 * press on a handle records its tag through the button's callback, then goes on to the overlay,
 * whose mouse handlers drive gestureBegan, gestureMoved and gestureEnded. The tag set at the press
 * decides whether moves translate, rotate or zoom the element, and it falls back to MoveTag after
 * each gesture.
 */
#include "PageEditor/ZTFaxPageMaskView.h"

#include "Imaging/ZTImage.h"
#include "PageEditor/ZTFaxPageContentViewProtocol.h"
#include "PageEditor/ZTFaxPageEditorGeometry.h"
#include "PageEditor/ZTFaxPageTextView.h"

#include <QGraphicsObject>
#include <QGraphicsView>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace Geometry = ZTFaxPageEditorGeometry;

namespace {

// Composed so that points are shifted by -centre, rotated, then shifted back. For example, (20,
// 10) turned by π/2 about (10, 10) lands on (10, 20) in y-down coordinates.
QTransform rotationAbout(QPointF centre, double radians)
{
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotateRadians(radians);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

} // namespace

// --- ZTFaxPageMaskButton

ZTFaxPageMaskButton::ZTFaxPageMaskButton(int tag, const QString &imageName, QWidget *parent)
    : QAbstractButton(parent), m_tag(tag)
{
    setIcon(QIcon(QStringLiteral(":/images/%1.svg").arg(imageName)));
    setFixedSize(ZTFaxPageMaskForegroundView::kHandleSize, ZTFaxPageMaskForegroundView::kHandleSize);
    // Tag 0, the remove handle, shows a pointing hand; the rotate and zoom handles show the move
    // cursor.
    setCursor(tag == 0 ? Qt::PointingHandCursor : Qt::SizeAllCursor);
    setFocusPolicy(Qt::NoFocus);
}

void ZTFaxPageMaskButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    icon().paint(&painter, rect());
}

void ZTFaxPageMaskButton::mousePressEvent(QMouseEvent *event)
{
    // The callback runs before the press goes on, so the overlay's mousePressEvent already sees
    // this handle's tag.
    if (pressed)
        pressed(this);
    // The overlay runs the gesture that starts here.
    event->ignore();
}

// --- ZTFaxPageMaskForegroundView

ZTFaxPageMaskForegroundView::ZTFaxPageMaskForegroundView(QWidget *parent)
    : QWidget(parent), m_focusedBorderColor(QColor::fromRgb(0x6DB4FF))
{
    setAttribute(Qt::WA_NoSystemBackground);
    // The list index becomes the tag, so this order must match RemoveTag 0, RotateTag 1 and
    // ZoomTag 2.
    const QStringList images{QStringLiteral("RemoveRose"), QStringLiteral("RotateRose"), QStringLiteral("ZoomRose")};
    for (int tag = 0; tag < images.size(); ++tag)
        m_buttons.append(new ZTFaxPageMaskButton(tag, images.at(tag), this));
}

void ZTFaxPageMaskForegroundView::setFocusedBorderColor(const QColor &color)
{
    m_focusedBorderColor = color;
    update();
}

void ZTFaxPageMaskForegroundView::setFrameRect(const QRectF &rect)
{
    m_frameRect = rect;
    layoutButtons();
    update();
}

void ZTFaxPageMaskForegroundView::setRotation(double radians)
{
    m_rotation = radians;
    layoutButtons();
    update();
}

QPolygonF ZTFaxPageMaskForegroundView::borderPolygon() const
{
    const double inset = kHandleSize / 2.0;
    // m_frameRect is the element rect grown by half a handle, so this gives the element rect back.
    // For example, with an inset of 10, a frame of (0, 0, 120, 80) becomes (10, 10, 100, 60).
    const QRectF border = m_frameRect.adjusted(inset, inset, -inset, -inset);
    return rotationAbout(m_frameRect.center(), m_rotation).map(QPolygonF(border));
}

QPointF ZTFaxPageMaskForegroundView::handleCenter(int tag) const
{
    const double inset = kHandleSize / 2.0;
    const QRectF border = m_frameRect.adjusted(inset, inset, -inset, -inset);
    QPointF corner = border.topLeft();
    // Any tag other than 1 or 2 uses the top-left corner.
    if (tag == 1)
        corner = border.topRight();
    else if (tag == 2)
        corner = border.bottomRight();
    return rotationAbout(m_frameRect.center(), m_rotation).map(corner);
}

void ZTFaxPageMaskForegroundView::layoutButtons()
{
    for (auto *button : std::as_const(m_buttons)) {
        const QPointF centre = handleCenter(button->tag());
        // Rounds to whole pixels. For example, a centre of (110.4, 9.6) moves the button to (100,
        // 0).
        button->move(int(std::lround(centre.x() - kHandleSize / 2.0)), int(std::lround(centre.y() - kHandleSize / 2.0)));
    }
}

void ZTFaxPageMaskForegroundView::paintEvent(QPaintEvent *)
{
    // An empty frame means nothing is focused.
    if (m_frameRect.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_focusedBorderColor, 1);
    // The dash lengths are in pen widths: 5 drawn, then 3 skipped.
    pen.setDashPattern({5, 3});
    pen.setDashOffset(1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(borderPolygon());
}

// --- ZTFaxPageMaskView

ZTFaxPageMaskView::ZTFaxPageMaskView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(false);
    m_foregroundView = new ZTFaxPageMaskForegroundView(this);
    m_foregroundView->setGeometry(rect());
    m_foregroundView->hide();
    for (auto *button : m_foregroundView->buttons())
        button->pressed = [this](ZTFaxPageMaskButton *sender) { buttonClicked(sender); };
}

void ZTFaxPageMaskView::setDelegate(ZTFaxPageMaskViewDelegate *delegate)
{
    m_delegate = delegate;
    updateFocusFrame();
}

ZTFaxPageContentViewProtocol *ZTFaxPageMaskView::focusedView() const
{
    // m_focusedObject is a QPointer, so once the element's item is destroyed this returns null
    // even though m_focusedView still holds the raw pointer.
    return m_focusedObject ? m_focusedView : nullptr;
}

ZTFaxPageMaskButton *ZTFaxPageMaskView::buttonAt(int tag) const
{
    const auto &buttons = m_foregroundView->buttons();
    // Out-of-range tags give null.
    return tag >= 0 && tag < buttons.size() ? buttons.at(tag) : nullptr;
}

void ZTFaxPageMaskView::setFocusedView(ZTFaxPageContentViewProtocol *view)
{
    m_focusedView = view;
    m_focusedObject = view ? view->graphicsObject() : nullptr;
    if (view)
        view->adjustRotation();
    m_foregroundView->setVisible(view != nullptr);
    if (!view)
        m_foregroundView->setFrameRect(QRectF());
}

void ZTFaxPageMaskView::setHandlesHidden(bool hidden)
{
    m_handlesHidden = hidden;
    // Only the handles hide; the dashed border is still drawn.
    for (auto *button : m_foregroundView->buttons())
        button->setVisible(!hidden);
}

QRectF ZTFaxPageMaskView::focusedViewRect() const
{
    auto *view = focusedView();
    if (!view || !m_scrollView)
        return QRectF();
    QGraphicsObject *object = view->graphicsObject();
    const QRectF frame = view->frame();
    // The frame is in the parent's coordinates, so the parent maps it to the scene. An item
    // without a parent already has a scene frame.
    const QRectF sceneRect = object->parentItem() ? object->parentItem()->mapRectToScene(frame) : frame;
    // The overlay covers the page view's viewport from its origin.
    return m_scrollView->viewportTransform().mapRect(sceneRect);
}

QPointF ZTFaxPageMaskView::focusedViewCenter() const
{
    return focusedView() ? focusedViewRect().center() : QPointF(0, 0);
}

void ZTFaxPageMaskView::updateFocusFrame()
{
    auto *view = focusedView();
    if (!view)
        return;
    const double inset = ZTFaxPageMaskForegroundView::kHandleSize / 2.0;
    // Grown by half a handle so that the handles are centred on the element's corners.
    m_foregroundView->setFrameRect(focusedViewRect().adjusted(-inset, -inset, inset, inset));
    const auto content = view->content();
    m_foregroundView->setRotation(content ? content->adjustRotation() : 0);
    m_foregroundView->setVisible(true);
}

void ZTFaxPageMaskView::buttonClicked(ZTFaxPageMaskButton *button)
{
    // Remove acts at once on the press. The tag is still recorded, so the overlay takes that
    // press.
    if (button->tag() == RemoveTag && m_delegate) {
        if (auto *view = focusedView())
            m_delegate->faxPageMaskViewRemoveFocusedView(this, view);
    }
    m_clickedButtonTag = button->tag();
}

double ZTFaxPageMaskView::magnification() const
{
    // The horizontal scale of the page view's transform, read as its magnification.
    return m_scrollView ? m_scrollView->transform().m11() : 1.0;
}

bool ZTFaxPageMaskView::takesPressAt(QPointF point) const
{
    // A handle press, or a disabled transfer, makes the overlay take the press wherever it lands.
    if (m_disabledTransferMouseEvent || m_clickedButtonTag != MoveTag)
        return true;
    auto *view = focusedView();
    if (!view)
        return false;
    // A text being edited takes its own clicks (caret, selection).
    if (auto *text = dynamic_cast<ZTFaxPageTextView *>(view); text && text->isEditable())
        return false;
    // Tested against the turned outline, so a press counts when it falls inside the element as
    // drawn.
    return m_foregroundView->borderPolygon().containsPoint(point, Qt::OddEvenFill);
}

void ZTFaxPageMaskView::gestureBegan(QPointF point)
{
    m_inGesture = true;
    m_dragged = false;
    m_mouseDownedPoint = point;
    auto *view = focusedView();
    const auto content = view ? view->content() : nullptr;
    const double shown = content ? content->adjustRotation() : 0;
    // Stores the gap between the pointer's angle about the frame centre and the element's current
    // angle, so rotating does not make the element jump. For example, with the element at 0.3 rad
    // and the pointer at 1.0, the gap is 0.7; a later pointer angle of 1.2 sets 0.5.
    m_beginRotation = Geometry::angleBetweenPoints(m_foregroundView->frameRect().center(), point) - shown;
    if (view) {
        // Zooming scales from these starting values on each move, not from the previous step.
        m_beginFrame = view->frame();
        m_beginFocusedViewCenter = m_beginFrame.center();
        m_beginCenter = focusedViewCenter();
        m_beginCenterDistance = Geometry::distanceBetweenPoints(m_beginCenter, point);
        if (auto *text = dynamic_cast<ZTFaxPageTextView *>(view)) {
            m_beginFontSize = text->fontSize();
            m_lastFontSize = m_beginFontSize;
        }
    }
    updateFocusFrame();
}

void ZTFaxPageMaskView::gestureMoved(QPointF point)
{
    auto *view = focusedView();
    if (!view)
        return;
    m_dragged = true;
    const auto content = view->content();
    auto *text = dynamic_cast<ZTFaxPageTextView *>(view);
    switch (m_clickedButtonTag) {
    case MoveTag: {
        // Moves build up step by step: each one uses the travel since the last point and then
        // takes the new point as the base.
        const QPointF travel = point - m_mouseDownedPoint;
        m_mouseDownedPoint = point;
        const QPointF offset = Geometry::draggedOffset(travel, magnification());
        if (text)
            text->overlayMouseDragged();
        view->setDraggedOffset(offset.x(), offset.y());
        break;
    }
    case RotateTag:
        if (content) {
            content->setRotation(Geometry::angleBetweenPoints(m_foregroundView->frameRect().center(), point) -
                                 m_beginRotation);
            view->adjustRotation();
        }
        break;
    case ZoomTag: {
        // A press exactly on the centre would divide by zero, so zooming is skipped.
        if (m_beginCenterDistance <= 0)
            break;
        // For example, a starting distance of 50 and a current one of 75 give 1.5.
        const double ratio = Geometry::distanceBetweenPoints(m_beginCenter, point) / m_beginCenterDistance;
        if (text) {
            // No size back means the font stays as it is and the frame is not recentred.
            if (const auto size = Geometry::zoomedFontSize(m_beginFontSize, ratio, m_lastFontSize)) {
                text->setFontSize(*size);
                // Recentres the text on its starting centre, so that it grows about its middle.
                text->setFrame(Geometry::frameCenteredAt(text->frame(), m_beginFocusedViewCenter));
                m_lastFontSize = *size;
            }
        } else if (const auto frame = Geometry::zoomedFrame(m_beginFrame, ratio)) {
            view->setFrame(*frame);
        }
        break;
    }
    default:
        break;
    }
    // The border follows the element's angle after every kind of move.
    m_foregroundView->setRotation(content ? content->adjustRotation() : 0);
}

void ZTFaxPageMaskView::gestureEnded()
{
    m_inGesture = false;
    if (auto *text = dynamic_cast<ZTFaxPageTextView *>(focusedView());
        text && !m_dragged && m_clickedButtonTag == MoveTag) {
        text->overlayMouseUp();
    }
    // Back to moving, so the next press that misses the handles drags the element.
    m_clickedButtonTag = MoveTag;
    if (m_delegate)
        m_delegate->faxPageMaskViewMouseUp(this);
}

void ZTFaxPageMaskView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !takesPressAt(event->position())) {
        // A right press on a handle also ends up here. Resetting the tag stops a later left press
        // from being read as that handle.
        m_clickedButtonTag = MoveTag;
        event->ignore();
        return;
    }
    event->accept();
    gestureBegan(event->position());
}

void ZTFaxPageMaskView::mouseMoveEvent(QMouseEvent *event)
{
    // Moves and releases outside a gesture are ignored, so they go on to the widget below.
    if (!m_inGesture) {
        event->ignore();
        return;
    }
    gestureMoved(event->position());
}

void ZTFaxPageMaskView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_inGesture) {
        event->ignore();
        return;
    }
    gestureEnded();
}

void ZTFaxPageMaskView::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The page view scrolls its viewport's children along; the overlay stays.
    if (pos() != QPoint(0, 0) && parentWidget() && m_scrollView && parentWidget() == m_scrollView->viewport())
        move(0, 0);
}

void ZTFaxPageMaskView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The foreground always covers the whole overlay, and the frame is placed again for the new
    // size.
    m_foregroundView->setGeometry(rect());
    updateFocusFrame();
}
