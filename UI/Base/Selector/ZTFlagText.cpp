/*
 * Decides per font whether the regional indicator pairs that form flags can be drawn, and
 * otherwise maps each indicator to its plain capital letter; displayed picks between the text as
 * it is and its lettered form.
 */
#include "Base/Selector/ZTFlagText.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>

namespace {

constexpr char32_t kFirstIndicator = 0x1F1E6; // REGIONAL INDICATOR SYMBOL LETTER A
constexpr char32_t kLastIndicator = 0x1F1FF;

bool isIndicator(char32_t c)
{
    return c >= kFirstIndicator && c <= kLastIndicator;
}

} // namespace

namespace ZTFlagText {

bool canDrawFlags(const QFont &font)
{
    // Cached by font key, so each font is laid out only once.
    static QHash<QString, bool> known;
    const QString key = font.key();
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    // The font's own glyphs or a fallback's: a missing glyph is index 0.
    const char32_t sample[2] = {kFirstIndicator + ('J' - 'A'), kFirstIndicator + ('P' - 'A')};
    QTextLayout layout(QString::fromUcs4(sample, 2), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // Stays false when the layout yields no glyph at all; the first missing glyph stops both
    // loops.
    bool drawn = false;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            drawn = glyph != 0;
            if (!drawn)
                break;
        }
        if (!drawn)
            break;
    }
    known.insert(key, drawn);
    return drawn;
}

QString withLetters(const QString &text)
{
    const QList<uint> codePoints = text.toUcs4();
    QString out;
    out.reserve(text.size());
    for (const uint c : codePoints) {
        // An indicator maps by its distance from the first: kFirstIndicator + 9 becomes 'A' + 9,
        // that is 'J'.
        if (isIndicator(c))
            out += QChar(u'A' + (c - kFirstIndicator));
        else
            out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1);
    }
    return out;
}

QString displayed(const QString &text, const QFont &font)
{
    return canDrawFlags(font) ? text : withLetters(text);
}

} // namespace ZTFlagText
