#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class ZTDBCondition;
using ZTDBConditionList = QList<ZTDBCondition>;

// One term of a WHERE clause: a column, a comparison, a value and the word that
// joins it to the term before; or a parenthesised group of terms. A list of
// terms renders as SQL text with one "?" per value, and collects the values in
// marker order, so values only ever travel as bound arguments.
//
//   ZTDBConditionList where;
//   ZTArray::addCondition(where, "UID", ZTDBCondition::MatchingEqual, 3);
//   ZTDBConditionList group;
//   ZTArray::addCondition(group, "type", ZTDBCondition::MatchingEqual, 1);
//   ZTArray::addCondition(group, "status", ZTDBCondition::MatchingGreater, 2, ZTDBCondition::OptionOr);
//   ZTArray::addSubConditions(where, group, ZTDBCondition::OptionAnd);
//   -> " WHERE  UID = ?  AND ( type = ?  OR status > ? )" with 3, 1, 2
//
// A term whose value is invalid (nil) is skipped when rendering; codes 8 and 9
// take no value.
class ZTDBCondition
{
public:
    enum Matching : quint64 {
        MatchingEqual = 0,
        MatchingNotEqual = 1,
        MatchingGreater = 2,
        MatchingGreaterOrEqual = 3,
        MatchingLess = 4,
        MatchingLessOrEqual = 5,
        // The value is the pattern: % and _ are wildcards, so never pass typed
        // text here; compare it with MatchingEqualIgnoringCase instead.
        MatchingLike = 6,
        MatchingGlob = 7,
        MatchingIsNull = 8,
        MatchingIsNotNull = 9,
        // Exact comparison that ignores the case of ASCII letters; renders
        // "column COLLATE NOCASE = ?".
        MatchingEqualIgnoringCase = 10,
    };
    enum Option : quint64 {
        OptionAnd = 0,
        OptionOr = 1, // any value but 0 means OR
    };

    ZTDBCondition() = default;
    static ZTDBCondition conditionWithColumn(const QString &column, quint64 matching, const QVariant &value,
                                             quint64 option = OptionAnd);
    static ZTDBCondition group(const ZTDBConditionList &terms, quint64 option = OptionAnd);

    static QString stringFromMatching(quint64 matching);
    static QString stringFromOption(quint64 option);
    static bool takesValue(quint64 matching);

    QString column() const { return m_column; }
    quint64 matching() const { return m_matching; }
    QVariant value() const { return m_value; }
    quint64 option() const { return m_option; }
    const ZTDBConditionList &subConditions() const { return m_terms; }

    QString matchingString() const { return stringFromMatching(m_matching); }
    QString optionString() const { return stringFromOption(m_option); }
    // A term with a column name, or a group holding at least one term.
    bool isValid() const;
    bool isSubCondition() const { return m_isGroup; }

    // The SQL text of this term, with its values (a group's too) appended.
    QString stringWithValues(QVariantList &values, bool addOptionString) const;

private:
    QString m_column;
    quint64 m_matching = MatchingEqual;
    QVariant m_value;
    quint64 m_option = OptionAnd;
    bool m_isGroup = false;
    ZTDBConditionList m_terms;
};

// Building and rendering lists of terms.
namespace ZTArray {

void addCondition(ZTDBConditionList &conditions, const QString &column, quint64 matching, const QVariant &value,
                  quint64 option = ZTDBCondition::OptionAnd);
void addSubConditions(ZTDBConditionList &conditions, const ZTDBConditionList &terms, quint64 option);

// Appends the terms' text to `sql` and their values to `values`; with
// `hasWhere`, a non-empty list is preceded by " WHERE ".
void appendConditionToSQL(const ZTDBConditionList &conditions, QString &sql, QVariantList &values,
                          bool hasWhere = false);
QVariantList appendConditionToSQL(const ZTDBConditionList &conditions, QString &sql, bool hasWhere = true);

// True when every term renders with everything it needs: each compared term
// has a value and a column, each group holds terms. A statement that changes
// rows is refused otherwise, since a dropped term would widen it.
bool conditionsAreComplete(const ZTDBConditionList &conditions);
// Every column name of the terms, groups included.
QStringList conditionColumns(const ZTDBConditionList &conditions);

} // namespace ZTArray

namespace ZTDictionary {

// One equality term per key, in key order, joined by AND; an empty map gives
// an empty list (no WHERE part: the whole table).
ZTDBConditionList convertToConditions(const QVariantMap &map);

} // namespace ZTDictionary
