#pragma once

#include "Database/ZTSQLiteStatement.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <type_traits>

// How a record's property values travel as column values: integers,
// booleans and enumerations as 64-bit integers, floating point as doubles,
// text and data as themselves, and a null text or data as nil (an invalid
// QVariant, written as NULL).
namespace ZTDBValue {

bool isNil(const QVariant &value);
bool isNumber(const QVariant &value);
// Nil on both sides, or the same number (1 and 1.0 alike), text or data.
bool isEqual(const QVariant &a, const QVariant &b);

template <class T>
QVariant toVariant(const T &value)
{
    if constexpr (std::is_same_v<T, bool>)
        return QVariant(qint64(value ? 1 : 0));
    else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
        return QVariant(qint64(value));
    else if constexpr (std::is_floating_point_v<T>)
        return QVariant(double(value));
    else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>)
        return value.isNull() ? QVariant() : QVariant(value);
    else
        static_assert(std::is_same_v<T, void>, "a column value is a number, text or data");
}

// Takes a column value into a property of type T. False, with `value`
// unchanged, when it does not fit: nil or text for a number, a number for
// text or data.
template <class T>
bool fromVariant(const QVariant &variant, T &value)
{
    using Kind = ZTSQLiteStatement::ValueKind;
    const Kind kind = ZTSQLiteStatement::valueKind(variant);
    if constexpr (std::is_same_v<T, bool>) {
        if (kind == Kind::Integer)
            value = variant.toLongLong() != 0;
        else if (kind == Kind::Real)
            value = variant.toDouble() != 0;
        else
            return false;
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        if (kind == Kind::Integer)
            value = T(variant.typeId() == QMetaType::ULongLong ? qint64(variant.toULongLong()) : variant.toLongLong());
        else if (kind == Kind::Real)
            value = T(qint64(variant.toDouble()));
        else
            return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (kind != Kind::Integer && kind != Kind::Real)
            return false;
        value = T(variant.toDouble());
    } else if constexpr (std::is_same_v<T, QString>) {
        if (kind == Kind::Null)
            value = QString();
        else if (kind == Kind::Text)
            value = variant.toString();
        else
            return false;
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        if (kind == Kind::Null)
            value = QByteArray();
        else if (kind == Kind::Blob)
            value = variant.toByteArray();
        else
            return false;
    } else {
        static_assert(std::is_same_v<T, void>, "a column value is a number, text or data");
    }
    return true;
}

} // namespace ZTDBValue
