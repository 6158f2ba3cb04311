/*
 * Builds, measures and draws one-line titles. The factories store text, font, colour and a
 * horizontal-only alignment. size() reports the advance width and the font's line height. draw()
 * elides the text to the rectangle's width and centres it vertically. ZTStringAttributes bundles
 * an alignment, an elide mode, the system font of a size and an optional colour.
 */
#include "Base/ZTAttributedString.h"

#include "Base/ZTTextHelpers.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

ZTAttributedString ZTAttributedString::attrStringWithString(const QString &text, double fontSize)
{
    // A null text becomes an empty, non-null string before it reaches the other factories.
    return attrStringWithColor(text.isNull() ? QStringLiteral("") : text, Qt::black, fontSize);
}

ZTAttributedString ZTAttributedString::attrStringWithColor(const QString &text, const QColor &color,
                                                           double fontSize, Qt::Alignment alignment)
{
    return attrStringWithFont(text, ZTTextHelpers::systemFont(fontSize), alignment, color);
}

ZTAttributedString ZTAttributedString::attrStringWithFont(const QString &text, const QFont &font,
                                                          Qt::Alignment alignment, const QColor &color)
{
    ZTAttributedString string;
    string.m_text = text;
    string.m_font = font;
    // Vertical flags are dropped because draw always adds AlignVCenter itself.
    string.m_alignment = alignment & Qt::AlignHorizontal_Mask;
    string.m_color = color;
    return string;
}

QSizeF ZTAttributedString::size() const
{
    const QFontMetricsF metrics(m_font);
    // The height is the font's line height, not the height of the text's glyphs, so an empty text
    // still measures one line high.
    return {metrics.horizontalAdvance(m_text), metrics.height()};
}

void ZTAttributedString::draw(QPainter &painter, const QRectF &rect) const
{
    // An empty text or a rectangle without width draws nothing and leaves the painter untouched.
    if (m_text.isEmpty() || rect.width() <= 0)
        return;
    // save and restore return the caller's font and pen afterwards.
    painter.save();
    painter.setFont(m_font);
    painter.setPen(m_color);
    const QFontMetricsF metrics(m_font);
    // A title wider than the rectangle loses its tail and gets an ellipsis, and the result fits
    // within rect.width().
    const QString shown = metrics.elidedText(m_text, m_elide, rect.width());
    painter.drawText(rect, int(m_alignment | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
    painter.restore();
}

ZTStringAttributes ZTStringAttributes::attributesWithTextAlignment(Qt::Alignment alignment,
                                                                   Qt::TextElideMode lineBreakMode, double fontSize,
                                                                   std::optional<QColor> color)
{
    ZTStringAttributes attributes;
    attributes.alignment = alignment;
    attributes.lineBreakMode = lineBreakMode;
    attributes.font = ZTTextHelpers::systemFont(fontSize);
    attributes.color = color;
    return attributes;
}
