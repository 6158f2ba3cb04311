#include "Contacts/MVContactsTextField.h"

#include <QFontMetrics>

MVContactsTextField::MVContactsTextField(QWidget *parent)
    : QLineEdit(parent)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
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

void MVContactsTextField::updateStyle()
{
    const QString text =
        m_textColor.isValid() ? QStringLiteral("color: %1;").arg(m_textColor.name(QColor::HexArgb)) : QString();
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: 1px solid transparent;"
                                 " border-radius: 3px; padding: 2px 2px; %1 }"
                                 "QLineEdit:focus { border-color: %2; }")
                      .arg(text, m_borderColor.name()));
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
