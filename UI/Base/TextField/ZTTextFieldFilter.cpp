/*
 * Holds the text rules as plain string functions: the cut to a length that keeps surrogate pairs
 * whole, and the two rule sets built on it.
 */
#include "Base/TextField/ZTTextFieldFilter.h"

namespace ZTTextFieldFilter {

QString limited(const QString &text, int maxLength)
{
    if (maxLength <= 0 || text.size() <= maxLength)
        return text;
    int end = maxLength;
    // Never leave the high half of a pair without its low half.
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

QString filtered(const QString &text, bool allowNewline, int maxLength)
{
    QString result = text;
    if (!allowNewline)
        result.remove(QLatin1Char('\n'));
    return limited(result, maxLength);
}

QString filteredNumber(const QString &text, int maxLength, bool numberOnly)
{
    QString result = text;
    result.remove(QLatin1Char('\n'));
    // The limit is applied before the non-digits are removed, so in digits-only mode the result
    // can be shorter than the limit.
    result = limited(result, maxLength);
    if (!numberOnly)
        return result;
    QString digits;
    for (QChar c : std::as_const(result)) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    // Only one zero goes: "007" becomes "07", and "0" stays. Input with no digits, such as "ab",
    // comes out as "0".
    if (digits.size() >= 2 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    return digits;
}

} // namespace ZTTextFieldFilter
