#pragma once

#include <QString>
#include <QVariant>

// Conversions between typed values and the text of tags and settings.

// A string is read with the tag reader, a QVariantMap looked up; anything
// else (and a missing value) gives an invalid QVariant.
QVariant ZTValueForKey(const QVariant &object, const QString &key);

// Text between the end of the first start and the beginning of the last end
// (case-sensitive); null when either is missing or they overlap.
QString ZTSubstringBetween(const QString &text, const QString &start, const QString &end);

// True for no value, a value that is not a string, and the empty string.
bool ZTIsEmptyString(const QVariant &object);
bool ZTIsEmptyString(const QString &text);
// The string itself, or "" for no value or a value that is not a string.
QString ZTNonnullString(const QVariant &object);
QString ZTNonnullString(const QString &text);
// False when either side is null.
bool ZTIsEqualToString(const QString &a, const QString &b);

QString ZTStringFromInteger(qint64 value);
QString ZTStringFromUnsignedInteger(quint64 value);
QString ZTStringFromFloat(double value);           // six decimals
QString ZTStringFromBool(bool value);              // "true" / "false"
QString ZTDigitStringFromBool(bool value);         // "1" / "0"
// True only for a string equal to "true" ignoring case ("1" is false).
bool ZTBoolFromString(const QVariant &object);
bool ZTBoolFromString(const QString &text);
