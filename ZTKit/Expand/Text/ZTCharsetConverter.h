#pragma once

#include <QByteArray>
#include <QString>

// Strict conversion between text and a named ICU charset ("UTF-8",
// "UTF-16LE", "GB18030"). Decoding stops at the first invalid or truncated
// sequence and answers a null QString, so callers never see substituted text.
namespace ZTCharsetConverter {

QByteArray encode(const QString &text, const char *charset);
QString decode(const QByteArray &data, const char *charset);

} // namespace ZTCharsetConverter
