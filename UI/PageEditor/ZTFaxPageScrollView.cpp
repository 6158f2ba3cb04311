/*
 * Implements the graphics view that shows a page document and handles magnification. The
 * magnification is kept in m_magnification, clamped to its limits, and applied as a uniform scale
 * transform. Button zooms animate it through one reused QVariantAnimation whose values drive
 * setMagnification; Ctrl with the wheel applies it at once under the pointer. Two optional
 * callbacks keep the editor informed: didScroll after every magnification change, scroll or
 * resize, and didEndLiveMagnify when a zoom has settled.
 */
#include "PageEditor/ZTFaxPageScrollView.h"

#include "Animation/KKAnimations.h"
#include "List/KKPageViewLook.h"
#include "PageEditor/ZTFaxPageEditorGeometry.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

ZTFaxPageScrollView::ZTFaxPageScrollView(QWidget *parent)
    : QGraphicsView(parent)
{
    setScene(new QGraphicsScene(this));
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
    setBackgroundBrush(Qt::NoBrush);
    // The page's ground shows through. Through the palette, not a style
    // sheet: a sheet reaches the scroll bars too and gives them a bar whose
    // handle vanishes on its track.
    KKPageViewLook::apply(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTransformationAnchor(AnchorViewCenter);
    setResizeAnchor(AnchorViewCenter);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setViewportUpdateMode(SmartViewportUpdate);
}

ZTFaxPageScrollView::~ZTFaxPageScrollView()
{
    // Stops a running zoom so that no further value reaches setMagnification as the view is torn
    // down.
    if (m_animation)
        m_animation->stop();
}

void ZTFaxPageScrollView::setDocumentItem(QGraphicsItem *item)
{
    if (m_document) {
        // The view owns its document item: the old one leaves the scene and is deleted before it
        // is replaced.
        scene()->removeItem(m_document);
        delete m_document;
    }
    m_document = item;
    if (item) {
        scene()->addItem(item);
        // The scene rect is pinned to the document, so the scroll range covers exactly the
        // document.
        scene()->setSceneRect(item->sceneBoundingRect());
    } else {
        scene()->setSceneRect(QRectF());
    }
}

void ZTFaxPageScrollView::setMagnification(double magnification)
{
    // For example, with limits of 0.5 and 4, a request for 5 gives 4.
    m_magnification = std::clamp(magnification, m_minMagnification, m_maxMagnification);
    setTransform(QTransform::fromScale(m_magnification, m_magnification));
    if (didScroll)
        didScroll();
}

bool ZTFaxPageScrollView::isZooming() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void ZTFaxPageScrollView::zoomIn()
{
    // During an animation, steps from its target, so repeated clicks add up instead of starting
    // from a value partway through.
    const double current = isZooming() ? m_animation->endValue().toDouble() : m_magnification;
    const double target =
        ZTFaxPageEditorGeometry::steppedMagnification(current, m_minMagnification, m_minMagnification,
                                                      m_maxMagnification, true);
    // At a limit the step gives back the same value and nothing animates.
    if (target != current)
        animateMagnification(target);
}

void ZTFaxPageScrollView::zoomOut()
{
    const double current = isZooming() ? m_animation->endValue().toDouble() : m_magnification;
    const double target =
        ZTFaxPageEditorGeometry::steppedMagnification(current, m_minMagnification, m_minMagnification,
                                                      m_maxMagnification, false);
    if (target != current)
        animateMagnification(target);
}

void ZTFaxPageScrollView::animateMagnification(double target)
{
    if (m_animation)
        m_animation->stop();
    const int duration = KKAnimations::duration(300);
    // A non-positive duration applies the target at once and still reports the end of the zoom.
    if (duration <= 0) {
        setMagnification(target);
        endMagnify();
        return;
    }
    // Created once, so the two connections are never made twice.
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setEasingCurve(QEasingCurve::InOutQuad);
        connect(m_animation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &value) { setMagnification(value.toDouble()); });
        connect(m_animation, &QVariantAnimation::finished, this, &ZTFaxPageScrollView::endMagnify);
    }
    m_animation->setDuration(duration);
    // Starts from the current value, so a zoom interrupted partway continues smoothly from there.
    m_animation->setStartValue(m_magnification);
    m_animation->setEndValue(target);
    m_animation->start();
}

void ZTFaxPageScrollView::endMagnify()
{
    if (didEndLiveMagnify)
        didEndLiveMagnify();
}

void ZTFaxPageScrollView::wheelEvent(QWheelEvent *event)
{
    // Ctrl with the wheel (or a pinch turned into one) magnifies.
    if (event->modifiers() & Qt::ControlModifier) {
        // Each notch of 120 units multiplies by 1.1: one notch up gives 1.1×, two give 1.21×, and
        // one down divides by 1.1.
        const double steps = event->angleDelta().y() / 120.0;
        if (steps != 0) {
            const ViewportAnchor anchor = transformationAnchor();
            // Anchors under the mouse only for this change, so the point under the cursor stays
            // put, then restores the view-centre anchor.
            setTransformationAnchor(AnchorUnderMouse);
            setMagnification(m_magnification * std::pow(1.1, steps));
            setTransformationAnchor(anchor);
            // A wheel zoom is finished as soon as it is applied.
            endMagnify();
        }
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void ZTFaxPageScrollView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    // The viewport's contents moved, so the editor's overlay must be placed again.
    if (didScroll)
        didScroll();
}

void ZTFaxPageScrollView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    // Resizing can shift the centred page within the viewport.
    if (didScroll)
        didScroll();
}
