/*
 * Builds the WHERE part of a statement from condition lists, writing a ? marker for every term
 * that takes a value. Each bound value is appended to a list in the same order as its marker, so
 * the list binds by position. A term is a single column test or a group; a group's terms are
 * written recursively inside parentheses, with no WHERE of their own. Terms whose value is missing
 * are left out of the SQL, so conditionsAreComplete lets a caller tell that a list would match
 * more rows than it names.
 */
#include "Database/ZTDBCondition.h"

#include <QStringList>

namespace {

// Only an invalid QVariant counts as missing. A valid but null value, such as an empty QString, is
// still bound.
bool hasValue(const QVariant &value)
{
    return value.isValid();
}

} // namespace

ZTDBCondition ZTDBCondition::conditionWithColumn(const QString &column, quint64 matching, const QVariant &value,
                                                 quint64 option)
{
    ZTDBCondition condition;
    condition.m_column = column;
    condition.m_matching = matching;
    condition.m_value = value;
    condition.m_option = option;
    return condition;
}

ZTDBCondition ZTDBCondition::group(const ZTDBConditionList &terms, quint64 option)
{
    ZTDBCondition condition;
    condition.m_isGroup = true;
    condition.m_terms = terms;
    condition.m_option = option;
    return condition;
}

QString ZTDBCondition::stringFromMatching(quint64 matching)
{
    switch (matching) {
    case MatchingNotEqual:
        return QStringLiteral("!=");
    case MatchingGreater:
        return QStringLiteral(">");
    case MatchingGreaterOrEqual:
        return QStringLiteral(">=");
    case MatchingLess:
        return QStringLiteral("<");
    case MatchingLessOrEqual:
        return QStringLiteral("<=");
    case MatchingLike:
        return QStringLiteral("LIKE");
    case MatchingGlob:
        return QStringLiteral("GLOB");
    case MatchingIsNull:
        return QStringLiteral("IS NULL");
    case MatchingIsNotNull:
        return QStringLiteral("IS NOT NULL");
    case MatchingEqualIgnoringCase:
        // The ignore-case test is written after the column, so the term reads "column COLLATE
        // NOCASE = ?".
        return QStringLiteral("COLLATE NOCASE =");
    default:
        return QStringLiteral("=");
    }
}

QString ZTDBCondition::stringFromOption(quint64 option)
{
    return option == OptionAnd ? QStringLiteral("AND") : QStringLiteral("OR");
}

// IS NULL and IS NOT NULL write no marker and bind nothing; every other matching code expects one
// value.
bool ZTDBCondition::takesValue(quint64 matching)
{
    return matching != MatchingIsNull && matching != MatchingIsNotNull;
}

bool ZTDBCondition::isValid() const
{
    // A group needs at least one term and a single test needs a column name.
    return m_isGroup ? !m_terms.isEmpty() : !m_column.isEmpty();
}

// Does not bind a single test's value itself; appendConditionToSQL adds it before calling. A
// group's values are added by the recursive call, in marker order.
QString ZTDBCondition::stringWithValues(QVariantList &values, bool addOptionString) const
{
    if (!isValid())
        return QString(QLatin1String(""));
    QString text = QStringLiteral(" ");
    if (addOptionString)
        text += optionString() + QLatin1Char(' ');
    if (m_isGroup) {
        text += QLatin1Char('(');
        ZTArray::appendConditionToSQL(m_terms, text, values, false);
        text += QLatin1Char(')');
    } else if (takesValue(m_matching)) {
        text += m_column + QStringLiteral(" %1 ? ").arg(matchingString());
    } else {
        text += m_column + QStringLiteral(" %1 ").arg(matchingString());
    }
    return text;
}

namespace ZTArray {

void addCondition(ZTDBConditionList &conditions, const QString &column, quint64 matching, const QVariant &value,
                  quint64 option)
{
    conditions.append(ZTDBCondition::conditionWithColumn(column, matching, value, option));
}

void addSubConditions(ZTDBConditionList &conditions, const ZTDBConditionList &terms, quint64 option)
{
    conditions.append(ZTDBCondition::group(terms, option));
}

void appendConditionToSQL(const ZTDBConditionList &conditions, QString &sql, QVariantList &values, bool hasWhere)
{
    if (hasWhere && !conditions.isEmpty())
        sql += QStringLiteral(" WHERE ");
    // The first term written gets no AND/OR word, so its own option is ignored. A skipped term
    // does not count as first. Example: Name = "a", Age > (no value), City = "b" with option OR
    // gives " WHERE  Name = ?  OR City = ? " and values ["a", "b"].
    bool first = true;
    for (const ZTDBCondition &condition : conditions) {
        // A group takes no value of its own, so it is never skipped here; its terms are checked
        // one by one in the recursive call.
        const bool takesValue = ZTDBCondition::takesValue(condition.matching()) && !condition.isSubCondition();
        if (takesValue && !hasValue(condition.value()))
            continue;
        // A nameless term still hands over its value, so the statement then
        // carries more values than markers and is refused rather than widened.
        if (takesValue)
            values.append(condition.value());
        sql += condition.stringWithValues(values, !first);
        first = false;
    }
}

QVariantList appendConditionToSQL(const ZTDBConditionList &conditions, QString &sql, bool hasWhere)
{
    QVariantList values;
    appendConditionToSQL(conditions, sql, values, hasWhere);
    return values;
}

// Walks groups recursively. A nameless term, an empty group or a value-taking term without a value
// makes the list incomplete. An empty list is complete.
bool conditionsAreComplete(const ZTDBConditionList &conditions)
{
    for (const ZTDBCondition &condition : conditions) {
        if (!condition.isValid())
            return false;
        if (condition.isSubCondition()) {
            if (!conditionsAreComplete(condition.subConditions()))
                return false;
        } else if (ZTDBCondition::takesValue(condition.matching()) && !hasValue(condition.value())) {
            return false;
        }
    }
    return true;
}

// Group columns are flattened in place, in order, with duplicates kept.
QStringList conditionColumns(const ZTDBConditionList &conditions)
{
    QStringList columns;
    for (const ZTDBCondition &condition : conditions) {
        if (condition.isSubCondition())
            columns << conditionColumns(condition.subConditions());
        else
            columns << condition.column();
    }
    return columns;
}

} // namespace ZTArray

namespace ZTDictionary {

// A QVariantMap iterates in key order, so the conditions follow sorted keys, each an equality test
// with the default option. An invalid map value yields a term that is skipped in the SQL and makes
// the list incomplete.
ZTDBConditionList convertToConditions(const QVariantMap &map)
{
    ZTDBConditionList conditions;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        ZTArray::addCondition(conditions, it.key(), ZTDBCondition::MatchingEqual, it.value());
    return conditions;
}

} // namespace ZTDictionary
