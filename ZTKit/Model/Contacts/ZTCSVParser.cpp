/*
 * Splits text into rows of fields. scan walks the text once, appends each field to the current row
 * and hands each finished row to a handler, which can stop the scan. parseCSV collects every row.
 * detectSeparator reads only up to the first row end outside quotes. csvRow picks a field of a
 * parsed row by its column header.
 */
#include "Model/Contacts/ZTCSVParser.h"

namespace {

constexpr QChar kQuote = u'"';

// Length of the row end starting at i (CR LF or LF), 0 when none is there.
qsizetype rowEndLength(QStringView text, qsizetype i)
{
    // A lone LF gives 1 and CR LF gives 2. A CR not followed by LF gives 0, so it stays field
    // text.
    if (i < text.size() && text[i] == u'\n')
        return 1;
    if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
        return 2;
    return 0;
}

} // namespace

QList<QStringList> ZTCSVParser::parseCSV(QStringView text, QChar separator)
{
    QList<QStringList> rows;
    scan(
        text,
        [&rows](QStringList &&row) {
            // This handler always answers true, so the whole text is parsed.
            rows.append(std::move(row));
            return true;
        },
        separator);
    return rows;
}

QChar ZTCSVParser::detectSeparator(QStringView text)
{
    qsizetype commas = 0;
    qsizetype semicolons = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == kQuote)
            quoted = !quoted; // a doubled quote toggles twice
        else if (!quoted && rowEndLength(text, i))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
    }
    // Example: "Name;Phone,Ext;Note" has 1 comma and 2 semicolons outside quotes and gives ";". A
    // tie, including none of either, gives ",".
    return semicolons > commas ? QChar(u';') : QChar(u',');
}

bool ZTCSVParser::scan(QStringView text, const RowHandler &handler, QChar separator)
{
    const qsizetype n = text.size();
    QStringList row;
    // After a separating comma a field follows even when the text ends there.
    bool fieldPending = false;
    qsizetype i = 0;

    auto endRow = [&]() {
        fieldPending = false;
        return handler(std::exchange(row, {}));
    };

    while (i < n) {
        // A separator at the start of a field means the field is empty.
        if (text[i] == separator) {
            row.append(QStringLiteral(""));
            fieldPending = true;
            ++i;
            continue;
        }
        if (const qsizetype end = rowEndLength(text, i)) {
            // A row end at the start of a field closes an empty field, so a blank line gives the
            // row [""] and "a,\n" gives ["a", ""].
            row.append(QStringLiteral(""));
            i += end;
            if (!endRow())
                return false;
            continue;
        }
        fieldPending = false;

        if (text[i] != kQuote) {
            qsizetype j = i;
            // An unquoted field runs to the next separator or row end. Quotes inside it are kept
            // as text.
            while (j < n && text[j] != separator && !rowEndLength(text, j))
                ++j;
            row.append(text.sliced(i, j - i).toString());
            if (j < n && text[j] == separator) {
                fieldPending = true;
                i = j + 1;
            } else if (j < n) {
                i = j + rowEndLength(text, j);
                if (!endRow())
                    return false;
            } else {
                // The text ended inside this field. The row stays open and is delivered after the
                // loop.
                i = j;
            }
            continue;
        }

        // Quoted: ends at a quote followed by a comma, a row end or the end of
        // the text; a doubled quote is one quote; any other quote is text.
        QString field;
        qsizetype j = i + 1;
        bool closed = false;
        bool rowEnded = false;
        while (j < n) {
            if (text[j] != kQuote) {
                field.append(text[j++]);
                continue;
            }
            // A quote as the last character closes the field.
            if (j + 1 == n) {
                j += 1;
                closed = true;
                break;
            }
            // Example: "a""b" gives the field a"b.
            if (text[j + 1] == kQuote) {
                field.append(kQuote);
                j += 2;
            } else if (text[j + 1] == separator) {
                j += 2;
                closed = true;
                fieldPending = true;
                break;
            } else if (const qsizetype end = rowEndLength(text, j + 1)) {
                j += 1 + end;
                closed = rowEnded = true;
                break;
            } else {
                // Example: "ab"c,x gives the field ab"c, because a quote followed by ordinary text
                // does not close the field.
                field.append(text[j++]);
            }
        }
        i = j;
        if (!closed)
            break; // a quoted field still open at the end is lost
        row.append(std::move(field));
        if (rowEnded && !endRow())
            return false;
    }

    // Example: "a,b," sets fieldPending at the last comma, so the row ends as ["a", "b", ""].
    if (fieldPending)
        row.append(QStringLiteral(""));
    // A last row without a row end is still delivered. After a final row end the row is empty, and
    // no extra row is sent.
    if (!row.isEmpty())
        return handler(std::move(row));
    return true;
}

QString ZTCSVParser::csvRow(const QStringList &row, const QStringList &columns, const QString &key)
{
    // The header match is exact and case-sensitive; with duplicate headers the first one wins.
    const qsizetype column = columns.indexOf(key);
    if (column < 0 || column >= row.size())
        return QStringLiteral("");
    return row.at(column);
}
