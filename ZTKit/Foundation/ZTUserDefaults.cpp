#include "Foundation/ZTUserDefaults.h"

#include <QSettings>

namespace {

QSettings openSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Merova"), QStringLiteral("Merova"));
}

} // namespace

namespace ZTUserDefaults {

QVariant value(const QString &key, const QVariant &defaultValue)
{
    return openSettings().value(key, defaultValue);
}

void setValue(const QString &key, const QVariant &value)
{
    openSettings().setValue(key, value);
}

void removeValue(const QString &key)
{
    openSettings().remove(key);
}

bool contains(const QString &key)
{
    return openSettings().contains(key);
}

void synchronize()
{
    openSettings().sync();
}

} // namespace ZTUserDefaults
