/*
 * Builds the body of a settings command as tagged text: the action goes under "ACTION", each value
 * under its own tag, and string() renders the whole.
 */
#include "Model/Setting/ZTSettingBody.h"

#include "Expand/Text/ZTString.h"
#include "Expand/Text/ZTTextValue.h"

ZTSettingBody::ZTSettingBody(const QString &action)
{
    // setString takes the value first and the tag second.
    m_map.setString(action, QStringLiteral("ACTION"));
}

void ZTSettingBody::setText(const char *tag, const QString &value)
{
    // Text values lose their control characters; integers from setInteger do not pass through
    // this.
    m_map.setString(configurationText(value), QLatin1String(tag));
}

void ZTSettingBody::setInteger(const char *tag, qint64 value)
{
    m_map.setString(ZTStringFromInteger(value), QLatin1String(tag));
}

QString ZTSettingBody::string() const
{
    return m_map.string();
}

QString ZTSettingBody::configurationText(const QString &value)
{
    return ZTString::removeControlCharacters(value);
}
