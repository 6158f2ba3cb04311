/*
 * Decodes received bytes into text through ZTCharsetConverter: UTF-16LE for server replies, GB
 * 18030 or UTF-8 for other data. It also writes bytes as hex. The two UTF-16LE forms pass their
 * result through nonnull, so a reply that cannot be read gives an empty string rather than a null
 * one.
 */
#include "Expand/Data/ZTData.h"

#include "Expand/Text/ZTCharsetConverter.h"

namespace {

QString nonnull(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("") : text;
}

} // namespace

namespace ZTData {

QString utf16LittleEndianString(const QByteArray &data)
{
    // A reply normally starts with "<"; a leading zero byte means nothing came.
    if (data.isEmpty() || data.at(0) == '\0')
        return QStringLiteral("");
    return nonnull(ZTCharsetConverter::decode(data, "UTF-16LE"));
}

QString utf16LittleEndianStringFaultTolerant(const QByteArray &data)
{
    // A buffer that holds only zero bytes gives "" before any decoding is tried, and an empty
    // buffer counts as one.
    if (data.count('\0') == data.size())
        return QStringLiteral("");
    QString text = ZTCharsetConverter::decode(data, "UTF-16LE");
    return nonnull(text.remove(QChar(u'\0')));
}

QString gbkEndianString(const QByteArray &data)
{
    return ZTCharsetConverter::decode(data, "GB18030");
}

QString utf8EndianString(const QByteArray &data)
{
    return ZTCharsetConverter::decode(data, "UTF-8");
}

QString hexString(const QByteArray &data)
{
    return QString::fromLatin1(data.toHex());
}

} // namespace ZTData
