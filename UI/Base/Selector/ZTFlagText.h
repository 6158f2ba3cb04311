#pragma once

#include <QString>

class QFont;

// Country flags in texts the screens show. A flag is a pair of regional
// indicator letters that only a colour emoji font draws; where no font on the
// machine has them they would show as two empty boxes, so the pair is shown
// as its two plain letters instead ("JP").
namespace ZTFlagText {

// Whether some font reachable from `font` draws the flag glyphs.
bool canDrawFlags(const QFont &font);
// The text with every flag in it as drawn by `font`, or as its letters.
QString displayed(const QString &text, const QFont &font);
// The text with every flag as its letters, whatever the fonts.
QString withLetters(const QString &text);

} // namespace ZTFlagText
