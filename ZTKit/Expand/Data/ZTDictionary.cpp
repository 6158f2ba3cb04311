/*
 * Reads typed values out of a QVariantMap. Each reader fetches the entry and then picks a
 * conversion by the QVariant's type id: numbers convert through QVariant, strings go through the
 * leading-text parsers in this file, and anything else gives 0 or false. The enum forms turn the
 * number into its decimal key with enumKey and reuse the key readers, so an entry written by
 * setValueForEnum is read back by the same number.
 */
#include "Expand/Data/ZTDictionary.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

// Bool and the char types count as numbers here, so true reads as 1 and a char reads as its code.
bool dictionaryIsNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool isFloatingNumber(const QVariant &value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

// Clamps instead of overflowing: NaN gives 0, 1e30 gives the qint64 maximum and -1e30 gives the
// minimum. Inside that range the cast drops the fraction toward zero, so -2.9 gives -2.
qint64 truncatedToInteger(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (value <= double(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

// The number a text starts with, after leading white space ("  -12px" -> -12).
double leadingNumber(const QString &text)
{
    // Matches forms such as "12", "12.", ".5" and "3e2"; a lone "." or a bare sign does not match
    // and gives 0.0. QLocale::c() keeps the dot as the decimal separator whatever the system
    // locale is.
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? QLocale::c().toDouble(match.capturedView(1)) : 0.0;
}

qint64 leadingInteger(const QString &text)
{
    static const QRegularExpression integer(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = integer.match(text);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const qint64 value = match.capturedView(1).toLongLong(&ok);
    if (ok)
        return value;
    // Digits that overflow qint64 saturate by their sign, so "99999999999999999999" gives the
    // maximum.
    return match.capturedView(1).startsWith(u'-') ? std::numeric_limits<qint64>::min()
                                                  : std::numeric_limits<qint64>::max();
}

// Example: " -007x" skips the space, the sign and both zeros, then decides on 7 and gives true;
// "000" runs out of characters and gives false.
bool leadingBool(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    while (i < text.size() && text.at(i) == u'0')
        ++i;
    if (i >= text.size())
        return false;
    const QChar c = text.at(i);
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

QString enumKey(qint64 enumValue)
{
    return QString::number(enumValue);
}

} // namespace

namespace ZTDictionary {

qint64 intValueForKey(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    // Floating types are tested before the general number check so that they go through the
    // clamping truncation and not through QVariant's own conversion.
    if (isFloatingNumber(value))
        return truncatedToInteger(value.toDouble());
    if (dictionaryIsNumber(value))
        return value.toLongLong();
    if (value.typeId() == QMetaType::QString)
        return leadingInteger(value.toString());
    return 0;
}

double doubleValueForKey(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (dictionaryIsNumber(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString)
        return leadingNumber(value.toString());
    return 0.0;
}

bool boolValueForKey(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    // Compared as a double, so 0.5 counts as true.
    if (dictionaryIsNumber(value))
        return value.toDouble() != 0.0;
    if (value.typeId() == QMetaType::QString)
        return leadingBool(value.toString());
    return false;
}

bool containsKey(const QVariantMap &map, const QString &key)
{
    return map.contains(key);
}

QVariant valueForEnum(const QVariantMap &map, qint64 enumValue)
{
    return map.value(enumKey(enumValue));
}

qint64 intValueForEnum(const QVariantMap &map, qint64 enumValue)
{
    return intValueForKey(map, enumKey(enumValue));
}

double doubleValueForEnum(const QVariantMap &map, qint64 enumValue)
{
    return doubleValueForKey(map, enumKey(enumValue));
}

void setValueForEnum(QVariantMap &map, const QVariant &value, qint64 enumValue)
{
    if (value.isValid())
        map.insert(enumKey(enumValue), value);
    else
        map.remove(enumKey(enumValue));
}

void removeObjectForEnum(QVariantMap &map, qint64 enumValue)
{
    map.remove(enumKey(enumValue));
}

bool ztRemoveObjectForKey(QVariantMap &map, const QString &key)
{
    // Only a null key is refused; an empty but non-null key is removed like any other.
    if (key.isNull())
        return false;
    map.remove(key);
    return true;
}

} // namespace ZTDictionary
