/*
 * Converts between QVariant values and text. A QVariant counts as text only when it holds exactly
 * a QString, so other types read as empty or false, even those that convert to text. The QVariant
 * overloads check that first and then defer to the QString ones. ZTValueForKey reads string
 * payloads with ZTString::valueForKey and looks maps up by key.
 */
#include "Expand/Text/ZTTextValue.h"

#include "Expand/Text/ZTString.h"

#include <QVariantMap>

namespace {

bool holdsString(const QVariant &object)
{
    return object.typeId() == QMetaType::QString;
}

} // namespace

QVariant ZTValueForKey(const QVariant &object, const QString &key)
{
    if (holdsString(object)) {
        const QString value = ZTString::valueForKey(object.toString(), key);
        // A null value maps to an invalid QVariant, so a missing tag and a missing map key look
        // alike.
        return value.isNull() ? QVariant() : QVariant(value);
    }
    if (object.typeId() == QMetaType::QVariantMap)
        return object.toMap().value(key);
    return QVariant();
}

QString ZTSubstringBetween(const QString &text, const QString &start, const QString &end)
{
    const qsizetype startAt = text.indexOf(start);
    if (startAt < 0)
        return QString();
    const qsizetype endAt = text.lastIndexOf(end);
    const qsizetype valueAt = startAt + start.size();
    // For "[a]b]" between "[" and "]", the result is "a]b". An end found only before the value's
    // start gives null.
    if (endAt < valueAt)
        return QString();
    return text.mid(valueAt, endAt - valueAt);
}

bool ZTIsEmptyString(const QVariant &object)
{
    return !holdsString(object) || object.toString().isEmpty();
}

bool ZTIsEmptyString(const QString &text)
{
    return text.isEmpty();
}

QString ZTNonnullString(const QVariant &object)
{
    return holdsString(object) ? ZTNonnullString(object.toString()) : QStringLiteral("");
}

QString ZTNonnullString(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

bool ZTIsEqualToString(const QString &a, const QString &b)
{
    // Two null strings are not equal here, unlike with ==.
    return !a.isNull() && !b.isNull() && a == b;
}

QString ZTStringFromInteger(qint64 value)
{
    return QString::number(value);
}

QString ZTStringFromUnsignedInteger(quint64 value)
{
    return QString::number(value);
}

QString ZTStringFromFloat(double value)
{
    // For example 1.5 gives "1.500000".
    return QString::asprintf("%.6f", value);
}

QString ZTStringFromBool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString ZTDigitStringFromBool(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool ZTBoolFromString(const QVariant &object)
{
    return holdsString(object) && ZTBoolFromString(object.toString());
}

bool ZTBoolFromString(const QString &text)
{
    return ZTString::isLikeToString(text, QStringLiteral("true"));
}
