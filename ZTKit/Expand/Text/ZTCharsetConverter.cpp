/*
 * Converts between QString and named charsets through ICU converters, each opened per call and
 * closed by the unique_ptr deleter. encode and decode return a non-null empty value for empty
 * input and a null value when the converter cannot be opened or conversion fails, so callers can
 * tell failure from empty text. decodeMarkedText picks the charset from a leading byte-order mark,
 * strips the mark and hands the rest to decode.
 */
#include "Expand/Text/ZTCharsetConverter.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <memory>

namespace {

struct ConverterCloser
{
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

ConverterPtr openConverter(const char *charset)
{
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr converter(ucnv_open(charset, &status));
    // Any failure status gives an empty pointer, which encode and decode treat as failure.
    return U_SUCCESS(status) ? std::move(converter) : ConverterPtr();
}

} // namespace

namespace ZTCharsetConverter {

QByteArray encode(const QString &text, const char *charset)
{
    if (text.isEmpty())
        return QByteArray("");
    ConverterPtr converter = openConverter(charset);
    if (!converter)
        return QByteArray();
    const auto *source = reinterpret_cast<const UChar *>(text.utf16());
    const int32_t sourceLength = int32_t(text.size());
    // Sized for this charset's worst case, so the single ucnv_fromUChars call has room for all
    // output; the buffer is then cut to the bytes written.
    QByteArray out(UCNV_GET_MAX_BYTES_FOR_STRING(sourceLength, ucnv_getMaxCharSize(converter.get())),
                   Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t written = ucnv_fromUChars(converter.get(), out.data(), int32_t(out.size()),
                                            source, sourceLength, &status);
    if (U_FAILURE(status))
        return QByteArray();
    out.truncate(written);
    return out;
}

QString decode(const QByteArray &data, const char *charset)
{
    if (data.isEmpty())
        return QStringLiteral("");
    ConverterPtr converter = openConverter(charset);
    if (!converter)
        return QString();
    UErrorCode status = U_ZERO_ERROR;
    // With the stop callback, an invalid sequence fails the conversion instead of being replaced.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return QString();
    // One input byte never yields more than two UTF-16 units.
    QString out(data.size() * 2 + 2, Qt::Uninitialized);
    auto *target = reinterpret_cast<UChar *>(out.data());
    UChar *const targetStart = target;
    const char *source = data.constData();
    // The true flush argument makes a sequence cut off at the end of the data an error too.
    ucnv_toUnicode(converter.get(), &target, targetStart + out.size(), &source,
                   data.constData() + data.size(), nullptr, true, &status);
    if (U_FAILURE(status))
        return QString();
    out.truncate(target - targetStart);
    // Null is kept for failure only; output with no characters comes back as empty text.
    if (out.isNull())
        return QStringLiteral("");
    return out;
}

QString decodeMarkedText(const QByteArray &data)
{
    static const struct
    {
        QByteArrayView mark;
        const char *charset;
    } kMarks[] = {
        {QByteArrayView("\xEF\xBB\xBF", 3), "UTF-8"},
        {QByteArrayView("\xFF\xFE", 2), "UTF-16LE"},
        {QByteArrayView("\xFE\xFF", 2), "UTF-16BE"},
    };
    for (const auto &[mark, charset] : kMarks) {
        if (data.startsWith(mark))
            return decode(data.sliced(mark.size()), charset);
    }
    return QString();
}

} // namespace ZTCharsetConverter
