/*
 * A button that paints its own image and title, with KKButtonCell doing all the geometry. Each
 * geometry query measures the title with the effective font, takes the icon size, then asks the
 * cell for a size or rectangles within the widget's own rect. Nothing is cached, so each setter
 * only calls layoutChanged() to have the size hint read again and the button repainted. Painting
 * scales about the centre, dims the button when disabled or pressed, then draws the image, the
 * elided title and a keyboard focus ring.
 */
#include "Button/KKImageTitleButton.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <cmath>

namespace {

constexpr double kSpacingOfNewButtons = 7.0;

// Wrapping and clipping modes give no elision, so their titles are only cut by the clip.
Qt::TextElideMode elideMode(KKLineBreakMode mode)
{
    switch (mode) {
    case KKLineBreakMode::TruncatingHead:
        return Qt::ElideLeft;
    case KKLineBreakMode::TruncatingMiddle:
        return Qt::ElideMiddle;
    case KKLineBreakMode::TruncatingTail:
        return Qt::ElideRight;
    default:
        return Qt::ElideNone;
    }
}

} // namespace

KKImageTitleButton::KKImageTitleButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // Tab focus only: a mouse click does not give the button the keyboard.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // With a fixed policy, layouts give the button exactly its size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KKImageTitleButton::configure(const QIcon &image, const QString &title, const QColor &color,
                                   const std::optional<QFont> &font)
{
    setIcon(image);
    const QList<QSize> sizes = image.availableSizes();
    // The icon's first listed size becomes the drawn size; an icon that lists no sizes keeps the
    // current iconSize().
    if (!sizes.isEmpty())
        setIconSize(sizes.first());
    setText(title);
    // configure resets the position and spacing, so earlier calls to those setters are
    // overwritten.
    m_cell.setImagePosition(KKImagePosition::ImageLeft);
    m_cell.setSpacingBetweenImageAndTitle(kSpacingOfNewButtons);
    m_titleColor = color;
    m_titleFont = font;
    layoutChanged();
}

void KKImageTitleButton::setSpacingBetweenImageAndTitle(double spacing)
{
    m_cell.setSpacingBetweenImageAndTitle(spacing);
    layoutChanged();
}

void KKImageTitleButton::setPadding(const QMarginsF &padding)
{
    m_cell.setPadding(padding);
    layoutChanged();
}

void KKImageTitleButton::setImagePosition(KKImagePosition position)
{
    m_cell.setImagePosition(position);
    layoutChanged();
}

void KKImageTitleButton::setLineBreakMode(KKLineBreakMode mode)
{
    m_cell.setLineBreakMode(mode);
    layoutChanged();
}

void KKImageTitleButton::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    // A colour does not change the geometry, so a repaint is enough.
    update();
}

void KKImageTitleButton::setTitleFont(const std::optional<QFont> &font)
{
    m_titleFont = font;
    layoutChanged();
}

void KKImageTitleButton::layoutChanged()
{
    // updateGeometry makes the layout read sizeHint again; update repaints with the new
    // rectangles.
    updateGeometry();
    update();
}

QFont KKImageTitleButton::effectiveTitleFont() const
{
    return m_titleFont ? *m_titleFont : font();
}

QSizeF KKImageTitleButton::titleSize() const
{
    // An image-only button measures no title, so its text never affects the size or layout.
    if (text().isEmpty() || m_cell.imagePosition() == KKImagePosition::ImageOnly)
        return QSizeF(0, 0);
    const QFontMetricsF metrics(effectiveTitleFont());
    // Rounded up to whole points so the measured width does not fall short of the drawn text.
    return QSizeF(std::ceil(metrics.horizontalAdvance(text())), std::ceil(metrics.height()));
}

QSizeF KKImageTitleButton::imageSize() const
{
    if (icon().isNull() || m_cell.imagePosition() == KKImagePosition::NoImage)
        return QSizeF(0, 0);
    return QSizeF(iconSize());
}

QRectF KKImageTitleButton::titleRect() const
{
    return m_cell.titleRectForBounds(QRectF(rect()), titleSize(), imageSize());
}

QRectF KKImageTitleButton::imageRect() const
{
    return m_cell.imageRectForBounds(QRectF(rect()), titleSize(), imageSize());
}

QSize KKImageTitleButton::sizeHint() const
{
    // The cell ignores the bounds when sizing, so the current rect does not feed back into the
    // hint.
    const QSizeF size = m_cell.cellSizeForBounds(QRectF(rect()), titleSize(), imageSize());
    // Rounded up: an 80.4-wide cell gives 81.
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

QSize KKImageTitleButton::minimumSizeHint() const
{
    // Equal to sizeHint, so a layout never squeezes the button below its content.
    return sizeHint();
}

void KKImageTitleButton::changeEvent(QEvent *event)
{
    // A font change alters the measured title, so the hint is recomputed.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QAbstractButton::changeEvent(event);
}

void KKImageTitleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // The painter is scaled about the widget's centre, so the content grows or shrinks in place.
    const double scale = drawingScale();
    if (scale != 1.0) {
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.scale(scale, scale);
        painter.translate(-centre);
    }
    // Pushed in while held, faded when disabled.
    if (!isEnabled())
        painter.setOpacity(0.4);
    else if (isDown())
        painter.setOpacity(0.6);

    const QRectF image = imageRect();
    if (!image.isEmpty()) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        // The pixmap is fetched at the widget's pixel ratio and for the checked state, so an
        // icon's On and Off pictures follow isChecked().
        const QPixmap pixmap = icon().pixmap(iconSize(), devicePixelRatioF(), mode, isChecked() ? QIcon::On : QIcon::Off);
        painter.drawPixmap(image, pixmap, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    }

    const QRectF title = titleRect();
    if (!title.isEmpty()) {
        const QFont titleFont = effectiveTitleFont();
        painter.setFont(titleFont);
        painter.setPen(m_titleColor.isValid() ? m_titleColor : palette().color(QPalette::ButtonText));
        // What lies outside the button is cut or elided as the break mode says.
        const QRectF visible = title.intersected(QRectF(rect()));
        // Eliding counts only the part of the title rect inside the widget; the half-point slack
        // keeps text that measures a fraction over from being elided.
        const QString shown = QFontMetricsF(titleFont).elidedText(text(), elideMode(m_cell.lineBreakMode()),
                                                                  visible.width() + 0.5);
        painter.save();
        // With TextDontClip below, this clip is the only one, so overflowing text is cut at the
        // widget's edge.
        painter.setClipRect(rect());
        // Centred in its rectangle, as a button cell draws its title.
        painter.drawText(title, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, shown);
        painter.restore();
    }

    // The ring only for focus that came from the keyboard.
    QStyleOption option;
    option.initFrom(this);
    // The ring is drawn only when focus arrived by keyboard, so mouse focus draws none.
    if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange)) {
        // Full opacity keeps the ring from being dimmed along with a pressed or disabled button.
        painter.setOpacity(1.0);
        QPen pen(palette().color(QPalette::Highlight));
        pen.setWidthF(1.5);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Inset by one pixel so the 1.5-wide pen stays inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}
