/*
 * Does the layout arithmetic for a button. From the measured title and image sizes it works out
 * the button's fitting size and the title and image rectangles inside given bounds. Every public
 * call first widens the title through layoutTitleSize. The left, right, below and above positions
 * then use padding and spacing; the other positions fall back to standardSize and standardRects,
 * which centre the content and ignore both. All three public methods read the same members, so
 * with the same settings a size and its rects agree.
 */
#include "Button/KKButtonCell.h"

#include <algorithm>

bool KKButtonCell::usesOwnLayout(KKImagePosition position)
{
    switch (position) {
    case KKImagePosition::ImageLeft:
    case KKImagePosition::ImageRight:
    case KKImagePosition::ImageBelow:
    case KKImagePosition::ImageAbove:
        return true;
    default:
        return false;
    }
}

QSizeF KKButtonCell::layoutTitleSize(const QSizeF &titleSize) const
{
    // An empty title gets no allowance, so an image-only layout is not widened by 5 points.
    if (titleSize.isEmpty())
        return QSizeF(0, 0);
    // Example: a 40x16 title with tail truncation becomes 45x16; with clipping it stays 40x16.
    const double extra = m_lineBreakMode == KKLineBreakMode::Clipping ? 0.0 : kTitleWidthAllowance;
    return QSizeF(titleSize.width() + extra, titleSize.height());
}

QSizeF KKButtonCell::standardSize(const QSizeF &title, const QSizeF &image) const
{
    switch (m_imagePosition) {
    case KKImagePosition::NoImage:
        return title;
    case KKImagePosition::ImageOnly:
        return image;
    case KKImagePosition::ImageOverlaps:
        return title.expandedTo(image);
    case KKImagePosition::ImageLeft:
    case KKImagePosition::ImageRight:
        return QSizeF(title.width() + image.width(), std::max(title.height(), image.height()));
    case KKImagePosition::ImageBelow:
    case KKImagePosition::ImageAbove:
        return QSizeF(std::max(title.width(), image.width()), title.height() + image.height());
    case KKImagePosition::ImageLeading:
    case KKImagePosition::ImageTrailing: {
        // The gap only appears when both parts have size: a 20x16 image beside a 45x16 title gives
        // 68x16.
        const double gap = title.isEmpty() || image.isEmpty() ? 0.0 : kStandardSpacing;
        return QSizeF(title.width() + gap + image.width(), std::max(title.height(), image.height()));
    }
    }
    // Reached only for a value outside the enum's named positions.
    return title.expandedTo(image);
}

void KKButtonCell::standardRects(const QRectF &bounds, const QSizeF &title, const QSizeF &image, QRectF *titleRect,
                                 QRectF *imageRect) const
{
    const double w = bounds.width();
    const double h = bounds.height();
    // Centres a size in the bounds' own coordinates; the bounds' origin is not added.
    auto centred = [&](const QSizeF &size) {
        return QRectF((w - size.width()) / 2, (h - size.height()) / 2, size.width(), size.height());
    };
    *titleRect = QRectF();
    *imageRect = QRectF();
    switch (m_imagePosition) {
    case KKImagePosition::NoImage:
        *titleRect = centred(title);
        return;
    case KKImagePosition::ImageOnly:
        *imageRect = centred(image);
        return;
    case KKImagePosition::ImageLeading:
    case KKImagePosition::ImageTrailing: {
        // The pair is centred as one block; leading is the left in our
        // left-to-right layout.
        const QSizeF block = standardSize(title, image);
        const double x = (w - block.width()) / 2;
        // The gap is recovered from the block width, so it is 0 or kStandardSpacing, exactly as
        // standardSize chose.
        const double gap = block.width() - title.width() - image.width();
        const bool imageFirst = m_imagePosition == KKImagePosition::ImageLeading;
        const double imageX = imageFirst ? x : x + title.width() + gap;
        const double titleX = imageFirst ? x + image.width() + gap : x;
        *imageRect = QRectF(imageX, (h - image.height()) / 2, image.width(), image.height());
        *titleRect = QRectF(titleX, (h - title.height()) / 2, title.width(), title.height());
        return;
    }
    default:
        *titleRect = centred(title);
        *imageRect = centred(image);
        return;
    }
}

QSizeF KKButtonCell::cellSizeForBounds(const QRectF &, const QSizeF &titleSize, const QSizeF &imageSize) const
{
    const QSizeF title = layoutTitleSize(titleSize);
    QSizeF size = standardSize(title, imageSize);
    // Centred positions take the content size alone; padding and spacing add nothing.
    if (!usesOwnLayout(m_imagePosition))
        return size;
    size.rwidth() += m_padding.left() + m_padding.right();
    size.rheight() += m_padding.top() + m_padding.bottom();
    // Spacing runs along the axis the two parts share. Example: a 20x16 image left of a 45x16
    // title, with padding 4 all round and spacing 7, gives (65+8+7) x (16+8) = 80x24.
    if (m_imagePosition == KKImagePosition::ImageLeft || m_imagePosition == KKImagePosition::ImageRight)
        size.rwidth() += m_spacing;
    else
        size.rheight() += m_spacing;
    return size;
}

QRectF KKButtonCell::titleRectForBounds(const QRectF &bounds, const QSizeF &titleSize, const QSizeF &imageSize) const
{
    const QSizeF title = layoutTitleSize(titleSize);
    const double W = bounds.width();
    const double H = bounds.height();
    const QMarginsF &p = m_padding;
    const double s = m_spacing;
    const double tw = title.width(), th = title.height();
    const double iw = imageSize.width(), ih = imageSize.height();
    // v is half the vertical slack left after padding, title, image and spacing, so the stacked
    // pair is centred inside the padding; v goes negative when the bounds are too short. Example:
    // H 60, padding 4+4, title 16, image 20 and spacing 7 give v = 4.5.
    const double v = (H - p.top() - p.bottom() - th - ih - s) / 2;
    switch (m_imagePosition) {
    case KKImagePosition::ImageLeft:
        // Side-by-side layouts centre each part on the whole height and ignore top and bottom
        // padding. The title starts after the left padding, the image and the spacing.
        return QRectF(p.left() + iw + s, (H - th) / 2, tw, th);
    case KKImagePosition::ImageRight:
        // Mirror of ImageLeft, measured from the right edge: the title ends one spacing before the
        // image.
        return QRectF(W - p.right() - iw - s - tw, (H - th) / 2, tw, th);
    case KKImagePosition::ImageBelow:
        return QRectF(p.left() + (W - p.left() - p.right() - tw) / 2, p.top() + v, tw, th);
    case KKImagePosition::ImageAbove:
        // Image above: the image's height and the spacing come before the title.
        return QRectF(p.left() + (W - p.left() - p.right() - tw) / 2, p.top() + v + ih + s, tw, th);
    default: {
        QRectF titleRect, imageRect;
        // The other positions take the title half of the centred layout, using the widened title
        // so the rect matches the size.
        standardRects(bounds, title, imageSize, &titleRect, &imageRect);
        return titleRect;
    }
    }
}

QRectF KKButtonCell::imageRectForBounds(const QRectF &bounds, const QSizeF &titleSize, const QSizeF &imageSize) const
{
    const QSizeF title = layoutTitleSize(titleSize);
    const double W = bounds.width();
    const double H = bounds.height();
    const QMarginsF &p = m_padding;
    const double s = m_spacing;
    const double th = title.height();
    const double iw = imageSize.width(), ih = imageSize.height();
    const double v = (H - p.top() - p.bottom() - th - ih - s) / 2;
    switch (m_imagePosition) {
    case KKImagePosition::ImageLeft:
        return QRectF(p.left(), (H - ih) / 2, iw, ih);
    case KKImagePosition::ImageRight:
        return QRectF(W - p.right() - iw, (H - ih) / 2, iw, ih);
    case KKImagePosition::ImageBelow:
        // Image below: the title's height and the spacing come first. With the numbers above, y =
        // 4 + 4.5 + 16 + 7 = 31.5.
        return QRectF(p.left() + (W - p.left() - p.right() - iw) / 2, p.top() + v + th + s, iw, ih);
    case KKImagePosition::ImageAbove:
        return QRectF(p.left() + (W - p.left() - p.right() - iw) / 2, p.top() + v, iw, ih);
    default: {
        QRectF titleRect, imageRect;
        standardRects(bounds, title, imageSize, &titleRect, &imageRect);
        return imageRect;
    }
    }
}
