#include "Contacts/MVContactsTextField.h"

#include <QFontMetrics>
#include <QPainter>

MVContactsTextField::MVContactsTextField(QWidget *parent)
    : QLineEdit(parent)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // The rounded border is drawn by the field, inside the same insets a
    // border of 1 and a padding of 2 would take.
    setFrame(false);
    setTextMargins(3, 3, 3, 3);
    connect(this, &QLineEdit::textChanged, this, [this] {
        updateGeometry();
        resize(fittingWidth(), height());
    });
    updateStyle();
}

void MVContactsTextField::setPreferredMinimumLayoutWidth(int width)
{
    m_minimumWidth = width;
    updateGeometry();
}

void MVContactsTextField::setPreferredMaxLayoutWidth(int width)
{
    m_maximumWidth = width;
    updateGeometry();
}

void MVContactsTextField::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    updateStyle();
}

void MVContactsTextField::setTextColor(const QColor &color)
{
    m_textColor = color;
    updateStyle();
}

void MVContactsTextField::setPlaceholderColor(const QColor &color)
{
    m_placeholderColor = color;
    updateStyle();
}

void MVContactsTextField::updateStyle()
{
    // Colours through the palette, never a style sheet: a style sheet's text
    // colour makes Qt draw the placeholder, often the field's only label, at
    // half strength.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    if (m_textColor.isValid())
        palette.setColor(QPalette::Text, m_textColor);
    if (m_placeholderColor.isValid())
        palette.setColor(QPalette::PlaceholderText, m_placeholderColor);
    setPalette(palette);
    update();
}

void MVContactsTextField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!hasFocus() || !m_borderColor.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_borderColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

int MVContactsTextField::fittingWidth() const
{
    const QFontMetrics metrics(font());
    const QString shown = text().isEmpty() ? placeholderText() : text();
    // The text plus the border insets and the cursor.
    const int width = metrics.horizontalAdvance(shown) + 2 * 3 + 2 * 2 + 4;
    return std::clamp(width, m_minimumWidth, std::max(m_minimumWidth, m_maximumWidth));
}

QSize MVContactsTextField::sizeHint() const
{
    return {fittingWidth(), QLineEdit::sizeHint().height()};
}
