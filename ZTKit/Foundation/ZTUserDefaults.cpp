/*
 * Reads and writes per-user INI settings by opening a fresh QSettings for each call. Every write
 * or removal raises a process-wide atomic counter, which changeCount reports.
 */
#include "Foundation/ZTUserDefaults.h"

#include <QSettings>

#include <atomic>

namespace {

std::atomic<quint64> changes{0};

QSettings openSettings()
{
    // Each call builds a new QSettings on the same user-scope INI path, so no QSettings object is
    // shared between threads.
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
    // Counted even when the value written equals the stored one.
    ++changes;
}

void removeValue(const QString &key)
{
    openSettings().remove(key);
    ++changes;
}

bool contains(const QString &key)
{
    return openSettings().contains(key);
}

void synchronize()
{
    openSettings().sync();
}

quint64 changeCount()
{
    return changes.load();
}

} // namespace ZTUserDefaults
