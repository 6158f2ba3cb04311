#pragma once

#include <QColor>
#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <optional>

// The attributes of a text element's look, as the text tool keeps them: a
// font (sizes are page pixels), an underline style, a paragraph alignment
// (0 left, 1 right, 2 centre) and a colour. Missing values are absent.
struct ZTTextAttributes
{
    enum Alignment { Left = 0, Right = 1, Center = 2 };

    std::optional<QFont> font;
    std::optional<int> underlineStyle;
    // Present while a paragraph style is held.
    std::optional<int> alignment;
    QColor foregroundColor = Qt::black;

    // The character part, to insert or merge into a text.
    QTextCharFormat charFormat() const;
    // The paragraph part (alignment), when there is one.
    QTextBlockFormat blockFormat() const;
    // The attributes of a text's character and paragraph formats.
    static ZTTextAttributes fromFormats(const QTextCharFormat &characters, const QTextBlockFormat &paragraph);

    static Qt::Alignment qtAlignment(int alignment);
    static int alignmentValue(Qt::Alignment alignment);
};
