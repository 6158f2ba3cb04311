/*
 * A pink pill that places an icon, a title or both: effectiveIconPosition reduces the stored
 * position to what the content allows, and the static layout computes the icon and title rects
 * that paintEvent draws. The base's side padding is cleared here, and sizeHint adds a fixed 36
 * instead.
 */
#include "Base/Button/MVThemeIconButton.h"

#include "Appearance/KKDisabledButtonColors.h"

#include <QPainter>

MVThemeIconButton::MVThemeIconButton(QWidget *parent)
    : MVThemeButton(parent)
{
    setPadding(QMarginsF());
    setIconSize(QSize(16, 16));
}

void MVThemeIconButton::setIconPosition(int position)
{
    m_iconPosition = position;
    updateGeometry();
    update();
}

void MVThemeIconButton::setSpacingBetweenImageAndTitle(double spacing)
{
    m_spacing = spacing;
    update();
}

int MVThemeIconButton::effectiveIconPosition(bool hasIcon, bool hasText, int position)
{
    // No icon means text-only (0) even without text, and no text means icon-only (1); of the
    // paired values only 3, 7 and 8 are kept, and any other becomes 2.
    if (!hasIcon)
        return 0;
    if (!hasText)
        return 1;
    if (position == 3 || position == 7 || position == 8)
        return position;
    return 2;
}

int MVThemeIconButton::effectiveIconPosition() const
{
    return effectiveIconPosition(!icon().isNull(), !text().isEmpty(), m_iconPosition);
}

MVThemeIconButton::Layout MVThemeIconButton::layout(QSizeF size, QSizeF icon, QSizeF text, int position,
                                                     double spacing, const QMarginsF &padding)
{
    Layout out;
    const double W = size.width();
    const double H = size.height();
    auto place = [&](QSizeF s) {
        // A positive left or top padding pins the item there; otherwise it is centred on that
        // axis.
        const double x = padding.left() > 0 ? padding.left() : (W - s.width()) / 2;
        const double y = padding.top() > 0 ? padding.top() : (H - s.height()) / 2;
        return QRectF(x, y, s.width(), s.height());
    };
    if (position == 0) {
        out.text = place(text);
        return out;
    }
    if (position == 1) {
        out.icon = place(icon);
        return out;
    }
    // Positions 2 and 7 put the icon first; 3 and 8 put the title first.
    const bool iconFirst = position == 2 || position == 7;
    const QSizeF first = iconFirst ? icon : text;
    const QSizeF second = iconFirst ? text : icon;
    const double group = first.width() + spacing + second.width();
    const double x1 = padding.left() > 0 ? padding.left() : (W - group) / 2;
    auto y = [&](QSizeF s, QSizeF other) {
        // Only a strictly taller item is pinned to a positive top padding; otherwise it is centred
        // vertically.
        return padding.top() > 0 && s.height() > other.height() ? padding.top() : (H - s.height()) / 2;
    };
    const QRectF r1(x1, y(first, second), first.width(), first.height());
    // Example with no padding, size 100×36, icon 16×16, title 40×15, spacing 4, position 2: icon
    // at (20,10), title at (40,10.5).
    const QRectF r2(r1.right() + spacing, y(second, first), second.width(), second.height());
    out.icon = iconFirst ? r1 : r2;
    out.text = iconFirst ? r2 : r1;
    return out;
}

QSizeF MVThemeIconButton::textSize() const
{
    if (text().isEmpty())
        return QSizeF(0, 0);
    const QFontMetricsF metrics(font());
    return {std::ceil(metrics.horizontalAdvance(text())), std::ceil(metrics.height())};
}

QSize MVThemeIconButton::sizeHint() const
{
    const int position = effectiveIconPosition();
    const QMarginsF p = padding();
    const QSizeF icon = QSizeF(iconSize());
    const QSizeF text = textSize();
    QSizeF size;
    if (position == 0)
        size = text;
    else if (position == 1)
        size = icon;
    else
        size = QSizeF(icon.width() + text.width() + m_spacing, std::max(icon.height(), text.height()));
    size += QSizeF(p.left() + p.right(), p.top() + p.bottom());
    // The pill's own ends: keep the content clear of the rounding.
    return QSize(int(std::ceil(size.width())) + 36, std::max(36, int(std::ceil(size.height()))));
}

void MVThemeIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
    const int position = effectiveIconPosition();
    const Layout l = layout(QSizeF(size()), QSizeF(iconSize()), textSize(), position, m_spacing, padding());
    // Set after the background, so the 0.7 opacity dims only the icon and title while pressed.
    painter.setOpacity(isDown() ? 0.7 : 1.0);
    if (position != 0)
        icon().paint(&painter, l.icon.toRect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    if (position != 1) {
        painter.setPen(isEnabled() ? QColor(Qt::white) : KKDisabledButtonColors::title(palette()));
        painter.drawText(l.text, Qt::AlignCenter, text());
    }
}
