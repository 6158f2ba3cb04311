/*
 * Draws a grid cell's share of its section's rounded border and can clip the cell to its rounded
 * corners. The corner value picks the geometry: borderGeometry turns corner, size, line width and
 * separator inset into an outline and lines. drawBorder strokes them on a background view through
 * a callback installed in initSubviews, and updateMaskLayer rebuilds the widget mask. Setters
 * repaint the background view, and the ones that change corner, radius or clipping also rebuild
 * the mask, as does a resize.
 */
#include "Collection/KKCornerCollectionViewCell.h"

#include "Collection/KKCornerCollectionViewCellBackgroundView.h"

#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <algorithm>

QPainterPath KKCornerCollectionViewCell::roundedPath(const QRectF &r, int corners, double radius)
{
    // The radius is clamped to half the shorter side and never below 0: radius 6 on a 100 by 8
    // rect gives 4, so opposite arcs never overlap.
    const double rad = std::max(0.0, std::min({radius, r.width() / 2, r.height() / 2}));
    auto rounded = [&](int corner) { return (corners & corner) != 0 && rad > 0; };
    // These bits match RoundedCorners: top-left plus top-right make TopCorners 3, and the two
    // bottom bits make BottomCorners 12.
    constexpr int kTopLeft = 1, kTopRight = 2, kBottomLeft = 4, kBottomRight = 8;
    QPainterPath path;
    // The path runs clockwise on screen, starting where the top-left arc ends; each edge stops
    // short by the radius where its corner is rounded, and each arc sweeps -90 degrees from that
    // corner's start angle.
    path.moveTo(r.left() + (rounded(kTopLeft) ? rad : 0), r.top());
    path.lineTo(r.right() - (rounded(kTopRight) ? rad : 0), r.top());
    if (rounded(kTopRight))
        path.arcTo(QRectF(r.right() - 2 * rad, r.top(), 2 * rad, 2 * rad), 90, -90);
    path.lineTo(r.right(), r.bottom() - (rounded(kBottomRight) ? rad : 0));
    if (rounded(kBottomRight))
        path.arcTo(QRectF(r.right() - 2 * rad, r.bottom() - 2 * rad, 2 * rad, 2 * rad), 0, -90);
    path.lineTo(r.left() + (rounded(kBottomLeft) ? rad : 0), r.bottom());
    if (rounded(kBottomLeft))
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * rad, 2 * rad, 2 * rad), 270, -90);
    path.lineTo(r.left(), r.top() + (rounded(kTopLeft) ? rad : 0));
    if (rounded(kTopLeft))
        path.arcTo(QRectF(r.left(), r.top(), 2 * rad, 2 * rad), 180, -90);
    path.closeSubpath();
    return path;
}

KKCornerCollectionViewCell::KKCornerCollectionViewCell(QWidget *parent)
    : KKCollectionViewCell(parent)
{
}

void KKCornerCollectionViewCell::initSubviews()
{
    // lower() keeps the background under the cell's other children, so the border sits behind the
    // content; the weak pointer makes the block do nothing once the cell is gone.
    m_backgroundView = new KKCornerCollectionViewCellBackgroundView(this);
    m_backgroundView->setGeometry(rect());
    m_backgroundView->lower();
    QPointer<KKCornerCollectionViewCell> weakSelf(this);
    m_backgroundView->drawRectBlock([weakSelf](KKCornerCollectionViewCellBackgroundView *, QPainter &painter, bool,
                                               const QRect &) {
        if (weakSelf)
            weakSelf->drawBorder(painter);
    });
}

void KKCornerCollectionViewCell::setCorner(KKCollectionCellCorner corner)
{
    // An equal value returns early, skipping both the repaint and the mask rebuild.
    if (corner == m_corner)
        return;
    m_corner = corner;
    if (m_backgroundView)
        m_backgroundView->update();
    // The mask depends on the corner and the radius, so both setters rebuild it; the colour, width
    // and inset setters only repaint.
    updateMaskLayer();
}

void KKCornerCollectionViewCell::setCornerRadius(double radius)
{
    if (radius == m_cornerRadius)
        return;
    m_cornerRadius = radius;
    if (m_backgroundView)
        m_backgroundView->update();
    updateMaskLayer();
}

void KKCornerCollectionViewCell::setBorderColor(const QColor &color)
{
    m_borderColor = color.isValid() ? color : QColor(Qt::lightGray);
    if (m_backgroundView)
        m_backgroundView->update();
}

void KKCornerCollectionViewCell::setBorderLineWidth(double width)
{
    m_borderLineWidth = width;
    if (m_backgroundView)
        m_backgroundView->update();
}

void KKCornerCollectionViewCell::setSeparatorInset(const QMarginsF &inset)
{
    m_separatorInset = inset;
    if (m_backgroundView)
        m_backgroundView->update();
}

void KKCornerCollectionViewCell::setMasksToCorners(bool masks)
{
    if (masks == m_masksToCorners)
        return;
    m_masksToCorners = masks;
    updateMaskLayer();
}

KKCollectionCellCorner KKCornerCollectionViewCell::cornerForItem(qint64 item, qint64 count)
{
    // The checks run in this order, so a one-item section gives Single even for item 0; with 3
    // items, items 0, 1 and 2 give First, Middle and Last.
    if (count == 1)
        return KKCollectionCellCorner::Single;
    if (item == 0)
        return KKCollectionCellCorner::First;
    if (item == count - 1)
        return KKCollectionCellCorner::Last;
    return KKCollectionCellCorner::Middle;
}

void KKCornerCollectionViewCell::setCornersWithCollectionView(
    const std::function<int(qint64 section)> &numberOfItemsInSection, const ZTIndexPath &indexPath)
{
    if (!numberOfItemsInSection)
        return;
    setCorner(cornerForItem(indexPath.row, numberOfItemsInSection(indexPath.section)));
}

KKCornerCollectionViewCell::BorderGeometry KKCornerCollectionViewCell::borderGeometry(KKCollectionCellCorner corner,
                                                                                      const QSizeF &size,
                                                                                      double lineWidth, double radius,
                                                                                      const QMarginsF &inset)
{
    Q_UNUSED(radius);
    BorderGeometry geometry;
    const double w = size.width(), h = size.height();
    const double half = lineWidth / 2;
    const QLineF separator(inset.left(), h - half, w - inset.right(), h - half);
    switch (corner) {
    case KKCollectionCellCorner::First:
        // Its bottom edge lies outside the cell: the section continues below.
        geometry.outline = QRectF(half, half, w - lineWidth, h + lineWidth);
        geometry.rounded = TopCorners;
        geometry.lines << separator;
        break;
    case KKCollectionCellCorner::Middle:
        // Middle has no outline, only two side lines half a line in from each edge, at the same x
        // as the sides of the First and Last outlines.
        geometry.lines << QLineF(half, 0, half, h) << QLineF(w - half, 0, w - half, h) << separator;
        break;
    case KKCollectionCellCorner::Last:
        // Its top edge lies outside the cell.
        geometry.outline = QRectF(half, -half, w - lineWidth, h - half);
        geometry.rounded = BottomCorners;
        break;
    case KKCollectionCellCorner::Single:
        // Single insets the outline by half a line on every side, so the whole stroke stays inside
        // the cell.
        geometry.outline = QRectF(half, half, w - lineWidth, h - lineWidth);
        geometry.rounded = AllCorners;
        break;
    // None leaves the geometry empty, so nothing is drawn.
    default:
        break;
    }
    return geometry;
}

KKCornerCollectionViewCell::BorderGeometry KKCornerCollectionViewCell::borderGeometry() const
{
    return borderGeometry(m_corner, QSizeF(size()), m_borderLineWidth, m_cornerRadius, m_separatorInset);
}

void KKCornerCollectionViewCell::drawBorder(QPainter &painter)
{
    const BorderGeometry geometry = borderGeometry();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_borderColor);
    pen.setWidthF(m_borderLineWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Middle and None have an empty outline, so only their lines, if any, are stroked.
    if (!geometry.outline.isEmpty())
        painter.drawPath(roundedPath(geometry.outline, geometry.rounded, m_cornerRadius));
    for (const QLineF &line : geometry.lines)
        painter.drawLine(line);
}

QPainterPath KKCornerCollectionViewCell::maskPath() const
{
    // An unclipped cell returns an empty path, which updateMaskLayer turns into clearMask.
    if (!m_masksToCorners)
        return {};
    const QRectF bounds(rect());
    switch (m_corner) {
    case KKCollectionCellCorner::First:
        return roundedPath(bounds, TopCorners, m_cornerRadius);
    case KKCollectionCellCorner::Last:
        return roundedPath(bounds, BottomCorners, m_cornerRadius);
    // Middle, Single and None get an empty path here, so they are not clipped.
    default:
        return {};
    }
}

QPainterPath KKCornerCollectionViewCell::shapePath() const
{
    const QRectF bounds(rect());
    switch (m_corner) {
    case KKCollectionCellCorner::First:
        return roundedPath(bounds, TopCorners, m_cornerRadius);
    case KKCollectionCellCorner::Last:
        return roundedPath(bounds, BottomCorners, m_cornerRadius);
    case KKCollectionCellCorner::Single:
        return roundedPath(bounds, AllCorners, m_cornerRadius);
    default:
        // Every other place gives the plain bounds, built with radius 0 so no corner is rounded.
        return roundedPath(bounds, NoCorners, 0);
    }
}

void KKCornerCollectionViewCell::updateMaskLayer()
{
    const QPainterPath path = maskPath();
    if (path.isEmpty())
        clearMask();
    else
        setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void KKCornerCollectionViewCell::resizeEvent(QResizeEvent *event)
{
    KKCollectionViewCell::resizeEvent(event);
    // The background is kept at the cell's bounds, and the mask is rebuilt because its path
    // depends on the size.
    if (m_backgroundView)
        m_backgroundView->setGeometry(rect());
    updateMaskLayer();
}
