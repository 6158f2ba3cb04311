/*
 * Draws a guide overlay on a container: a dim with a hole over a target widget, a border round the
 * target, a tips view beside it, a leading line with an arrow from the tips to the target, and a
 * border round the tips. install attaches the overlay and watches the container and the target
 * through event filters. layoutGuide measures and places the tips and stores the target frame,
 * position code and centre offset that paintEvent reads. Random wobble for hand-drawn shapes and
 * arrow barbs is kept until refresh clears it, so repaints match. A click, but not a drag, runs
 * the completion and may remove the overlay.
 */
#include "Guide/KKGuideView.h"

#include <algorithm>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Above the tips' border, beside the target's border: where the line ends.
constexpr double kLineGap = 15;
// How far in from the tips' near side the line starts, though never past the tips' centre.
constexpr double kLineInset = 70;

QRectF outset(const QRectF &r, const QMarginsF &m)
{
    return r.marginsAdded(m);
}

} // namespace

KKGuideView::KKGuideView(QWidget *parent)
    : KKTemplateView(parent)
{
}

KKGuideView::~KKGuideView()
{
    if (m_targetView)
        m_targetView->removeEventFilter(this);
    if (m_container)
        m_container->removeEventFilter(this);
}

void KKGuideView::initSubviews()
{
    // The default tips view is a label that lets clicks through to the overlay. setCustomTipsView
    // parents it, shows it and lays it out.
    auto *label = new QLabel(this);
    QFont font = label->font();
    font.setPixelSize(18);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, m_tintColor);
    label->setPalette(palette);
    m_tipsLabel = label;
    setCustomTipsView(label);
}

void KKGuideView::install(QWidget *container, QWidget *target, const QString &tips, Completion completion)
{
    // The text is set before setTargetView so its refresh measures the new tips. The container's
    // rect starts at 0,0, so it covers the container only when the overlay is its child.
    m_container = container;
    if (m_tipsLabel)
        m_tipsLabel->setText(tips);
    m_completionBlock = std::move(completion);
    if (container) {
        setGeometry(container->rect());
        container->installEventFilter(this);
    }
    setTargetView(target);
    raise();
    show();
}

void KKGuideView::setTargetView(QWidget *target)
{
    // The old target stops sending moves and resizes here before the new one is watched.
    if (m_targetView)
        m_targetView->removeEventFilter(this);
    m_targetView = target;
    // The tips follow the target when it moves or changes size.
    if (target)
        target->installEventFilter(this);
    refresh();
}

void KKGuideView::setTips(const QString &tips)
{
    if (!m_tipsLabel)
        return;
    m_tipsLabel->setText(tips);
    refresh();
}

void KKGuideView::setCustomTipsView(QWidget *view)
{
    // Passing the current view again changes nothing.
    if (m_customTipsView == view)
        return;
    // Replaced, not deleted: the label is kept for later, a caller's view
    // stays the guide's child until its owner takes it.
    if (m_customTipsView)
        m_customTipsView->hide();
    m_customTipsView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    layoutGuide();
    update();
}

void KKGuideView::setTipsPreferredMaxLayoutWidth(double width)
{
    // Each look setter goes through setLook, so each change also rerolls the random wobble and
    // lays the guide out again.
    setLook([&] { m_tipsPreferredMaxLayoutWidth = width; });
}

void KKGuideView::setLook(std::function<void()> change)
{
    // The change runs first, so refresh lays out and paints with the new value.
    change();
    refresh();
}

void KKGuideView::setHighlightShapeStyle(KKGuideShapeStyle style) { setLook([&] { m_highlightShapeStyle = style; }); }
void KKGuideView::setHighlightBorderLineFillStyle(KKGuideLineFillStyle style)
{
    setLook([&] { m_highlightBorderLineFillStyle = style; });
}
void KKGuideView::setHighlightMargin(double margin) { setLook([&] { m_highlightMargin = margin; }); }
void KKGuideView::setHighlightCornerRadius(double radius) { setLook([&] { m_highlightCornerRadius = radius; }); }
void KKGuideView::setHighlightPadding(const QMarginsF &padding) { setLook([&] { m_highlightPadding = padding; }); }
void KKGuideView::setTipsBorderShapeStyle(KKGuideShapeStyle style) { setLook([&] { m_tipsBorderShapeStyle = style; }); }
void KKGuideView::setTipsBorderLineFillStyle(KKGuideLineFillStyle style)
{
    setLook([&] { m_tipsBorderLineFillStyle = style; });
}
void KKGuideView::setTipsBorderCornerRadius(double radius) { setLook([&] { m_tipsBorderCornerRadius = radius; }); }
void KKGuideView::setTipsBorderClearsCorners(bool clears) { setLook([&] { m_tipsBorderClearsCorners = clears; }); }
void KKGuideView::setTipsBorderPadding(const QMarginsF &padding) { setLook([&] { m_tipsBorderPadding = padding; }); }
void KKGuideView::setLeadingLineFillStyle(KKGuideLineFillStyle style)
{
    setLook([&] { m_leadingLineFillStyle = style; });
}
void KKGuideView::setLeadingLineWidth(double width) { setLook([&] { m_leadingLineWidth = width; }); }
void KKGuideView::setBorderLineWidth(double width) { setLook([&] { m_borderLineWidth = width; }); }
void KKGuideView::setPadding(double padding) { setLook([&] { m_padding = padding; }); }

// The curve style changes only the line, so a repaint is enough; the layout and the random wobble
// stay.
void KKGuideView::setLeadingLineCurveStyle(KKGuideLineCurveStyle style)
{
    m_leadingLineCurveStyle = style;
    update();
}

void KKGuideView::setTintColor(const QColor &color)
{
    // The tint colours both the default label's text and every line and arrow.
    m_tintColor = color;
    if (m_tipsLabel) {
        QPalette palette = m_tipsLabel->palette();
        palette.setColor(QPalette::WindowText, color);
        m_tipsLabel->setPalette(palette);
    }
    update();
}

void KKGuideView::setBackgroundColor(const std::optional<QColor> &color)
{
    m_backgroundColor = color;
    update();
}

void KKGuideView::setTipsViewCenterOffset(const QPointF &offset)
{
    m_tipsViewCenterOffset = offset;
    // Once set, automatic placement stops: from then on the tips are centred on the target's
    // centre plus this offset.
    m_customedTipsViewCenterOffset = true;
    refresh();
}

void KKGuideView::refresh()
{
    // Clearing the recorded wobble and barb lengths makes the next paint draw fresh ones.
    m_shakeValues.clear();
    m_arrowRadiiValues.clear();
    layoutGuide();
    update();
}

QMarginsF KKGuideView::targetViewMargin() const
{
    const double m = m_highlightMargin;
    // This is the highlight padding plus a uniform margin; padding 4 with margin 6 gives 10 on
    // each side. The target's border is drawn at this distance, and the hole at the padding alone.
    return m_highlightPadding + QMarginsF(m, m, m, m);
}

std::optional<QRectF> KKGuideView::frameForTargetView() const
{
    // Only a target in the same window can be mapped. Its origin goes through window coordinates
    // into the overlay's.
    if (!m_targetView || m_targetView->window() != window())
        return std::nullopt;
    const QPoint origin = mapFrom(window(), m_targetView->mapTo(window(), QPoint(0, 0)));
    return QRectF(QPointF(origin), QSizeF(m_targetView->size()));
}

QRectF KKGuideView::tipsViewFrame() const
{
    return m_customTipsView ? QRectF(m_customTipsView->geometry()) : QRectF();
}

QMarginsF KKGuideView::tipsBorderPaddingForSize(const QSizeF &tips) const
{
    // Only a hand-drawn tips border that is asked to clear corners, around non-empty tips, can
    // need more padding.
    if (!m_tipsBorderClearsCorners || m_tipsBorderShapeStyle != KKGuideShapeStyle::HandDrawn || tips.isEmpty())
        return m_tipsBorderPadding;
    // The hand-drawn shape runs from each side's middle to the next one's,
    // pulled towards the corner, and so cuts the corners, the more the
    // longer the sides. Where it cuts into the tips, the padding grows until
    // their corners, with room for the drawing's wobble and line, lie
    // inside the undisturbed shape; smaller tips keep the padding.
    constexpr double kWobble = 5;
    // The shape built here is the undisturbed hand-drawn outline. Each curve's halfway point lies
    // at 7/8 of the half-width and half-height from the centre. A 220x60 outline therefore cuts
    // 13.75 and 3.75 in from each corner.
    const QRectF text(QPointF(0, 0), tips);
    const auto inside = [&](double extra, double margin) {
        const QRectF r = outset(text, m_tipsBorderPadding + QMarginsF(extra, extra, extra, extra));
        const QPointF top(r.center().x(), r.top()), right(r.right(), r.center().y());
        const QPointF bottom(r.center().x(), r.bottom()), left(r.left(), r.center().y());
        QPainterPath shape(top);
        shape.cubicTo(r.topRight(), r.topRight(), right);
        shape.cubicTo(r.bottomRight(), r.bottomRight(), bottom);
        shape.cubicTo(r.bottomLeft(), r.bottomLeft(), left);
        shape.cubicTo(r.topLeft(), r.topLeft(), top);
        const QRectF corners = text.adjusted(-margin, -margin, margin, margin);
        return shape.contains(corners.topLeft()) && shape.contains(corners.topRight())
            && shape.contains(corners.bottomLeft()) && shape.contains(corners.bottomRight());
    };
    if (inside(0, 0))
        return m_tipsBorderPadding;
    // The padding grows a point at a time until the tips' corners, widened by the 5-point wobble,
    // lie inside the outline; the search stops at 80 points.
    double extra = 1;
    while (!inside(extra, kWobble) && extra < 80)
        extra += 1;
    return m_tipsBorderPadding + QMarginsF(extra, extra, extra, extra);
}

QSizeF KKGuideView::tipsSize() const
{
    if (!m_customTipsView)
        return QSizeF(0, 0);
    if (m_customTipsView != m_tipsLabel) {
        // A caller's view is sized by its hint, or by its current size when the hint is empty.
        const QSize hint = m_customTipsView->sizeHint();
        if (hint.width() <= 0 || hint.height() <= 0)
            return QSizeF(m_customTipsView->size());
        return QSizeF(hint);
    }
    const QFontMetricsF metrics(m_tipsLabel->font());
    const QString text = m_tipsLabel->text();
    // The largest float stands for an unbounded width or height in the text measure.
    constexpr double kUnbounded = std::numeric_limits<float>::max();
    auto fit = [&](double width) {
        const QRectF r = metrics.boundingRect(QRectF(0, 0, width, kUnbounded), Qt::TextWordWrap, text);
        return QSizeF(std::ceil(r.width()), std::ceil(r.height()));
    };
    // A preferred maximum width overrides the choice below.
    if (m_tipsPreferredMaxLayoutWidth > 0)
        return fit(m_tipsPreferredMaxLayoutWidth);
    const double V = width();
    const double w0 = fit(kUnbounded).width();
    const double limit = V - 2 * m_padding;
    const double available = limit - m_tipsBorderPadding.left() - m_tipsBorderPadding.right();
    double wrap = w0;
    // For example, take V=400 and padding 20, so the limit is 360. A line of 300, which is over
    // 240, wraps at 180. A line of 900 with 10 of border padding on each side (340 available)
    // wraps at 900/3=300, giving three even lines.
    if (w0 < limit && w0 > 0.6 * V)
        wrap = 0.6 * w0;
    else if (w0 > limit && available > 0)
        wrap = w0 / std::ceil(w0 / available);
    // Whole points, so the label wraps where the measure did.
    return fit(std::ceil(wrap));
}

void KKGuideView::layoutGuide()
{
    const std::optional<QRectF> target = frameForTargetView();
    m_hasTarget = target.has_value();
    // The tips show only while there is a target.
    if (m_customTipsView)
        m_customTipsView->setVisible(m_hasTarget);
    if (!m_hasTarget) {
        // Nothing to point at: the overlay only dims.
        m_targetViewFrame = QRectF();
        return;
    }
    const QRectF T = *target;
    const QSizeF tips = tipsSize();
    const double tw = tips.width(), th = tips.height();
    QRectF frame;
    if (m_customedTipsViewCenterOffset) {
        frame = QRectF(0, 0, tw, th);
        // Here the position code comes from the target and the tips view rather than from the
        // overlay.
        frame.moveCenter(T.center() + m_tipsViewCenterOffset);
        if (m_customTipsView)
            m_customTipsView->setGeometry(frame.toRect());
        m_viewPosition = KKViewPosition::positionForView(m_targetView, m_customTipsView);
    } else {
        using P = KKViewPositionCode;
        const P p = KKViewPosition::positionForView(m_targetView, this);
        const double V = width();
        const double P_ = m_padding;
        const QMarginsF m = targetViewMargin();
        const QMarginsF b = tipsBorderPaddingForSize(tips);
        // The vertical gap between target and tips is 90 when the code is Center, Top or Bottom,
        // and 40 otherwise.
        const double gap = (p == P::Center || p == P::Top || p == P::Bottom) ? 90 : 40;
        const double below = T.bottom() + gap;
        const double above = T.top() - gap - th;
        // The tips sit past the target's right edge, but are pulled back to fit inside the
        // padding. With V=400, P=20, a target right edge of 300, margins of 10+10 and tips 150
        // wide: 320+150 passes 380, so x becomes 230.
        double right = T.right() + m.right() + b.left();
        if (right + tw > V - P_)
            right = V - P_ - tw;
        // Before the target's left edge, but never nearer the overlay's edge than the padding.
        const double left = std::max(P_, T.left() - tw - m.left() - b.right());
        const double centred = (V - tw) / 2;
        double x = centred, y = below;
        // The tips go to the side away from the target's position code, below it for Left,
        // TopLeft, TopRight and Right, above it for the Bottom codes; any other code puts them
        // centred below.
        switch (p) {
        case P::Left:
        case P::TopLeft:
            x = right, y = below;
            break;
        case P::TopRight:
        case P::Right:
            x = left, y = below;
            break;
        case P::BottomRight:
            x = left, y = above;
            break;
        case P::Bottom:
            x = centred, y = above;
            break;
        case P::BottomLeft:
            x = right, y = above;
            break;
        default:
            break;
        }
        frame = QRectF(x, y, tw, th);
        m_viewPosition = p;
        // The automatic layout also records the resulting centre offset.
        m_tipsViewCenterOffset = frame.center() - T.center();
        if (m_customTipsView)
            m_customTipsView->setGeometry(frame.toRect());
    }
    m_targetViewFrame = T;
}

// Applies a layout worked out elsewhere without measuring; the next layoutGuide overwrites it.
void KKGuideView::setLayoutResult(const std::optional<QRectF> &target, KKViewPositionCode position,
                                  const QRectF &tipsFrame)
{
    m_hasTarget = target.has_value();
    m_targetViewFrame = target.value_or(QRectF());
    m_viewPosition = position;
    if (m_customTipsView) {
        m_customTipsView->setGeometry(tipsFrame.toRect());
        m_customTipsView->setVisible(m_hasTarget);
    }
}

QPointF KKGuideView::shakePoint(double x, double y)
{
    // The first hand-drawn shape after a refresh records random offsets from -2 to 2 (bounded's
    // upper bound is exclusive). Later shapes replay them in order, with 0 once the record runs
    // out.
    auto offset = [this]() {
        if (m_shakeValuesDidLoad)
            return m_shakeValueIndex < m_shakeValues.size() ? m_shakeValues.at(m_shakeValueIndex++) : 0;
        const int value = QRandomGenerator::global()->bounded(-2, 3);
        m_shakeValues << value;
        return value;
    };
    // Each point takes two values, x first.
    const int dx = offset();
    const int dy = offset();
    return QPointF(x + dx, y + dy);
}

QPainterPath KKGuideView::shapePath(KKGuideShapeStyle style, const QRectF &r, double cornerRadius)
{
    QPainterPath path;
    if (style == KKGuideShapeStyle::Oval) {
        path.addEllipse(r);
        return path;
    }
    if (style != KKGuideShapeStyle::HandDrawn) {
        path.addRoundedRect(r, cornerRadius, cornerRadius);
        return path;
    }
    // Every hand-drawn shape between two refreshes replays the same offsets.
    m_shakeValuesDidLoad = !m_shakeValues.isEmpty();
    // Every hand-drawn shape in a paint, the hole, the target's border and the tips' border alike,
    // replays the same recorded sequence from the start.
    m_shakeValueIndex = 0;
    const double minX = r.left(), maxX = r.right(), minY = r.top(), maxY = r.bottom();
    const double midX = r.center().x(), midY = r.center().y();
    // Thirteen points are shaken (26 values): each corner serves as both control points of its
    // curve, and each is shaken separately.
    const QPointF s0 = shakePoint(midX, minY);
    path.moveTo(s0);
    QPointF end = shakePoint(maxX, midY);
    QPointF c1 = shakePoint(maxX, minY);
    QPointF c2 = shakePoint(maxX, minY);
    path.cubicTo(c1, c2, end);
    end = shakePoint(midX, maxY);
    c1 = shakePoint(maxX, maxY);
    c2 = shakePoint(maxX, maxY);
    path.cubicTo(c1, c2, end);
    end = shakePoint(minX, midY);
    c1 = shakePoint(minX, maxY);
    c2 = shakePoint(minX, maxY);
    path.cubicTo(c1, c2, end);
    c1 = shakePoint(minX, minY);
    c2 = shakePoint(minX, minY);
    path.cubicTo(c1, c2, s0);
    path.closeSubpath();
    return path;
}

double KKGuideView::angleWithCenter(const QPointF &c, const QPointF &q)
{
    // y is negated so the angle turns counter-clockwise as if y went up, and the result is kept in
    // [0, 2π). A point 10 below the centre gives -π/2, stored as 3π/2.
    double angle = std::atan2(-(q.y() - c.y()), q.x() - c.x());
    if (angle < 0)
        angle += 2 * kPi;
    return angle;
}

QPainterPath KKGuideView::leadingLinePath(double *arrowAngle, QPointF *arrowTip) const
{
    using P = KKViewPositionCode;
    const QRectF Q = tipsViewFrame();
    const QRectF T = m_targetViewFrame;
    const QMarginsF m = targetViewMargin();
    const P p = m_viewPosition;
    QPointF s, e;
    // The angle is the direction the arrowhead points: π leftwards, 0 rightwards, π/2 upwards and
    // 3π/2 downwards on screen.
    double angle = kPi / 2;
    bool horizontal = true;
    switch (p) {
    case P::Left:
    case P::TopLeft:
        // The line leaves from above the tips, 70 in from their left edge, and ends beside the
        // target's right edge, outside its margin.
        s = QPointF(std::min(Q.left() + kLineInset, Q.center().x()), Q.top() - kLineGap);
        e = QPointF(T.right() + m.right() + kLineGap, T.center().y());
        angle = kPi;
        break;
    case P::BottomLeft:
        s = QPointF(std::min(Q.left() + kLineInset, Q.center().x()), Q.bottom() + kLineGap);
        e = QPointF(T.right() + m.right() + kLineGap, T.center().y());
        angle = kPi;
        break;
    case P::TopRight:
    case P::Right:
        s = QPointF(std::max(Q.center().x(), Q.right() - kLineInset), Q.top() - kLineGap);
        e = QPointF(T.left() - m.left() - kLineGap, T.center().y());
        angle = 0;
        break;
    case P::BottomRight:
        s = QPointF(std::max(Q.center().x(), Q.right() - kLineInset), Q.bottom() + kLineGap);
        e = QPointF(T.left() - m.left() - kLineGap, T.center().y());
        angle = 0;
        break;
    case P::Bottom:
        // With the tips above the target, the line runs from under the tips down to just above the
        // target's margin.
        s = QPointF(Q.center().x(), Q.bottom() + kLineGap);
        e = QPointF(T.center().x(), T.top() - kLineGap - m.top());
        angle = 3 * kPi / 2;
        horizontal = false;
        break;
    default:
        s = QPointF(Q.center().x(), Q.top() - kLineGap);
        e = QPointF(T.center().x(), T.bottom() + kLineGap + m.bottom());
        angle = kPi / 2;
        horizontal = false;
        break;
    }
    const double mx = (s.x() + e.x()) / 2, my = (s.y() + e.y()) / 2;
    const bool twoCurves = m_leadingLineCurveStyle == KKGuideLineCurveStyle::Double;
    QPainterPath path(s);
    if (horizontal) {
        if (twoCurves) {
            // In the horizontal cases the line leaves vertically and arrives horizontally,
            // matching the arrow. The double form splits the bend into two curves that meet at the
            // midpoint.
            path.cubicTo(QPointF(s.x(), my), QPointF(mx, e.y()), QPointF(mx, my));
            path.cubicTo(QPointF(mx, s.y()), QPointF(s.x(), e.y()), e);
        } else {
            path.cubicTo(QPointF(s.x(), my), QPointF(mx, e.y()), e);
        }
    } else if (twoCurves) {
        // The vertical double form bulges sideways by 0.3 of the straight length, to the right
        // when the tips are above the target and to the left otherwise. Since its end is not
        // vertical, the arrow takes the straight direction from start to end.
        const double d = std::hypot(e.x() - s.x(), e.y() - s.y());
        const double q = std::abs(e.y() - s.y()) / 4;
        const bool bottom = p == P::Bottom;
        const double kx = bottom ? mx + 0.3 * d : mx - 0.3 * d;
        // y grows downwards here: the bends are mirrored from a y-up drawing.
        const double c1 = bottom ? my + q : my - q;
        const double c2 = bottom ? my - q : my + q;
        path.cubicTo(QPointF(mx, c1), QPointF(kx, c1), QPointF(kx, my));
        path.cubicTo(QPointF(kx, c2), QPointF(mx, c2), e);
        angle = angleWithCenter(s, e);
    } else {
        // The single vertical form leaves horizontally and arrives vertically.
        path.cubicTo(QPointF(mx, s.y()), QPointF(e.x(), my), e);
    }
    if (arrowAngle)
        *arrowAngle = angle;
    if (arrowTip)
        *arrowTip = e;
    return path;
}

QPen KKGuideView::linePen(double width, KKGuideLineFillStyle fill) const
{
    QPen pen(m_tintColor);
    pen.setWidthF(width);
    // Dash and gap lengths count in pen widths.
    if (fill == KKGuideLineFillStyle::Dashed)
        pen.setDashPattern({3, 1});
    return pen;
}

void KKGuideView::drawArrow(QPainter &painter, double angle, const QPointF &c)
{
    // Four barb lengths of 5 to 14 are drawn once and kept until refresh, so the arrow does not
    // flicker between paints.
    if (m_arrowRadiiValues.isEmpty()) {
        for (int i = 0; i < 4; ++i)
            m_arrowRadiiValues << 5 + QRandomGenerator::global()->bounded(10);
    }
    const double r0 = m_arrowRadiiValues.value(0), r2 = m_arrowRadiiValues.value(2);
    // y grows downwards: the vertical barb components turn round.
    const double r1 = -m_arrowRadiiValues.value(1), r3 = -m_arrowRadiiValues.value(3);
    // The barbs spread 0.9 rad either side of the reverse direction. The stroke goes from one barb
    // to the tip to the other, bending through a point 3 behind the tip.
    const QPointF p1(c.x() + std::cos(angle + kPi - 0.9) * r0, c.y() + std::sin(angle + kPi - 0.9) * r1);
    const QPointF p2(c.x() + std::cos(angle + kPi + 0.9) * r2, c.y() + std::sin(angle + kPi + 0.9) * r3);
    const QPointF k(c.x() - 3 * std::cos(angle), c.y() - 3 * std::sin(angle));
    QPainterPath path(p1);
    path.cubicTo(k, c, c);
    path.cubicTo(k, p2, p2);
    QPen pen = linePen(m_leadingLineWidth, KKGuideLineFillStyle::Solid);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(path, pen);
}

void KKGuideView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With no target, the whole overlay is dimmed without a hole.
    if (!m_hasTarget) {
        if (m_backgroundColor)
            painter.fillRect(rect(), *m_backgroundColor);
        return;
    }
    const QRectF T = m_targetViewFrame;
    if (m_backgroundColor) {
        // Everything dimmed but a hole over the target.
        QPainterPath dim;
        // Odd-even filling leaves the highlight shape, grown by the padding only, unfilled inside
        // the full rect.
        dim.setFillRule(Qt::OddEvenFill);
        dim.addRect(QRectF(rect()));
        dim.addPath(shapePath(m_highlightShapeStyle, outset(T, m_highlightPadding), m_highlightCornerRadius));
        painter.fillPath(dim, *m_backgroundColor);
    }
    if (m_highlightBorderLineFillStyle != KKGuideLineFillStyle::None) {
        // The border is outset by the padding plus the margin, so it lies m_highlightMargin
        // outside the hole.
        painter.strokePath(shapePath(m_highlightShapeStyle, outset(T, targetViewMargin()), m_highlightCornerRadius),
                           linePen(m_borderLineWidth, m_highlightBorderLineFillStyle));
    }
    if (m_leadingLineFillStyle != KKGuideLineFillStyle::None) {
        double angle = 0;
        QPointF tip;
        const QPainterPath line = leadingLinePath(&angle, &tip);
        painter.strokePath(line, linePen(m_leadingLineWidth, m_leadingLineFillStyle));
        drawArrow(painter, angle, tip);
    }
    if (m_tipsBorderLineFillStyle != KKGuideLineFillStyle::None) {
        // The tips' border grows by the padding the current tips size needs, which may exceed the
        // set padding for hand-drawn borders.
        painter.strokePath(
            shapePath(m_tipsBorderShapeStyle, outset(tipsViewFrame(), tipsBorderPaddingForSize(tipsViewFrame().size())),
                      m_tipsBorderCornerRadius),
            linePen(m_borderLineWidth, m_tipsBorderLineFillStyle));
    }
}

void KKGuideView::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    // The overlay's width feeds the tips' size and centring, so a resize lays it out again.
    layoutGuide();
}

bool KKGuideView::event(QEvent *event)
{
    // The tips label asks for layout when its text or font changes.
    if (event->type() == QEvent::LayoutRequest)
        refresh();
    return KKTemplateView::event(event);
}

bool KKGuideView::eventFilter(QObject *watched, QEvent *event)
{
    // A container resize resizes the overlay, which in turn lays it out through resizeEvent.
    if (watched == m_container && event->type() == QEvent::Resize)
        setGeometry(m_container->rect());
    else if (watched == m_targetView && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // A moved target is laid out again without refresh, so the wobble stays the same.
        layoutGuide();
        update();
    }
    return KKTemplateView::eventFilter(watched, event);
}

void KKGuideView::mousePressEvent(QMouseEvent *event)
{
    // Each press starts with cleared flags.
    m_dragged = false;
    m_pressed = false;
    // Without anything to do on a click, the click belongs to what lies below.
    if (!m_completionBlock && !m_removeFromSuperviewOnClick) {
        // An ignored press passes on to the parent widget.
        event->ignore();
        return;
    }
    m_pressed = true;
    event->accept();
}

void KKGuideView::mouseMoveEvent(QMouseEvent *event)
{
    // Any move with a button held marks the gesture as a drag. The move itself is passed on.
    if (event->buttons() != Qt::NoButton)
        m_dragged = true;
    event->ignore();
}

void KKGuideView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A release after a drag, or after a press that was not taken, does nothing.
    if (!m_pressed || m_dragged)
        return;
    m_pressed = false;
    if (!m_completionBlock && !m_removeFromSuperviewOnClick)
        return;
    // The completion may destroy the overlay, so the guard is checked before it is touched again.
    QPointer<KKGuideView> guard(this);
    if (m_completionBlock)
        m_completionBlock(this);
    if (guard && m_removeFromSuperviewOnClick) {
        hide();
        // Deletion is deferred so the overlay is not destroyed inside its own event handler.
        deleteLater();
    }
}
