#include "Foundation/ZTAppSettings.h"

#include "Foundation/ZTUserDefaults.h"

namespace {

QString settingKey(const QString &key)
{
    return QStringLiteral("Settings/") + key;
}

} // namespace

namespace ZTAppSettings {

QByteArray aesKey()
{
    return stringValue(QStringLiteral("AESKey"), QStringLiteral("lop-Quarnel-Tvix")).toUtf8();
}

QByteArray aesIV()
{
    return stringValue(QStringLiteral("AESIV"), QStringLiteral("93-Kelpo--Vrandu")).toUtf8();
}

double protocolTimeScale()
{
    bool ok = false;
    const double scale = ZTUserDefaults::value(settingKey(QStringLiteral("ProtocolTimeScale")), 1.0).toDouble(&ok);
    return ok && scale > 0 ? scale : 1.0;
}

quint16 localServicePortBase()
{
    const int base = intValue(QStringLiteral("LocalServicePortBase"), 3001);
    return base > 0 && base < 65536 ? quint16(base) : quint16(3001);
}

QString stringValue(const QString &key, const QString &defaultValue)
{
    return ZTUserDefaults::value(settingKey(key), defaultValue).toString();
}

int intValue(const QString &key, int defaultValue)
{
    bool ok = false;
    const int value = ZTUserDefaults::value(settingKey(key), defaultValue).toInt(&ok);
    return ok ? value : defaultValue;
}

void setValue(const QString &key, const QVariant &value)
{
    ZTUserDefaults::setValue(settingKey(key), value);
}

} // namespace ZTAppSettings
