/*
 * Classifies and compares column values by the kind ZTSQLiteStatement::valueKind reports rather
 * than by their QVariant type id.
 */
#include "Database/ZTDBValue.h"

namespace ZTDBValue {

using Kind = ZTSQLiteStatement::ValueKind;

bool isNil(const QVariant &value)
{
    return ZTSQLiteStatement::valueKind(value) == Kind::Null;
}

bool isNumber(const QVariant &value)
{
    const Kind kind = ZTSQLiteStatement::valueKind(value);
    return kind == Kind::Integer || kind == Kind::Real;
}

bool isEqual(const QVariant &a, const QVariant &b)
{
    const Kind kindA = ZTSQLiteStatement::valueKind(a);
    const Kind kindB = ZTSQLiteStatement::valueKind(b);
    if (kindA == Kind::Integer && kindB == Kind::Integer) {
        const bool unsignedA = a.typeId() == QMetaType::ULongLong;
        const bool unsignedB = b.typeId() == QMetaType::ULongLong;
        // With an unsigned side, both are compared as quint64 so values above the signed range
        // still match. For example, ULongLong 18446744073709551615 and LongLong -1 have the same
        // bits, but the negative check answers false first.
        if (unsignedA || unsignedB) {
            // A negative number never equals an unsigned one.
            if ((!unsignedA && a.toLongLong() < 0) || (!unsignedB && b.toLongLong() < 0))
                return false;
            return a.toULongLong() == b.toULongLong();
        }
        return a.toLongLong() == b.toLongLong();
    }
    // A mixed integer and real pair is compared as doubles, so 1 and 1.0 are equal.
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    // Past here both kinds are the same and neither is a number, so the switch sees only Null,
    // Text, Blob or other kinds.
    if (kindA != kindB)
        return false;
    switch (kindA) {
    case Kind::Null:
        return true;
    case Kind::Text:
        return a.toString() == b.toString();
    case Kind::Blob:
        return a.toByteArray() == b.toByteArray();
    default:
        return false;
    }
}

} // namespace ZTDBValue
