/*
 * Reads the tags of a settings reply from the stored text; the number and flag readings put a text
 * under "value" in a one-entry dictionary and use the dictionary's conversions.
 */
#include "Model/Setting/ZTSettingReply.h"

#include "Expand/Data/ZTDictionary.h"
#include "Expand/Text/ZTString.h"

namespace {

const QString kValue = QStringLiteral("value");

} // namespace

QString ZTSettingReply::text(const char *tag) const
{
    return ZTString::valueForKey(m_reply, QLatin1String(tag));
}

qint64 ZTSettingReply::integerValue(const QString &text)
{
    return ZTDictionary::intValueForKey({{kValue, text}}, kValue);
}

bool ZTSettingReply::boolValue(const QString &text)
{
    return ZTDictionary::boolValueForKey({{kValue, text}}, kValue);
}
