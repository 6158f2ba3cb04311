#include "Model/Contacts/ZTVCardParser.h"

namespace {

// Calls handleLine for every logical line; folded lines (a physical line starting
// with a blank or a tab continues the previous one) are joined first.
bool forEachLogicalLine(QStringView text, const std::function<bool(QString &&)> &handleLine)
{
    QString logical;
    bool haveLogical = false;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        QStringView physical = text.sliced(start, end - start);
        if (physical.endsWith(u'\r'))
            physical.chop(1);
        start = next;

        const bool continues = haveLogical && !physical.isEmpty()
            && (physical.front() == u' ' || physical.front() == u'\t');
        if (continues) {
            logical.append(physical.sliced(1));
            continue;
        }
        if (haveLogical && !handleLine(std::exchange(logical, {})))
            return false;
        logical = physical.toString();
        haveLogical = true;
    }
    return !haveLogical || handleLine(std::move(logical));
}

} // namespace

QStringList ZTVCardParser::vCardLines(QStringView text)
{
    QStringList lines;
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
    while (nameEnd < line.size() && line[nameEnd] != u';' && line[nameEnd] != u':')
        ++nameEnd;
    QStringView name = QStringView(line).first(nameEnd);
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0)
        name = name.sliced(dot + 1);
    result.name = name.toString().toUpper();
    if (nameEnd == line.size())
        return result;
    if (line[nameEnd] == u':') {
        result.value = line.sliced(nameEnd + 1);
        return result;
    }

    // Parameters: a quoted parameter value may hold ";" and ":".
    bool quoted = false;
    qsizetype parameterStart = nameEnd + 1;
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
    result.parameters.append(line.sliced(parameterStart));
    return result;
}

QString ZTVCardParser::vCardRows(const QStringList &lines, const QString &key)
{
    const QString wanted = key.toUpper();
    for (const QString &line : lines) {
        Property found = property(line);
        if (found.name == wanted && !found.value.isNull())
            return found.value;
    }
    return {};
}
