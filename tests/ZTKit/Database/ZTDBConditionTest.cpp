/*
 * Checks the SQL text and the bound values that condition lists render to. Each term appends its
 * column, operator and a ? marker and adds its value in marker order; the first written term gets
 * no joining word, later ones AND or OR by their option. Terms with no value are left out of the
 * text, and conditionsAreComplete is how callers find such lists before running a statement.
 */
#include "Database/ZTDBCondition.h"

#include <gtest/gtest.h>

namespace {

using C = ZTDBCondition;

struct Rendered
{
    QString sql;
    QVariantList values;
};

// With the default true the rendered text begins with WHERE in every case below, even when no term
// is written after it.
Rendered render(const ZTDBConditionList &conditions, bool hasWhere = true)
{
    Rendered rendered;
    ZTArray::appendConditionToSQL(conditions, rendered.sql, rendered.values, hasWhere);
    return rendered;
}

// The group's first term takes no joining word, the group joins UID with AND, and values follow
// the markers left to right: 3, 1, 2.
TEST(ZTDBConditionTest, GroupedTermsRenderWithTheirValuesInMarkerOrder)
{
    ZTDBConditionList conditions;
    ZTArray::addCondition(conditions, QStringLiteral("UID"), C::MatchingEqual, 3);
    ZTDBConditionList group;
    ZTArray::addCondition(group, QStringLiteral("type"), C::MatchingEqual, 1);
    ZTArray::addCondition(group, QStringLiteral("status"), C::MatchingGreater, 2, C::OptionOr);
    ZTArray::addSubConditions(conditions, group, C::OptionAnd);

    const Rendered rendered = render(conditions);
    EXPECT_EQ(rendered.sql, QStringLiteral(" WHERE  UID = ?  AND ( type = ?  OR status > ? )"));
    EXPECT_EQ(rendered.values, (QVariantList{3, 1, 2}));
}

// The doubled spaces in the expected text are part of the rendering and must match exactly.
TEST(ZTDBConditionTest, SingleTermsRenderAsTheirCodeSays)
{
    struct Case
    {
        const char *name;
        ZTDBConditionList conditions;
        const char *sql;
        QVariantList values;
    };
    const QString a = QStringLiteral("a"), b = QStringLiteral("b");
    const Case cases[] = {
        {"empty list adds nothing, not even WHERE", {}, "", {}},
        {"a lone nil value leaves a bare WHERE", {C::conditionWithColumn(a, C::MatchingEqual, QVariant())}, " WHERE ", {}},
        {"a skipped first term gives the next no joining word",
         {C::conditionWithColumn(a, C::MatchingEqual, QVariant()), C::conditionWithColumn(b, C::MatchingLess, 5, C::OptionOr)},
         " WHERE  b < ? ",
         {5}},
        {"IS NULL binds nothing even with a value", {C::conditionWithColumn(a, C::MatchingIsNull, 7)}, " WHERE  a IS NULL ", {}},
        {"IS NOT NULL", {C::conditionWithColumn(a, C::MatchingIsNotNull, QVariant())}, " WHERE  a IS NOT NULL ", {}},
        {"unknown codes compare with =", {C::conditionWithColumn(a, 42, 1)}, " WHERE  a = ? ", {1}},
        {"LIKE passes the pattern as given", {C::conditionWithColumn(a, C::MatchingLike, QStringLiteral("x%"))},
         " WHERE  a LIKE ? ", {QStringLiteral("x%")}},
        {"typed names compare exactly, ignoring case",
         {C::conditionWithColumn(a, C::MatchingEqualIgnoringCase, QStringLiteral("Alice"))},
         " WHERE  a COLLATE NOCASE = ? ",
         {QStringLiteral("Alice")}},
        {"any non-zero option joins with OR",
         {C::conditionWithColumn(a, C::MatchingNotEqual, 1), C::conditionWithColumn(b, C::MatchingGreaterOrEqual, 2, 9)},
         " WHERE  a != ?  OR b >= ? ",
         {1, 2}},
    };
    for (const Case &c : cases) {
        const Rendered rendered = render(c.conditions);
        EXPECT_EQ(rendered.sql, QString::fromLatin1(c.sql)) << c.name;
        EXPECT_EQ(rendered.values, c.values) << c.name;
    }
}

// The nameless term writes no SQL but still adds its value, so values outnumber markers by one and
// the connection's count check refuses the statement.
TEST(ZTDBConditionTest, ANamelessTermKeepsItsValueSoTheStatementCannotRun)
{
    const Rendered rendered = render({C::conditionWithColumn(QString(), C::MatchingEqual, 1)});
    EXPECT_EQ(rendered.sql, QStringLiteral(" WHERE "));
    EXPECT_EQ(rendered.values, (QVariantList{1}));
}

// Each key becomes an equality term joined by AND, in the map's sorted key order, so DBID comes
// before UID.
TEST(ZTDBConditionTest, DictionaryGivesEqualityTermsJoinedByAnd)
{
    EXPECT_TRUE(ZTDictionary::convertToConditions({}).isEmpty());
    const Rendered rendered =
        render(ZTDictionary::convertToConditions({{QStringLiteral("DBID"), 4}, {QStringLiteral("UID"), 2}}));
    EXPECT_EQ(rendered.sql, QStringLiteral(" WHERE  DBID = ?  AND UID = ? "));
    EXPECT_EQ(rendered.values, (QVariantList{4, 2}));
}

// A comparison with no value is incomplete, even inside a group, and so is an empty group; IS NULL
// needs no value.
TEST(ZTDBConditionTest, CompletenessFindsTermsThatWouldBeDropped)
{
    const ZTDBCondition uid = C::conditionWithColumn(QStringLiteral("UID"), C::MatchingEqual, 1);
    const ZTDBCondition nilValue = C::conditionWithColumn(QStringLiteral("DBID"), C::MatchingEqual, QVariant());
    const ZTDBCondition isNull = C::conditionWithColumn(QStringLiteral("name"), C::MatchingIsNull, QVariant());

    EXPECT_TRUE(ZTArray::conditionsAreComplete({}));
    EXPECT_TRUE(ZTArray::conditionsAreComplete({uid, isNull, C::group({uid})}));
    EXPECT_FALSE(ZTArray::conditionsAreComplete({uid, nilValue}));
    EXPECT_FALSE(ZTArray::conditionsAreComplete({uid, C::group({uid, nilValue})}));
    EXPECT_FALSE(ZTArray::conditionsAreComplete({uid, C::group({})}));
}

} // namespace
