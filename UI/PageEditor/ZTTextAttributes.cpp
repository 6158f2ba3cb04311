/*
 * Converts the text tool's attributes to and from Qt character and paragraph formats. charFormat
 * and blockFormat build formats from whatever values are held, fromFormats reads a text's formats
 * back into attributes, and the two static helpers map between the 0/1/2 alignment values and Qt
 * alignment flags in both directions.
 */
#include "PageEditor/ZTTextAttributes.h"

QTextCharFormat ZTTextAttributes::charFormat() const
{
    QTextCharFormat format;
    if (font)
        format.setFont(*font, QTextCharFormat::FontPropertiesAll);
    // Underline is on only when the style is exactly 1; an absent style counts as 0, so it gives
    // no underline.
    format.setFontUnderline(underlineStyle.value_or(0) == 1);
    format.setForeground(foregroundColor);
    return format;
}

QTextBlockFormat ZTTextAttributes::blockFormat() const
{
    QTextBlockFormat format;
    // An absent alignment gives a left-aligned paragraph.
    format.setAlignment(qtAlignment(alignment.value_or(Left)));
    return format;
}

ZTTextAttributes ZTTextAttributes::fromFormats(const QTextCharFormat &characters, const QTextBlockFormat &paragraph)
{
    ZTTextAttributes attributes;
    attributes.font = characters.font();
    attributes.underlineStyle = characters.fontUnderline() ? 1 : 0;
    attributes.alignment = alignmentValue(paragraph.alignment());
    // Without an explicit foreground brush the default black is kept rather than reading the
    // format's unset brush.
    if (characters.hasProperty(QTextFormat::ForegroundBrush))
        attributes.foregroundColor = characters.foreground().color();
    return attributes;
}

Qt::Alignment ZTTextAttributes::qtAlignment(int alignment)
{
    switch (alignment) {
    case Right:
        return Qt::AlignRight;
    case Center:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

int ZTTextAttributes::alignmentValue(Qt::Alignment alignment)
{
    // Centre is tested before right, so flags that carry both read as centre; anything else,
    // justify included, reads as left.
    if (alignment & Qt::AlignHCenter)
        return Center;
    if (alignment & Qt::AlignRight)
        return Right;
    return Left;
}
