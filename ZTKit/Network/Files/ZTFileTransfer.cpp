/*
 * Builds the fixed block-transfer messages once each, as function statics, and reads the fields of
 * a server's answer through ZTString::valueForKey.
 */
#include "Network/Files/ZTFileTransfer.h"

#include "Expand/Text/ZTString.h"

namespace ZTFileTransfer {

const QByteArray &returnMessage()
{
    static const QByteArray message = ZTString::utf16LittleEndianData(QStringLiteral("R") + QChar(0));
    return message;
}

const QByteArray &zeroMessage()
{
    static const QByteArray message(2, '\0');
    return message;
}

bool isBlockRequest(const QByteArray &data)
{
    // The third case is the first two bytes of the return message, the "R" arriving without its
    // terminating zero unit.
    return data == returnMessage() || data == zeroMessage() || data == returnMessage().left(2);
}

std::optional<qint64> acceptedFileLength(const QString &answer)
{
    if (ZTString::valueForKey(answer, QStringLiteral("FEEDBACK")) != QLatin1String("OK"))
        return std::nullopt;
    bool ok = false;
    const qint64 length = ZTString::valueForKey(answer, QStringLiteral("FILE_LEN")).trimmed().toLongLong(&ok);
    if (!ok || length > kMaxFileLength)
        return std::nullopt;
    // A FILE_LEN that parses as negative, such as -5, is read as 0, the same as no file.
    return std::max<qint64>(length, 0);
}

QString errorText(const QString &answer)
{
    const QString error = ZTString::valueForKey(answer, QStringLiteral("ERROR"));
    if (!error.isEmpty())
        return error;
    QString text = answer;
    // Only U+0000 units are removed; other text of the answer is kept.
    return text.remove(QChar(0)).trimmed();
}

} // namespace ZTFileTransfer
