/*
 * Splits vCard text into logical lines and each line into group, name, parameters and value, then
 * decodes values. forEachLogicalLine joins folded lines and quoted-printable soft line breaks;
 * vCardLines collects its output and scan hands each line, parsed by property, to a handler that
 * can stop the scan. decodedValue undoes quoted-printable in the line's charset and leaves
 * backslash escapes untouched. Escapes are undone afterwards by unescapedComponents or unescaped,
 * so values are decoded before they are unescaped.
 */
#include "Model/Contacts/ZTVCardParser.h"

#include "Expand/Text/ZTCharsetConverter.h"

#include <optional>

namespace {

// The parameters part of a line: from the name to the first colon.
QStringView head(QStringView line)
{
    // This is the first colon of all, even one inside a quoted parameter. It is only used to look
    // for the encoding.
    const qsizetype colon = line.indexOf(u':');
    return colon < 0 ? line : line.first(colon);
}

// A vCard 2.1 quoted-printable value ending in "=" goes on at the start of
// the next physical line (a soft line break), which need not start with a
// blank.
bool endsWithSoftLineBreak(const QString &logical)
{
    // A line without a colon never joins the next line. For example,
    // "NOTE;ENCODING=QUOTED-PRINTABLE:ab=" followed by "cd" becomes
    // "NOTE;ENCODING=QUOTED-PRINTABLE:abcd".
    return logical.endsWith(u'=') && logical.contains(u':')
        && head(logical).contains(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive);
}

// Calls handleLine for every logical line; folded lines (a physical line starting
// with a blank or a tab continues the previous one) and soft line breaks are
// joined first.
bool forEachLogicalLine(QStringView text, const std::function<bool(QString &&)> &handleLine)
{
    QString logical;
    // This tells "no line yet" apart from an empty logical line. An empty physical line is passed
    // on as a line of its own.
    bool haveLogical = false;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        // next is computed before end is replaced, so a last line without LF still ends the loop.
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        QStringView physical = text.sliced(start, end - start);
        // The CR left by CR LF is dropped, so both kinds of line end give the same text.
        if (physical.endsWith(u'\r'))
            physical.chop(1);
        start = next;

        // The soft break is checked before folding, so a line after "=" is appended whole and a
        // leading blank is kept as data.
        if (haveLogical && endsWithSoftLineBreak(logical)) {
            logical.chop(1);
            logical.append(physical);
            continue;
        }
        const bool continues = haveLogical && !physical.isEmpty()
            && (physical.front() == u' ' || physical.front() == u'\t');
        if (continues) {
            // Only the first blank or tab of a folded line is dropped.
            logical.append(physical.sliced(1));
            continue;
        }
        // A logical line is handed over only once the next physical line shows that it has ended.
        // A false answer returns at once, and nothing more is read.
        if (haveLogical && !handleLine(std::exchange(logical, {})))
            return false;
        logical = physical.toString();
        haveLogical = true;
    }
    // Empty text never calls handleLine and answers true.
    return !haveLogical || handleLine(std::move(logical));
}

int hexDigit(QChar c)
{
    // Returns 0-15 for a hex digit in either case, and -1 otherwise.
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

// "=XX" is the byte XX; anything else stands for itself (UTF-8 encoded, as
// a writer that left a character unencoded meant it as text).
QByteArray quotedPrintableBytes(QStringView value)
{
    QByteArray bytes;
    bytes.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // An escape needs two hex digits after "=". For example, "=C3=A9" gives the bytes C3 A9,
        // while a trailing "=", "=4" or "=ZZ" keeps the "=" as text.
        if (value[i] == u'=' && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 && hexDigit(value[i + 2]) >= 0) {
            bytes.append(char(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2])));
            i += 2;
        } else {
            bytes.append(value.sliced(i, 1).toUtf8());
        }
    }
    return bytes;
}

QString parameterValue(const QStringList &parameters, QLatin1String name)
{
    for (const QString &parameter : parameters) {
        const qsizetype equals = parameter.indexOf(u'=');
        // A parameter matches on its name before "=", trimmed and ignoring case. A bare
        // "QUOTED-PRINTABLE" or "=X" has no name, so it never matches. Without a match the result
        // is null.
        if (equals > 0 && QStringView(parameter).first(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            QString value = parameter.sliced(equals + 1).trimmed();
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.sliced(1, value.size() - 2);
            return value;
        }
    }
    return QString();
}

QString textInCharset(const QByteArray &bytes, const QString &charset)
{
    // A null decode counts as failure and moves on to the fallbacks. Latin-1 maps every byte, so
    // the last step always gives text.
    if (!charset.isEmpty()) {
        const QString text = ZTCharsetConverter::decode(bytes, charset.toLatin1().constData());
        if (!text.isNull())
            return text;
    }
    for (const char *fallback : {"UTF-8", "GB18030"}) {
        const QString text = ZTCharsetConverter::decode(bytes, fallback);
        if (!text.isNull())
            return text;
    }
    return QString::fromLatin1(bytes);
}

// The value cut at each unescaped separator (none: not cut), escapes undone.
// An unknown escape keeps its backslash, so a Windows path stays as written.
QStringList unescapedPieces(QStringView value, std::optional<QChar> separator)
{
    QStringList pieces;
    // This starts as a non-null empty string, so "a;;b" gives "a", "" and "b", none of them null.
    QString current = QStringLiteral("");
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash that is the last character is kept as it is.
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar escaped = value[i + 1];
            if (escaped == u'n' || escaped == u'N') {
                current.append(u'\n');
                ++i;
            } else if (escaped == u'\\' || escaped == u',' || escaped == u';' || escaped == u':') {
                current.append(escaped);
                ++i;
            } else {
                // Only the backslash is kept here. The next character is read again on the next
                // pass, so "\t" stays two characters.
                current.append(c);
            }
        } else if (separator && c == *separator) {
            pieces.append(std::exchange(current, QStringLiteral("")));
        } else {
            current.append(c);
        }
    }
    // The last piece is always added, so an empty value gives one "" piece; unescaped relies on
    // this.
    pieces.append(current);
    return pieces;
}

} // namespace

QStringList ZTVCardParser::vCardLines(QStringView text)
{
    QStringList lines;
    // The handler always answers true, so every line is collected.
    forEachLogicalLine(text, [&lines](QString &&line) {
        lines.append(std::move(line));
        return true;
    });
    return lines;
}

bool ZTVCardParser::scan(QStringView text, const PropertyHandler &handler)
{
    return forEachLogicalLine(text, [&handler](QString &&line) { return handler(property(line)); });
}

ZTVCardParser::Property ZTVCardParser::property(const QString &line)
{
    Property result;
    result.line = line;

    qsizetype nameEnd = 0;
    // The name ends at the first ";" or ":". Everything before the name's last dot is the group.
    // For example, "item1.TEL;TYPE=CELL:123" gives group "item1", name "TEL", parameter
    // "TYPE=CELL" and value "123".
    while (nameEnd < line.size() && line[nameEnd] != u';' && line[nameEnd] != u':')
        ++nameEnd;
    QStringView name = QStringView(line).first(nameEnd);
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0) {
        result.group = name.first(dot).toString();
        name = name.sliced(dot + 1);
    }
    result.name = name.toString().toUpper();
    // A line with neither ";" nor ":" has only a name, and its value stays null.
    if (nameEnd == line.size())
        return result;
    if (line[nameEnd] == u':') {
        result.value = line.sliced(nameEnd + 1);
        return result;
    }

    // Parameters: a quoted parameter value may hold ";" and ":".
    bool quoted = false;
    qsizetype parameterStart = nameEnd + 1;
    // Quotes toggle at each double quote. For example, "X;A=\"a:b\";B:v" gives the parameters
    // A="a:b" and B, and the value v.
    for (qsizetype i = parameterStart; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && (c == u';' || c == u':')) {
            result.parameters.append(line.sliced(parameterStart, i - parameterStart));
            parameterStart = i + 1;
            if (c == u':') {
                result.value = line.sliced(i + 1);
                return result;
            }
        }
    }
    // Without a colon outside quotes, the rest of the line is one last parameter and the value
    // stays null.
    result.parameters.append(line.sliced(parameterStart));
    return result;
}

QString ZTVCardParser::vCardRows(const QStringList &lines, const QString &key)
{
    // The group is ignored, so "item1.TEL" is found for "tel". Lines whose value is null are
    // skipped.
    const QString wanted = key.toUpper();
    for (const QString &line : lines) {
        Property found = property(line);
        if (found.name == wanted && !found.value.isNull())
            return found.value;
    }
    return {};
}

bool ZTVCardParser::isQuotedPrintable(const QStringList &parameters)
{
    for (const QString &parameter : parameters) {
        const QStringView trimmed = QStringView(parameter).trimmed();
        if (trimmed.compare(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return parameterValue(parameters, QLatin1String("ENCODING"))
               .compare(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive) == 0;
}

QString ZTVCardParser::decodedValue(const Property &property)
{
    // A missing or unencoded value comes back as written, escapes included.
    if (property.value.isNull() || !isQuotedPrintable(property.parameters))
        return property.value;
    return textInCharset(quotedPrintableBytes(property.value),
                         parameterValue(property.parameters, QLatin1String("CHARSET")));
}

QStringList ZTVCardParser::unescapedComponents(QStringView value, QChar separator)
{
    return unescapedPieces(value, separator);
}

QString ZTVCardParser::unescaped(QStringView value)
{
    // Without a separator there is always exactly one piece.
    return unescapedPieces(value, std::nullopt).constFirst();
}
