/*
 * Helpers for text and its byte forms. Encoding goes through QStringEncoder, QString::toUtf8 or
 * ZTCharsetConverter. valueForKey scans a reply in place for a tag pair. A group of filters keeps
 * or trims characters from fixed sets. The URL pair escapes a fixed ASCII set and decodes percent
 * escapes back through UTF-8. Han text becomes Latin letters through an ICU transliterator kept
 * per thread.
 */
#include "Expand/Text/ZTString.h"

#include "Expand/Data/ZTData.h"
#include "Expand/Text/ZTCharsetConverter.h"

#include <QStringEncoder>
#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <algorithm>
#include <memory>

namespace {

const QString kDigits = QStringLiteral("0123456789");
const QString kHexDigits = QStringLiteral("0123456789ABCDEFabcdef");
const QString kUpperHexDigits = QStringLiteral("0123456789ABCDEF");
const QString kPhoneCharacters = QStringLiteral("0123456789-");
const QString kInvalidFileNameCharacters = QStringLiteral("*\\/\":?|<>");
const QString kUrlEscapedCharacters = QStringLiteral("?!@#$^&%*+,:;='()[]{}/\\<> \"`|");

bool isCommonHan(QChar c)
{
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5;
}

// Building the Han transliterator reads large rule tables, so each thread
// keeps its own (ICU transliterators are not safe to share between threads).
icu::Transliterator *mandarinLatinTransliterator()
{
    // Built on the first call in each thread. If creation fails, the pointer stays null for that
    // thread and getMandarinLatin falls back to the input.
    thread_local std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> created(icu::Transliterator::createInstance(
            icu::UnicodeString(u"Han-Latin; NFD; [:Nonspacing Mark:] Remove; NFC"), UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(created) : nullptr;
    }();
    return transliterator.get();
}

} // namespace

namespace ZTString {

QByteArray utf16LittleEndianData(const QString &text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return encoder.encode(text);
}

QByteArray gbkEndianData(const QString &text)
{
    // A failed conversion gives null bytes, and empty text gives empty ones.
    return ZTCharsetConverter::encode(text, "GB18030");
}

QByteArray utf8EndianData(const QString &text)
{
    return text.toUtf8();
}

QString valueForKey(const QString &reply, const QString &key)
{
    // A reply is read for a dozen tags, so tags are looked for only where a
    // "<" stands, and compared there in place ignoring case (per character,
    // so positions are positions in the reply itself).
    const QStringView text(reply);
    const qsizetype keySize = key.size();
    // Tests whether the "<" at `at` starts "<key>", or "</key>" when closing. The bound check
    // keeps the index of the final ">" inside the text.
    auto tagAt = [&](qsizetype at, bool closing) {
        const qsizetype nameAt = at + (closing ? 2 : 1);
        if (nameAt + keySize >= text.size() || (closing && text[at + 1] != u'/'))
            return false;
        return text[nameAt + keySize] == u'>' && text.mid(nameAt, keySize).compare(key, Qt::CaseInsensitive) == 0;
    };
    qsizetype openAt = text.indexOf(u'<');
    while (openAt >= 0 && !tagAt(openAt, false))
        openAt = text.indexOf(u'<', openAt + 1);
    if (openAt < 0)
        return QString();
    // For "<Code>7</code>" with key "code", the opening tag is at 0 and the value starts at 6. The
    // last closing tag is at 7, so the result is "7".
    const qsizetype valueAt = openAt + keySize + 2;
    // The last closing tag; one at or before the end of the opening tag gives
    // no value.
    qsizetype closeAt = text.lastIndexOf(u'<');
    while (closeAt > valueAt && !tagAt(closeAt, true))
        closeAt = text.lastIndexOf(u'<', closeAt - 1);
    // This also covers an empty value: a closing tag right at valueAt gives null.
    if (closeAt <= valueAt)
        return QString();
    return reply.mid(valueAt, closeAt - valueAt);
}

QString substringWithLoc(const QString &text, qsizetype location, qsizetype length)
{
    if (location < 0 || location >= text.size() || length <= 0)
        return QStringLiteral("");
    return text.mid(location, length);
}

QString getShortStringWithLength(const QString &text, qsizetype length)
{
    // A negative length gives the empty text, since left is called with 0.
    return text.size() <= length ? text : text.left(qMax<qsizetype>(length, 0));
}

QString getAbbreviatedString(const QString &text)
{
    if (text.isEmpty())
        return QString();
    if (text.size() < 3)
        return text;
    // "张三丰" gives "三丰" and "Alice" gives "Al"; texts of one or two characters come back whole.
    return isChinese(text) ? text.right(2) : text.left(2);
}

qsizetype searchText(const QString &text, const QString &other)
{
    // A null other finds nothing, while an empty non-null one matches at 0.
    if (other.isNull())
        return -1;
    return text.indexOf(other, 0, Qt::CaseInsensitive);
}

bool containsText(const QString &text, const QString &other)
{
    return searchText(text, other) >= 0;
}

bool isLikeToString(const QString &text, const QString &other)
{
    return text.compare(other, Qt::CaseInsensitive) == 0;
}

bool isChinese(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), isCommonHan);
}

bool includeChinese(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() >= 0x4E01 && c.unicode() <= 0x9FFE; });
}

QString getMandarinLatin(const QString &text)
{
    icu::Transliterator *transliterator = mandarinLatinTransliterator();
    // Without a transliterator, or for empty text, the input comes back with its spaces removed.
    if (!transliterator || text.isEmpty())
        return QString(text).remove(QLatin1Char(' '));
    // Both libraries use UTF-16 units, so text passes between them by reinterpreting the unit
    // pointer.
    icu::UnicodeString buffer(reinterpret_cast<const char16_t *>(text.utf16()), int32_t(text.size()));
    transliterator->transliterate(buffer);
    QString latin(reinterpret_cast<const QChar *>(buffer.getBuffer()), buffer.length());
    // Spaces are removed whether they came from the input or from the transliteration.
    return latin.remove(QLatin1Char(' '));
}

QString pinyin(const QString &text)
{
    return getMandarinLatin(text);
}

bool isNumberText(const QString &text)
{
    // True for the empty text, since no character fails the test.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString filteringString(const QString &text, const QString &allowed)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (allowed.contains(c))
            kept.append(c);
    }
    return kept;
}

QString hexCharacter(const QString &text)
{
    return filteringString(text, kHexDigits);
}

QString filteringIsNotHexCharacter(const QString &text)
{
    // Keeps only upper-case hex digits: "a1F" gives "1F", where hexCharacter gives "a1F".
    return filteringString(text, kUpperHexDigits);
}

QString filteringIsNotNumericCharacter(const QString &text)
{
    return filteringString(text, kDigits);
}

QString getPhoneNumber(const QString &text)
{
    return filteringString(text, kPhoneCharacters);
}

QString removeCharacters(const QString &text, const QString &characters)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // For "--12-3--" with "-", the result is "12-3". A text made only of these characters gives
    // the empty text.
    while (begin < end && characters.contains(text.at(begin)))
        ++begin;
    while (end > begin && characters.contains(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString removeControlCharacters(const QString &text)
{
    if (text.isNull())
        return text;
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control)
            clean.append(c);
    }
    return clean;
}

QString removeInvalidFileNameCharacters(const QString &name)
{
    QString cleaned;
    cleaned.reserve(name.size());
    for (QChar c : name) {
        if (!kInvalidFileNameCharacters.contains(c) && c.category() != QChar::Other_Control)
            cleaned.append(c);
    }
    // Checked after removal, so "./." first loses its "/" and then becomes empty.
    if (cleaned == QLatin1String(".") || cleaned == QLatin1String(".."))
        return QStringLiteral("");
    return cleaned;
}

QString urlEncodedString(const QString &text)
{
    QString encoded;
    encoded.reserve(text.size());
    for (QChar c : text) {
        if (kUrlEscapedCharacters.contains(c))
            encoded += QLatin1Char('%') + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            encoded += c;
    }
    return encoded;
}

QString urlDecodedString(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Runs of plain characters are appended as their UTF-8 bytes, and each escape as one raw byte;
    // the whole is then read as UTF-8, so "a%20b" gives "a b".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'%') {
            qsizetype runEnd = i;
            while (runEnd < text.size() && text.at(runEnd) != u'%')
                ++runEnd;
            bytes += QStringView(text).mid(i, runEnd - i).toUtf8();
            // Steps back one because the loop's ++i then lands on the "%" that ended the run.
            i = runEnd - 1;
            continue;
        }
        // An escape needs two characters after "%"; a shorter tail makes the whole result null.
        if (i + 2 >= text.size())
            return QString();
        const int high = hexDigitValue(text.at(i + 1));
        const int low = hexDigitValue(text.at(i + 2));
        if (high < 0 || low < 0)
            return QString();
        bytes += char(high * 16 + low);
        i += 2;
    }
    return ZTData::utf8EndianString(bytes);
}

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool isVoidString(const QString &text)
{
    return text.isEmpty();
}

} // namespace ZTString
