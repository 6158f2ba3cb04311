#pragma once

#include <QString>

// The text rules of the single-line fields, as pure functions so they can be
// checked as tables. Lengths count UTF-16 code units, but a cut never splits
// a surrogate pair: a character that does not fit whole is dropped whole.
namespace ZTTextFieldFilter {

// Cuts `text` to at most `maxLength` code units (0: no limit).
QString limited(const QString &text, int maxLength);
// Line feeds removed unless allowed, then the length limit.
QString filtered(const QString &text, bool allowNewline, int maxLength);
// The number field's rule: line feeds go, the length limit, then (digits only)
// everything but 0-9 goes, one leading "0" of a longer number is dropped and
// an empty result reads "0".
QString filteredNumber(const QString &text, int maxLength, bool numberOnly);

} // namespace ZTTextFieldFilter
