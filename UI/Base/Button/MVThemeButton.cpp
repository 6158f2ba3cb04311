/*
 * Paints a gradient pill with a white, word-wrapped title; paintBackground is split out so
 * subclasses reuse the fill, pressed shade and focus ring and draw their own content. Size comes
 * from the title's metrics plus padding, with a floor of 36 pixels of height, and a font change
 * recomputes it.
 */
#include "Base/Button/MVThemeButton.h"

#include "Appearance/KKDisabledButtonColors.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>

MVThemeButton::MVThemeButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // Overrides the header's zero padding with 18 on each side.
    m_padding = QMarginsF(18, 0, 18, 0);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
}

QColor MVThemeButton::gradientTop()
{
    return QColor(0xDE, 0x02, 0x7D);
}

QColor MVThemeButton::gradientBottom()
{
    return QColor(0xCC, 0x00, 0x72);
}

void MVThemeButton::setPadding(const QMarginsF &padding)
{
    m_padding = padding;
    updateGeometry();
}

void MVThemeButton::setAutoresizesCornerRadius(bool autoresizes)
{
    m_autoresizesCornerRadius = autoresizes;
    update();
}

double MVThemeButton::cornerRadius() const
{
    const double half = std::min(width(), height()) / 2.0;
    // With auto-resizing off, 18 is the cap, still limited to half the smaller side, so a
    // 30-pixel-high pill gets 15.
    return m_autoresizesCornerRadius ? half : std::min(18.0, half);
}

void MVThemeButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

QSize MVThemeButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Example: a title 50.3 wide rounds up to 51, and 36 of padding makes 87; the height is at
    // least 36 whatever the font.
    const double w = std::ceil(metrics.horizontalAdvance(text())) + m_padding.left() + m_padding.right();
    const double h = std::ceil(metrics.height()) + m_padding.top() + m_padding.bottom();
    // Without vertical padding the pill keeps the height it is drawn for.
    return QSize(int(w), std::max(int(h), 36));
}

void MVThemeButton::paintBackground(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const double r = cornerRadius();
    path.addRoundedRect(QRectF(rect()), r, r);
    if (!isEnabled()) {
        // The palette's grey button, not a paled pink: white on the paled
        // pink read 3.2:1, and the grey says "not now" as plainly.
        painter.fillPath(path, KKDisabledButtonColors::fill(palette()));
        // Disabled pills stop here: no pressed shade and no focus ring.
        return;
    }
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, gradientTop());
    gradient.setColorAt(1, gradientBottom());
    painter.fillPath(path, gradient);
    if (isDown())
        painter.fillPath(path, QColor(0, 0, 0, 40));
    if (hasFocus() && m_keyboardFocus) {
        painter.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
        // The ring sits 2 pixels inside, with the radius reduced by the same 2 so it follows the
        // edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), r - 2, r - 2);
    }
}

void MVThemeButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
    painter.setPen(isEnabled() ? QColor(Qt::white) : KKDisabledButtonColors::title(palette()));
    painter.drawText(QRectF(rect()).marginsRemoved(m_padding), Qt::AlignCenter | Qt::TextWordWrap, text());
}

void MVThemeButton::focusInEvent(QFocusEvent *event)
{
    // The ring shows only for keyboard focus.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void MVThemeButton::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
}
