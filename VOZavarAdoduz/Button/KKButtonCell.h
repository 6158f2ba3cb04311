#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

// Where a button's image sits against its title; the values are those the
// rest of the kit stores.
enum class KKImagePosition {
    NoImage = 0,
    ImageOnly = 1,
    ImageLeft = 2,
    ImageRight = 3,
    ImageBelow = 4,
    ImageAbove = 5,
    ImageOverlaps = 6,
    ImageLeading = 7,
    ImageTrailing = 8,
};

// How a title that does not fit is cut; only Clipping changes the layout.
enum class KKLineBreakMode {
    WordWrapping = 0,
    CharWrapping = 1,
    Clipping = 2,
    TruncatingHead = 3,
    TruncatingTail = 4,
    TruncatingMiddle = 5,
};

// Lays a button's image and title out side by side (image left or right) or
// stacked (image above or below) with its own padding and a fixed spacing
// between the two, and sizes the button to fit. The other positions get the
// plain centred layout, padding and spacing ignored.
//
// Pure geometry: the measured title and image sizes come in as arguments, the
// bounds are those of the button (their origin is not added). y grows
// downwards.
class KKButtonCell
{
public:
    // Titles are measured this much wider unless they are clipped, so a
    // title never touches what follows it.
    static constexpr double kTitleWidthAllowance = 5.0;
    // Gap between image and title of the plain leading/trailing layout.
    static constexpr double kStandardSpacing = 3.0;

    QMarginsF padding() const { return m_padding; }
    void setPadding(const QMarginsF &padding) { m_padding = padding; }

    double spacingBetweenImageAndTitle() const { return m_spacing; }
    void setSpacingBetweenImageAndTitle(double spacing) { m_spacing = spacing; }

    KKImagePosition imagePosition() const { return m_imagePosition; }
    void setImagePosition(KKImagePosition position) { m_imagePosition = position; }

    KKLineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(KKLineBreakMode mode) { m_lineBreakMode = mode; }

    // The button's size for its contents; padding and spacing count only for
    // the image-left, -right, -below and -above positions.
    QSizeF cellSizeForBounds(const QRectF &bounds, const QSizeF &titleSize, const QSizeF &imageSize) const;
    QRectF titleRectForBounds(const QRectF &bounds, const QSizeF &titleSize, const QSizeF &imageSize) const;
    QRectF imageRectForBounds(const QRectF &bounds, const QSizeF &titleSize, const QSizeF &imageSize) const;

    // Whether padding and spacing apply to a position.
    static bool usesOwnLayout(KKImagePosition position);

private:
    // The title's measured size as the layout uses it.
    QSizeF layoutTitleSize(const QSizeF &titleSize) const;
    QSizeF standardSize(const QSizeF &title, const QSizeF &image) const;
    void standardRects(const QRectF &bounds, const QSizeF &title, const QSizeF &image, QRectF *titleRect,
                       QRectF *imageRect) const;

    QMarginsF m_padding;
    double m_spacing = 0;
    KKImagePosition m_imagePosition = KKImagePosition::ImageLeft;
    KKLineBreakMode m_lineBreakMode = KKLineBreakMode::TruncatingTail;
};
