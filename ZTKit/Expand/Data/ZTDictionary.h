#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Typed access to string-keyed maps of settings and records. The enum forms
// keep an entry under the decimal text of the number.
namespace ZTDictionary {

// The entry read as a number when it is a number or a string (a string is
// read from its leading number, as "12px" -> 12); 0 otherwise.
qint64 intValueForKey(const QVariantMap &map, const QString &key);
double doubleValueForKey(const QVariantMap &map, const QString &key);
// A string is true when its first significant character is Y, T or a digit
// 1..9 (after signs and leading zeros).
bool boolValueForKey(const QVariantMap &map, const QString &key);
bool containsKey(const QVariantMap &map, const QString &key);

QVariant valueForEnum(const QVariantMap &map, qint64 enumValue);
qint64 intValueForEnum(const QVariantMap &map, qint64 enumValue);
double doubleValueForEnum(const QVariantMap &map, qint64 enumValue);
// An invalid value removes the entry.
void setValueForEnum(QVariantMap &map, const QVariant &value, qint64 enumValue);
void removeObjectForEnum(QVariantMap &map, qint64 enumValue);
// False for a null key; otherwise removes the entry and answers true.
bool ztRemoveObjectForKey(QVariantMap &map, const QString &key);

} // namespace ZTDictionary
