/*
 * Restyles the kit's guide overlay with a clear background, a hand-drawn dashed tip border and a
 * solid curved leading line, then does its own placement of the tip and the line. On each layout,
 * layoutGuide finds where the target lies in the overlay and stores it in m_alignment. Unless
 * setLineOffset has been called, it also resets m_lineOffset to the default for that position. It
 * then places the tip with tipsOrigin and hands both frames to setLayoutResult. leadingLinePath
 * reads m_alignment, m_lineOffset and m_highlightInsets from that same layout to draw the curve
 * from the tip's frame to the target's frame.
 */
#include "Base/Guide/ZTGuideView.h"

#include <QFontDatabase>
#include <QLabel>
#include <QMouseEvent>
#include <cmath>

namespace {

constexpr double kSideMargin = 20;
constexpr double kLineGap = 15;

// Straight-line length between two points, used to scale the curve's control points.
double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

ZTGuideView::ZTGuideView(QWidget *parent)
    : KKGuideView(parent)
{
}

void ZTGuideView::initSubviews()
{
    // The base runs first so that every setting below overrides its defaults.
    KKGuideView::initSubviews();
    // Clear overlay: no dimming and no ring round the target.
    setBackgroundColor(std::nullopt);
    setHighlightBorderLineFillStyle(KKGuideLineFillStyle::None);
    setHighlightMargin(0);
    setTipsBorderShapeStyle(KKGuideShapeStyle::HandDrawn);
    setTipsBorderLineFillStyle(KKGuideLineFillStyle::Dashed);
    setTipsBorderPadding(QMarginsF(8, 8, 8, 8));
    // Long tips in the hand-drawn outline would otherwise run into its corners.
    setTipsBorderClearsCorners(true);
    setLeadingLineFillStyle(KKGuideLineFillStyle::Solid);
    // m_lineWidth is 2 unless setLineWidth was called before the subviews were built.
    setLeadingLineWidth(m_lineWidth);
    setBorderLineWidth(m_lineWidth);
    setPadding(kSideMargin);
    setTintColor(QColor(Qt::lightGray));
    // The tip label may be absent, and then the font and colour are skipped.
    if (QLabel *label = tipsLabel()) {
        QFont font = label->font();
        // The handwriting family is used only when it is installed; otherwise the label keeps its
        // family but still gets size 18 and white text.
        if (QFontDatabase::families().contains(QStringLiteral("HannotateSC-W5")))
            font.setFamily(QStringLiteral("HannotateSC-W5"));
        font.setPointSizeF(18);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
    }
}

ZTGuideView *ZTGuideView::showGuideViewAddedTo(QWidget *host, QWidget *target, const QString &tips,
                                               Completion completion)
{
    // Read before the completion is moved into the base call, because it can no longer be tested
    // afterwards.
    const bool removeOnClick = !completion;
    ZTGuideView *guide = KKGuideView::showGuideViewAddedTo<ZTGuideView>(host, target, tips, std::move(completion));
    guide->setHighlightCornerRadius(0);
    guide->setRemoveFromSuperviewOnClick(removeOnClick);
    return guide;
}

void ZTGuideView::setHighlightInsets(const QMarginsF &insets)
{
    m_highlightInsets = insets;
    refresh();
}

void ZTGuideView::setLineOffset(const QPointF &offset)
{
    m_lineOffset = offset;
    // This flag is never cleared here, so once set, layoutGuide keeps this offset whatever the
    // target's position.
    m_customLineOffset = true;
    refresh();
}

void ZTGuideView::setLineWidth(double width)
{
    m_lineWidth = width;
    // Unlike the other setters, this one pushes the width to the base but does not call refresh.
    setLeadingLineWidth(width);
    setBorderLineWidth(width);
}

QPointF ZTGuideView::defaultLineOffset(ZTViewGeometry::Position alignment)
{
    using P = ZTViewGeometry::Position;
    // When the tip goes straight above or below the target it gets no sideways shift and a 90 gap;
    // every other position gets 30 across and 40 down.
    if (alignment == P::None || alignment == P::Above || alignment == P::Below)
        return QPointF(0, 90);
    return QPointF(30, 40);
}

QPointF ZTGuideView::tipsOrigin(const QRectF &T, ZTViewGeometry::Position a, const QSizeF &tips, double W,
                                const QPointF &offset, const QMarginsF &HM, const QMarginsF &BM)
{
    using P = ZTViewGeometry::Position;
    const double w = tips.width(), h = tips.height();
    const double ox = offset.x(), oy = offset.y();
    // below puts the tip's top oy under the target's bottom, and above puts the tip's bottom oy
    // over the target's top.
    const double below = T.bottom() + oy;
    const double above = T.top() - oy - h;
    auto rightOfTarget = [&] {
        // The tip starts past the target's right edge, its highlight inset and the border's left
        // padding. It is pulled back inside the right margin, so with W 300, tip width 200 and x
        // 138, it ends at 300 − 20 − 200 = 80.
        double x = T.right() + HM.right() + BM.left() + ox;
        if (x + w > W - kSideMargin)
            x = W - kSideMargin - w;
        return x;
    };
    // This is the mirror of rightOfTarget, held at least 20 from the left edge.
    auto leftOfTarget = [&] { return std::max(kSideMargin, T.left() - w - HM.left() - BM.right() - ox); };
    // The tip is centred across the overlay and shifted by ox, which is 0 with the default
    // vertical offset.
    const double centred = ox + (W - w) / 2;
    // A target on the left gets the tip to its right, and one on the right gets it to its left.
    // Lower targets get the tip above them, Below gets it centred above, and None, Above and any
    // other value get it centred below.
    switch (a) {
    case P::UpperLeft:
    case P::Left:
        return QPointF(rightOfTarget(), below);
    case P::LowerLeft:
        return QPointF(rightOfTarget(), above);
    case P::Below:
        return QPointF(centred, above);
    case P::LowerRight:
        return QPointF(leftOfTarget(), above);
    case P::Right:
    case P::UpperRight:
        return QPointF(leftOfTarget(), below);
    default:
        return QPointF(centred, below);
    }
}

void ZTGuideView::layoutGuide()
{
    const std::optional<QRectF> target = frameForTargetView();
    // With no target frame, T is empty at the origin and the alignment is None, so the tip is
    // centred with its top at oy (90 by default).
    const QRectF T = target.value_or(QRectF());
    m_alignment = targetView() && target ? ZTViewGeometry::alignmentAtView(targetView(), this) : ZTViewGeometry::None;
    if (!m_customLineOffset)
        m_lineOffset = defaultLineOffset(m_alignment);
    const QSizeF tips = tipsSize();
    const QPointF origin =
        tipsOrigin(T, m_alignment, tips, width(), m_lineOffset, m_highlightInsets, tipsBorderPaddingForSize(tips));
    setLayoutResult(target, KKViewPositionCode::Center, QRectF(origin, tips));
}

QPainterPath ZTGuideView::leadingLinePath(double *arrowAngle, QPointF *arrowTip) const
{
    using P = ZTViewGeometry::Position;
    constexpr double kPi = 3.14159265358979323846;
    // Here T is the tip's frame, not the target's frame as in tipsOrigin.
    const QRectF T = tipsViewFrame();
    const QRectF TF = targetViewFrame();
    const QMarginsF &HM = m_highlightInsets;
    const double ox = m_lineOffset.x();
    QPointF s, e;
    double angle = 0;
    QPainterPath path;
    switch (m_alignment) {
    case P::UpperLeft:
    case P::Left:
    case P::LowerLeft:
    case P::LowerRight:
    case P::Right:
    case P::UpperRight: {
        // targetLeft means the line ends right of the target, and tipBelow means it starts above
        // the tip rather than below it.
        const bool targetLeft = m_alignment == P::UpperLeft || m_alignment == P::Left || m_alignment == P::LowerLeft;
        const bool tipBelow = m_alignment != P::LowerLeft && m_alignment != P::LowerRight;
        s = QPointF(T.center().x(), tipBelow ? T.top() - kLineGap : T.bottom() + kLineGap);
        if (targetLeft) {
            e = QPointF(TF.right() + HM.right() + kLineGap, TF.center().y());
            // The start is kept at least ox to the right of the end, so the line always runs
            // leftward into a target on the left.
            s.setX(std::max(s.x(), e.x() + ox));
            // The arrow angle is π when the line ends right of the target and 0 when it ends left
            // of it.
            angle = kPi;
        } else {
            e = QPointF(TF.left() - HM.left() - kLineGap, TF.center().y());
            s.setX(std::min(s.x(), e.x() - ox));
            angle = 0;
        }
        // The control points sit 0.3 of the line's length away, so a 100-long line bends by 30.
        const double k = 0.3 * distance(s, e);
        const QPointF m = (s + e) / 2;
        path.moveTo(s);
        // There are two cubic segments joined at the midpoint m, which gives an S-shaped stroke.
        path.cubicTo(QPointF(s.x(), m.y() - k), QPointF(m.x(), e.y()), m);
        path.cubicTo(QPointF(m.x(), s.y()), QPointF(targetLeft ? s.x() + k : s.x() - k, e.y()), e);
        break;
    }
    case P::Below: {
        s = QPointF(T.center().x(), T.bottom() + kLineGap);
        e = QPointF(TF.center().x(), TF.top() - kLineGap - HM.top());
        const double k = 0.3 * distance(s, e);
        // The midpoint is pushed k to the right so the curve bows sideways; the default branch
        // pushes it left instead.
        const QPointF m((s.x() + e.x()) / 2 + k, (s.y() + e.y()) / 2);
        path.moveTo(s);
        path.cubicTo(QPointF(s.x(), e.y() - k), QPointF(m.x(), e.y() - k), m);
        path.cubicTo(QPointF(m.x(), s.y() + k), QPointF(s.x(), s.y() + k), e);
        angle = angleWithCenter(s, e);
        break;
    }
    default: {
        s = QPointF(T.center().x(), T.top() - kLineGap);
        e = QPointF(TF.center().x(), TF.bottom() + kLineGap + HM.bottom());
        const double k = 0.3 * distance(s, e);
        const QPointF m((s.x() + e.x()) / 2 - k, (s.y() + e.y()) / 2);
        path.moveTo(s);
        path.cubicTo(QPointF(e.x(), e.y() + k), QPointF(e.x() - k, e.y() + k), m);
        path.cubicTo(QPointF(s.x() - k, s.y() - k), QPointF(s.x(), s.y() - k), e);
        angle = angleWithCenter(s, e);
        break;
    }
    }
    // Both outputs are optional, and callers may pass null for either.
    if (arrowAngle)
        *arrowAngle = angle;
    if (arrowTip)
        *arrowTip = e;
    return path;
}

void ZTGuideView::mousePressEvent(QMouseEvent *event)
{
    // The base handles the press first, then accepting it stops the click from reaching the
    // widgets under the overlay.
    KKGuideView::mousePressEvent(event);
    // Clicks that reach the overlay stop here.
    event->accept();
}
