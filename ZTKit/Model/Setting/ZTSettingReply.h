#pragma once

#include <QString>
#include <QtGlobal>

// Reads the tags of a settings reply the way every settings record does:
// texts as they stand (null when absent or empty), numbers from their leading
// decimal integer (0 when absent), flags true for "true", "YES" or a non-zero
// number.
class ZTSettingReply
{
public:
    explicit ZTSettingReply(const QString &reply) : m_reply(reply) {}

    QString text(const char *tag) const;
    qint64 integer(const char *tag) const { return integerValue(text(tag)); }
    bool flag(const char *tag) const { return boolValue(text(tag)); }

    // The same readings of a text already in hand ("12px" gives 12).
    static qint64 integerValue(const QString &text);
    static bool boolValue(const QString &text);

private:
    QString m_reply;
};
