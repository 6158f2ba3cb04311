#pragma once

#include <QByteArray>
#include <QString>

// Strict conversion between text and a named ICU charset ("UTF-8",
// "UTF-16LE", "GB18030"). Decoding stops at the first invalid or truncated
// sequence and answers a null QString, so callers never see substituted text.
namespace ZTCharsetConverter {

QByteArray encode(const QString &text, const char *charset);
QString decode(const QByteArray &data, const char *charset);

// Data that starts with a UTF-8, UTF-16LE or UTF-16BE byte-order mark,
// decoded in that encoding without the mark; the mark states the encoding, so
// no guessing may override it. Null when there is no mark or the rest is not
// valid in the encoding it names.
QString decodeMarkedText(const QByteArray &data);

} // namespace ZTCharsetConverter
