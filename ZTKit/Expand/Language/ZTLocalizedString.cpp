/*
 * Looks up texts through the shared helper and fills printf-style placeholders without calling
 * printf. ZTFormatLocalizedText walks the text once: plain characters are copied, "%%" becomes
 * "%", readPlaceholder parses the position, flags, width, precision, length modifiers and
 * conversion, and render turns the matching argument into text and pads it. Placeholders without a
 * position take the arguments in turn, and positional ones do not move that counter.
 */
#include "Expand/Language/ZTLocalizedString.h"

#include "Expand/Language/ZTHelper.h"

namespace {

// A translation decides the width; cap it so a bad one cannot make us allocate much.
constexpr int kMaximumWidth = 64;

// ASCII digits only, so digits of other scripts end a number.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int readNumber(const QString &text, qsizetype &at)
{
    int value = 0;
    while (at < text.size() && isDigit(text.at(at))) {
        // Clamped so that a long run of digits cannot overflow int; "123" gives 123 and leaves at
        // on the next character.
        value = std::min(value * 10 + text.at(at).digitValue(), 1000000);
        ++at;
    }
    return value;
}

struct Placeholder
{
    int position = 0; // 1-based when written as %n$
    bool leftAlign = false;
    bool zeroPad = false;
    int width = 0;
    // -1 means that no precision was written.
    int precision = -1;
    QChar conversion;
};

QString render(const Placeholder &placeholder, const QVariant &argument)
{
    // A missing argument, one whose index is past the list, renders as empty text with no padding.
    if (!argument.isValid())
        return {};
    QString text;
    bool numeric = true;
    switch (placeholder.conversion.toLatin1()) {
    case 'd':
    case 'i':
        // Length modifiers are skipped by the parser, so every integer conversion reads the
        // argument at 64 bits.
        text = QString::number(argument.toLongLong());
        break;
    case 'u':
        text = QString::number(argument.toULongLong());
        break;
    case 'x':
        text = QString::number(argument.toULongLong(), 16);
        break;
    case 'X':
        text = QString::number(argument.toULongLong(), 16).toUpper();
        break;
    case 'o':
        text = QString::number(argument.toULongLong(), 8);
        break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
        // The default precision is 6, as in printf, and a written precision is capped at 32.
        text = QString::number(argument.toDouble(), placeholder.conversion.toLatin1(),
                               placeholder.precision < 0 ? 6 : std::min(placeholder.precision, 32));
        break;
    case 'c':
        text = QChar(char16_t(argument.toUInt()));
        numeric = false;
        break;
    default: // '@', 's'
        text = argument.toString();
        numeric = false;
        break;
    }
    // The width is capped at kMaximumWidth, and a text that is already that wide or wider is
    // returned unchanged.
    const int width = std::min(placeholder.width, kMaximumWidth);
    if (text.size() >= width)
        return text;
    // Left alignment takes precedence over zero padding, as in printf.
    if (placeholder.leftAlign)
        return text.leftJustified(width, QLatin1Char(' '));
    // Zero padding applies only to numeric conversions and goes after the sign: "%05d" with -42
    // gives "-" plus "42" padded to 4, which is "-0042".
    if (placeholder.zeroPad && numeric) {
        const bool negative = text.startsWith(QLatin1Char('-'));
        const QString digits = negative ? text.mid(1) : text;
        return (negative ? QStringLiteral("-") : QString()) + digits.rightJustified(width - (negative ? 1 : 0), QLatin1Char('0'));
    }
    return text.rightJustified(width, QLatin1Char(' '));
}

// Reads the placeholder after the '%' at `at`; on success `at` is past it.
bool readPlaceholder(const QString &text, qsizetype &at, Placeholder &placeholder)
{
    qsizetype i = at + 1;
    const qsizetype positionStart = i;
    const int number = readNumber(text, i);
    // Digits followed by '$' are a position, as in "%2$@"; otherwise they are rewound and read
    // again below as a width, so "%5d" has width 5. "%0$" does not count as a position.
    if (i > positionStart && i < text.size() && text.at(i) == QLatin1Char('$') && number > 0) {
        placeholder.position = number;
        ++i;
    } else {
        i = positionStart;
    }
    // '+', ' ', '#' and '\'' are accepted but ignored; only '-' and '0' have an effect.
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('-'))
            placeholder.leftAlign = true;
        else if (c == QLatin1Char('0'))
            placeholder.zeroPad = true;
        else if (c != QLatin1Char('+') && c != QLatin1Char(' ') && c != QLatin1Char('#') && c != QLatin1Char('\''))
            break;
    }
    placeholder.width = readNumber(text, i);
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        ++i;
        placeholder.precision = readNumber(text, i);
    }
    // Length modifiers such as l, ll and z are skipped.
    while (i < text.size() && QStringLiteral("hlqLzjt").contains(text.at(i)))
        ++i;
    // An unknown conversion, or a text that ends in the middle of a placeholder, fails, and the
    // caller then copies the '%' literally.
    if (i >= text.size() || !QStringLiteral("@sdiuxXofFeEgGcDUO").contains(text.at(i)))
        return false;
    const QChar conversion = text.at(i);
    // Upper-case D, U and O are the long forms of d, u and o.
    placeholder.conversion = conversion == QLatin1Char('D') ? QLatin1Char('d')
        : conversion == QLatin1Char('U')                    ? QLatin1Char('u')
        : conversion == QLatin1Char('O')                    ? QLatin1Char('o')
                                                            : conversion;
    at = i + 1;
    return true;
}

} // namespace

QString ZTLocalizedStringForKey(const QString &key)
{
    return ZTHelper::helper().localizedString(key);
}

QString ZTLocalizedString(const QString &key)
{
    return ZTLocalizedStringForKey(key);
}

QString ZTLocalizedStringWithColon(const QString &key)
{
    // The colon follows the resolved language, as set by the helper.
    return ZTLocalizedStringForKey(key) + ZTHelper::helper().colonString();
}

QString ZTFormatLocalizedText(const QString &text, const QVariantList &arguments)
{
    QString result;
    result.reserve(text.size());
    qsizetype next = 0; // the next argument of the placeholders without a position
    for (qsizetype at = 0; at < text.size();) {
        const QChar c = text.at(at);
        if (c != QLatin1Char('%')) {
            result += c;
            ++at;
            continue;
        }
        if (at + 1 < text.size() && text.at(at + 1) == QLatin1Char('%')) {
            result += QLatin1Char('%');
            at += 2;
            continue;
        }
        Placeholder placeholder;
        if (!readPlaceholder(text, at, placeholder)) {
            // Only the '%' is copied, and what follows is scanned again as plain text, so "%k"
            // stays "%k".
            result += c;
            ++at;
            continue;
        }
        // "%2$@ %@" with [a, b] gives "b a": the positional placeholder reads index 1, and the
        // first plain one reads index 0.
        const qsizetype index = placeholder.position > 0 ? placeholder.position - 1 : next++;
        result += render(placeholder, arguments.value(index));
    }
    return result;
}

QString ZTLocalizedStringWithArguments(const QString &key, const QVariantList &arguments)
{
    return ZTFormatLocalizedText(ZTLocalizedString(key), arguments);
}
