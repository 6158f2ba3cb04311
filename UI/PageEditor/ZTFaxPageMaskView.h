#pragma once

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPointer>
#include <QPolygonF>
#include <QWidget>

class QGraphicsObject;
class QGraphicsView;
class ZTFaxPageMaskView;
class ZTFaxPageContentViewProtocol;

// What the overlay tells its editor (both optional).
class ZTFaxPageMaskViewDelegate
{
public:
    virtual ~ZTFaxPageMaskViewDelegate() = default;
    virtual void faxPageMaskViewRemoveFocusedView(ZTFaxPageMaskView *mask, ZTFaxPageContentViewProtocol *view)
    {
        Q_UNUSED(mask);
        Q_UNUSED(view);
    }
    virtual void faxPageMaskViewMouseUp(ZTFaxPageMaskView *mask) { Q_UNUSED(mask); }
};

// One handle of the overlay. It acts on the press, then lets the press go on
// to the overlay, which runs the gesture.
class ZTFaxPageMaskButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ZTFaxPageMaskButton(int tag, const QString &imageName, QWidget *parent = nullptr);
    int tag() const { return m_tag; }
    std::function<void(ZTFaxPageMaskButton *)> pressed;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override { event->ignore(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->ignore(); }

private:
    int m_tag;
};

// The dashed frame around the focused element, turned like the element, with
// the remove (top left), rotate (top right) and zoom (bottom right) handles
// on its corners. Its presses go on to the overlay.
class ZTFaxPageMaskForegroundView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHandleSize = 20;

    explicit ZTFaxPageMaskForegroundView(QWidget *parent = nullptr);

    QColor focusedBorderColor() const { return m_focusedBorderColor; }
    void setFocusedBorderColor(const QColor &color);
    const QList<ZTFaxPageMaskButton *> &buttons() const { return m_buttons; }

    // The element's rect grown by half a handle, in the overlay, unturned.
    QRectF frameRect() const { return m_frameRect; }
    void setFrameRect(const QRectF &rect);
    double rotation() const { return m_rotation; }
    void setRotation(double radians);
    // The element's outline (the dashed line) as drawn, turned.
    QPolygonF borderPolygon() const;
    // Where handle `tag` is centred.
    QPointF handleCenter(int tag) const;
    void layoutButtons();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_focusedBorderColor;
    QList<ZTFaxPageMaskButton *> m_buttons;
    QRectF m_frameRect;
    double m_rotation = 0;
};

// The overlay a page editor lays over its page view: around the focused
// element it shows the handle frame and turns drags into moving, turning and
// zooming that element; the remove handle asks the editor to delete it.
// Presses it does not take (outside the element, or on a text being edited)
// go through to the page view below unless `disabledTransferMouseEvent`.
class ZTFaxPageMaskView : public QWidget
{
    Q_OBJECT
public:
    enum Tag { RemoveTag = 0, RotateTag = 1, ZoomTag = 2, MoveTag = 3 };

    explicit ZTFaxPageMaskView(QWidget *parent = nullptr);

    ZTFaxPageMaskViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZTFaxPageMaskViewDelegate *delegate);
    // The page view whose magnification scales moves and whose scene holds
    // the element views.
    QGraphicsView *scrollView() const { return m_scrollView; }
    void setScrollView(QGraphicsView *view) { m_scrollView = view; }

    ZTFaxPageContentViewProtocol *focusedView() const;
    void setFocusedView(ZTFaxPageContentViewProtocol *view);
    // Places the frame on the focused element again (after focusing, every
    // scroll and magnification, and every frame change of the element).
    void updateFocusFrame();
    // The centre of the focused element in the overlay; (0, 0) without one.
    QPointF focusedViewCenter() const;
    // The element's rect in the overlay (unturned); empty without one.
    QRectF focusedViewRect() const;
    // The middle of the overlay (where new elements go).
    QPointF centerPoint() const { return QRectF(rect()).center(); }

    ZTFaxPageMaskForegroundView *foregroundView() const { return m_foregroundView; }
    ZTFaxPageMaskButton *removeButton() const { return buttonAt(RemoveTag); }
    ZTFaxPageMaskButton *rotateButton() const { return buttonAt(RotateTag); }
    ZTFaxPageMaskButton *zoomButton() const { return buttonAt(ZoomTag); }
    void setHandlesHidden(bool hidden);

    bool disabledTransferMouseEvent() const { return m_disabledTransferMouseEvent; }
    void setDisabledTransferMouseEvent(bool disabled) { m_disabledTransferMouseEvent = disabled; }
    bool resizing() const { return m_resizing; }
    void setResizing(bool resizing) { m_resizing = resizing; }
    int clickedButtonTag() const { return m_clickedButtonTag; }

    // The gesture in overlay coordinates (also what the mouse drives).
    void gestureBegan(QPointF point);
    void gestureMoved(QPointF point);
    void gestureEnded();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ZTFaxPageMaskButton *buttonAt(int tag) const;
    void buttonClicked(ZTFaxPageMaskButton *button);
    // Whether a press at the point is the overlay's (else it goes through).
    bool takesPressAt(QPointF point) const;
    double magnification() const;

    ZTFaxPageMaskViewDelegate *m_delegate = nullptr;
    QPointer<QGraphicsView> m_scrollView;
    QPointer<QGraphicsObject> m_focusedObject;
    ZTFaxPageContentViewProtocol *m_focusedView = nullptr;
    ZTFaxPageMaskForegroundView *m_foregroundView = nullptr;
    bool m_disabledTransferMouseEvent = false;
    bool m_resizing = false;
    bool m_handlesHidden = false;
    bool m_inGesture = false;
    bool m_dragged = false;
    int m_clickedButtonTag = MoveTag;
    QPointF m_mouseDownedPoint;
    double m_beginRotation = 0;
    QRectF m_beginFrame;
    QPointF m_beginCenter;
    QPointF m_beginFocusedViewCenter;
    double m_beginCenterDistance = 0;
    double m_beginFontSize = 0;
    double m_lastFontSize = 0;
};
