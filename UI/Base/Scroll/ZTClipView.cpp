/*
 * Keeps the document widget of a scroll area at its own size and moves it into place itself, so
 * that with centring on, a document narrower or shorter than the visible area sits in its middle.
 * Every change that can alter the origin ends in placeDocument: a resize of the area, a scroll, a
 * resize of the document, or a change of the centring flag. placeDocument asks boundsOrigin for
 * the origin and moves the widget to its negation.
 */
#include "Base/Scroll/ZTClipView.h"

#include <QEvent>
#include <QScrollBar>
#include <cmath>

// A visible width of 300 and a document 200 wide give floor(-50) = -50, so the document moves to x
// 50; with 301 and 200, floor(-50.5) = -51 leaves 51 pixels on the left and 50 on the right.
double ZTCenteringOffset(double a, double b)
{
    return std::floor((a - b) * -0.5);
}

ZTClipView::ZTClipView(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Not resizable, so the document keeps its own size; only then can a smaller document be
    // centred.
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    viewport()->setAutoFillBackground(false);
}

void ZTClipView::setIsAlignmentCenter(bool center)
{
    m_alignmentCenter = center;
    placeDocument();
}

QPointF ZTClipView::constrainBoundsOrigin(const QPointF &proposed, const QSizeF &visible, const QSizeF &document,
                                          bool center)
{
    QPointF origin = proposed;
    if (!center)
        return origin;
    // An axis where the document is longer keeps the proposed scroll origin; equal lengths give an
    // offset of 0.
    if (visible.width() >= document.width())
        origin.setX(ZTCenteringOffset(visible.width(), document.width()));
    if (visible.height() >= document.height())
        origin.setY(ZTCenteringOffset(visible.height(), document.height()));
    return origin;
}

QPointF ZTClipView::boundsOrigin() const
{
    const QPointF scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QSizeF document = widget() ? QSizeF(widget()->size()) : QSizeF();
    return constrainBoundsOrigin(scrolled, viewport()->size(), document, m_alignmentCenter);
}

void ZTClipView::adjustsContentBounds()
{
    placeDocument();
}

void ZTClipView::placeDocument()
{
    if (!widget())
        return;
    const QPointF origin = boundsOrigin();
    // The widget stands at the negated origin, truncated to whole pixels.
    widget()->move(static_cast<int>(-origin.x()), static_cast<int>(-origin.y()));
}

void ZTClipView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    placeDocument();
}

void ZTClipView::scrollContentsBy(int dx, int dy)
{
    // The base class moves the widget by the scroll values first; placing it afterwards puts the
    // centring offset back wherever it applies.
    QScrollArea::scrollContentsBy(dx, dy);
    placeDocument();
}

bool ZTClipView::eventFilter(QObject *watched, QEvent *event)
{
    // The base filter runs first, so its own handling of the resize comes before the document is
    // re-placed.
    const bool handled = QScrollArea::eventFilter(watched, event);
    // The document grew or shrank: the scroll range and the centring follow.
    if (watched == widget() && event->type() == QEvent::Resize)
        placeDocument();
    return handled;
}
