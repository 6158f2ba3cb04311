/*
 * Draws a toolbar button with an icon centred above a caption label, and fades both through two
 * alphas: a grey rounded plate behind them and the content in front. Setters store a value and
 * call layoutParts, which places the icon rectangle and the child label for the current size;
 * resizeEvent does the same. sizeHint and sizeThatFits measure the same pieces through captionSize
 * and fittedSize. The mouse handlers track m_pressed themselves and call setAlphas, and the click
 * is issued from the release handler only when the pointer is still inside.
 */
#include "Base/Button/MVToolbarButton.h"

#include "Base/ZTColorFunctions.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

MVToolbarButton::MVToolbarButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // The caption is a child label with its own opacity effect, so setAlphas can fade it together
    // with the icon; it lets mouse events through to the button.
    m_titleLabel = new QLabel(this);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_titleLabel->setGraphicsEffect(new QGraphicsOpacityEffect(m_titleLabel));
    QFont f = m_titleLabel->font();
    f.setPixelSize(11);
    m_titleLabel->setFont(f);
    // No icon takes room until setImage gives one.
    setIconSize(QSize(0, 0));
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAlphas(0, normalAlphaValue());
}

void MVToolbarButton::setImage(const QIcon &image, QSize size)
{
    setIcon(image);
    // A null icon gets size 0 x 0, so fittedSize and layoutParts leave no room for it.
    setIconSize(image.isNull() ? QSize(0, 0) : size);
    updateGeometry();
    layoutParts();
}

void MVToolbarButton::setTitle(const QString &title)
{
    m_title = title;
    m_titleLabel->setText(title);
    // Only with a width limit does the length change the font: "Notifications" has 13 characters
    // and drops to 9 px with word wrap, while a 12-character title stays at 11 px on one line.
    if (m_preferredMaxLayoutWidth > 0) {
        QFont f = m_titleLabel->font();
        const bool longTitle = title.size() >= 13;
        f.setPixelSize(longTitle ? 9 : 11);
        m_titleLabel->setFont(f);
        m_titleLabel->setWordWrap(longTitle);
    }
    setAccessibleName(title);
    updateGeometry();
    layoutParts();
}

void MVToolbarButton::setPreferredMaxLayoutWidth(double width)
{
    m_preferredMaxLayoutWidth = width;
    updateGeometry();
    layoutParts();
}

void MVToolbarButton::setSpacingBetweenImageAndTitle(double spacing)
{
    m_spacing = spacing;
    layoutParts();
}

void MVToolbarButton::setPadding(double padding)
{
    m_padding = padding;
}

QSizeF MVToolbarButton::fittedSize(QSizeF icon, QSizeF caption, double spacing, double padding)
{
    // An empty caption (or an invalid size) counts as nothing, gap included.
    const QSizeF text = caption.isEmpty() ? QSizeF(0, 0) : caption;
    // Example: icon 24 x 24, caption 40 x 14, spacing 5 and padding 5 give 50 x 53, that is 40 +
    // 10 wide and 24 + 5 + 14 + 10 tall.
    const QSizeF image = icon.isEmpty() ? QSizeF(0, 0) : icon;
    const double gap = caption.isEmpty() ? 0 : spacing;
    return {std::max(image.width(), text.width()) + 2 * padding, image.height() + gap + text.height() + 2 * padding};
}

QSizeF MVToolbarButton::captionSize(double maxWidth) const
{
    if (m_title.isEmpty())
        return QSizeF(0, 0);
    const QFontMetricsF metrics(m_titleLabel->font());
    // One line: the advance rounded up and cut to maxWidth, with the height of a single line.
    if (!m_titleLabel->wordWrap())
        return {std::min(std::ceil(metrics.horizontalAdvance(m_title)), maxWidth), std::ceil(metrics.height())};
    // Wrapped: measured in a box maxWidth wide and tall enough for any text, then the height is
    // held to two lines.
    const QRectF r = metrics.boundingRect(QRectF(0, 0, maxWidth, 1e6), Qt::AlignCenter | Qt::TextWordWrap, m_title);
    // At most two lines.
    return {std::ceil(r.width()), std::min(std::ceil(r.height()), std::ceil(metrics.height() * 2))};
}

QSize MVToolbarButton::sizeThatFits(QSize bounds) const
{
    // The caption may use the bounds' width less the padding on both sides, never below 0, and the
    // result is then held within bounds.
    const QSizeF caption = captionSize(std::max(0.0, bounds.width() - 2 * m_padding));
    const QSizeF fitted = fittedSize(QSizeF(iconSize()), caption, m_spacing, m_padding);
    return QSize(int(std::ceil(std::min<double>(fitted.width(), bounds.width()))),
                 int(std::ceil(std::min<double>(fitted.height(), bounds.height()))));
}

QSize MVToolbarButton::sizeHint() const
{
    // Without a width limit, 2^20 pixels stands in for an unbounded width and height.
    const int big = 1 << 20;
    return sizeThatFits(QSize(m_preferredMaxLayoutWidth > 0 ? int(m_preferredMaxLayoutWidth) : big, big));
}

void MVToolbarButton::layoutParts()
{
    const double W = width();
    const double H = height();
    const QSizeF icon(iconSize());
    // The caption's width is the preferred width less the padding when one is set, but never more
    // than the widget's width.
    const double limit = m_preferredMaxLayoutWidth > 0 ? m_preferredMaxLayoutWidth - 2 * m_padding : W;
    const QSizeF caption = captionSize(std::max(0.0, std::min(limit, W)));
    const double gap = caption.isEmpty() ? 0 : m_spacing;
    // Icon, gap and caption form one stack centred vertically: at H 60 with a 24 px icon, a 14 px
    // caption and gap 5, the stack is 43 tall, the icon starts at 8.5 and the caption at 37.5.
    const double content = icon.height() + caption.height() + gap;
    m_iconRect = QRectF((W - icon.width()) / 2, (H - content) / 2, icon.width(), icon.height());
    m_titleLabel->setGeometry(QRectF((W - caption.width()) / 2, m_iconRect.bottom() + gap, caption.width(),
                                     caption.height())
                                  .toAlignedRect());
    // Without a title the caption is empty and its label hidden.
    m_titleLabel->setVisible(!caption.isEmpty());
    update();
}

void MVToolbarButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    layoutParts();
}

void MVToolbarButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    // The label follows the button's palette, so its text colour changes with the theme.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        m_titleLabel->setPalette(palette());
}

void MVToolbarButton::setAlphas(double plate, double content)
{
    m_plateAlpha = plate;
    m_contentAlpha = content;
    // Only the caption needs the effect; the icon and plate take their alphas in paintEvent.
    static_cast<QGraphicsOpacityEffect *>(m_titleLabel->graphicsEffect())->setOpacity(content);
    update();
}

void MVToolbarButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    // While pressed, the press look stays whatever the pointer does.
    if (!m_pressed)
        setAlphas(0.3, m_contentAlpha);
}

void MVToolbarButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    if (!m_pressed)
        setAlphas(0, m_contentAlpha);
}

void MVToolbarButton::mousePressEvent(QMouseEvent *event)
{
    // Only the left button is handled here; the base press handler does not run for it, so the
    // release handler issues the click itself.
    if (event->button() != Qt::LeftButton)
        return QAbstractButton::mousePressEvent(event);
    m_pressed = true;
    setAlphas(0.5, highlightedAlphaValue());
    event->accept();
}

void MVToolbarButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QAbstractButton::mouseReleaseEvent(event);
    m_pressed = false;
    // Releasing inside restores the hover plate and clicks; releasing outside drops the plate and
    // nothing is clicked.
    const bool inside = rect().contains(event->position().toPoint());
    setAlphas(inside ? 0.3 : 0, normalAlphaValue());
    if (inside)
        click();
}

void MVToolbarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_plateAlpha > 0) {
        // The grey is half transparent and is further scaled by m_plateAlpha, giving an effective
        // alpha of 0.15 on hover and 0.25 when pressed.
        QColor plate = QColor::fromRgbF(0.5, 0.5, 0.5, 0.5);
        painter.setOpacity(m_plateAlpha);
        painter.setPen(Qt::NoPen);
        painter.setBrush(plate);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    // The icon takes the content alpha here; the caption gets the same value through its opacity
    // effect.
    painter.setOpacity(m_contentAlpha);
    // The disabled and checked states pick the icon's matching variant.
    if (!icon().isNull())
        icon().paint(&painter, m_iconRect.toRect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled,
                     isChecked() ? QIcon::On : QIcon::Off);
}
