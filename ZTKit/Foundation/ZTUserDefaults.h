#pragma once

#include <QString>
#include <QVariant>

// The user defaults: one INI file per user under the organisation "Merova".
// Safe from any thread: each call works on its own QSettings over the shared file.
namespace ZTUserDefaults {

QVariant value(const QString &key, const QVariant &defaultValue = {});
void setValue(const QString &key, const QVariant &value);
void removeValue(const QString &key);
bool contains(const QString &key);
// Writes pending changes to disk (tests and shutdown).
void synchronize();
// Goes up with every change made through this namespace in this process, so
// a value read very often can be kept until the next change.
quint64 changeCount();

} // namespace ZTUserDefaults
