#pragma once

#include <QByteArray>
#include <QString>

// Decoding of received bytes. The decoders never read past their input and
// never crash on malformed bytes.
namespace ZTData {

// A server reply: "" for empty data, for data whose first byte is 0 and for
// bytes that are not UTF-16LE; otherwise the text, trailing U+0000 included.
QString utf16LittleEndianString(const QByteArray &data);
// As above with every U+0000 removed; "" when nothing else is left.
QString utf16LittleEndianStringFaultTolerant(const QByteArray &data);
// Null when the bytes are not valid GB 18030 / UTF-8.
QString gbkEndianString(const QByteArray &data);
QString utf8EndianString(const QByteArray &data);

// Two lower-case hex digits per byte.
QString hexString(const QByteArray &data);

} // namespace ZTData
