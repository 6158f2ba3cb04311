/*
 * Checks the SQL text and bound values that ZTDBQueryBuilder's static builders produce, without
 * opening a database. Each builder returns an optional Query holding sql and values. The tests
 * show an empty optional for an empty table name, an empty value map or column list, names that
 * are not plain identifiers, and terms that need a value but have none. Expected strings keep the
 * builder's spacing exactly, including doubled spaces around WHERE terms.
 */
#include "Database/ZTDBQueryBuilder.h"

#include <gtest/gtest.h>
#include <QDateTime>

namespace {

using B = ZTDBQueryBuilder;

// Turns a refusal into a marker string, so a refused case fails the comparison with readable
// output instead of dereferencing an empty optional.
QString sqlOf(const std::optional<B::Query> &query)
{
    return query ? query->sql : QStringLiteral("<refused>");
}

// A single UID equality term; it renders as " UID = ? " with uid appended to the bound values.
ZTDBConditionList uidIs(int uid)
{
    return {ZTDBCondition::conditionWithColumn(QStringLiteral("UID"), ZTDBCondition::MatchingEqual, uid)};
}

// From the cases: limit 5 gives "LIMIT 5", and with the sixth argument set, offset 40 and limit 20
// give "LIMIT 40,20". A limit of 0 or -1 drops LIMIT even when an offset is given. The fifth
// argument puts DESC on every ORDER BY column, and without it each column gets ASC. exists renders
// COUNT(*) with an extra space before WHERE.
TEST(ZTDBQueryBuilderTest, SelectsRenderTheirOrderAndLimit)
{
    const QString fax = QStringLiteral("Fax");
    const QStringList dateAndId{QStringLiteral("date"), QStringLiteral("DBID")};
    struct Case
    {
        std::optional<B::Query> query;
        const char *sql;
    };
    const Case cases[] = {
        {B::select({}, fax, {}, {}, false, false, 0, 5), "SELECT * FROM Fax LIMIT 5;"},
        {B::select({}, fax, {}, {}, false, true, 40, 20), "SELECT * FROM Fax LIMIT 40,20;"},
        {B::select({}, fax, {}, {}, false, true, 40, 0), "SELECT * FROM Fax;"},
        {B::select({}, fax, {}, {}, false, false, 0, -1), "SELECT * FROM Fax;"},
        {B::select({QStringLiteral("DBID"), QStringLiteral("type")}, fax, uidIs(3), dateAndId, true, false, 0, 10),
         "SELECT DBID,type FROM Fax WHERE  UID = ?  ORDER BY date DESC ,DBID DESC  LIMIT 10;"},
        {B::select({}, fax, {}, {QStringLiteral("date")}, false, false, 0, 0), "SELECT * FROM Fax ORDER BY date ASC ;"},
        {B::selectColumn(QString(), B::FunctionCount, fax, uidIs(3)), "SELECT COUNT(*) FROM Fax WHERE  UID = ? ;"},
        {B::exists(fax, uidIs(3)), "SELECT COUNT(*) FROM Fax  WHERE  UID = ? ;"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sqlOf(c.query), QString::fromLatin1(c.sql));
    // An empty table name is refused.
    EXPECT_FALSE(B::select({}, QString(), {}, {}, false, false, 0, 0));
}

// Code 0 gives COUNT(*) whatever the column, 1 gives MAX and 7 gives LENGTH. Code 8 returns the
// column unchanged, and code 3 with an empty column gives an empty string.
TEST(ZTDBQueryBuilderTest, FunctionCodesWrapTheColumn)
{
    const QString x = QStringLiteral("x");
    EXPECT_EQ(B::column(x, 0), QStringLiteral("COUNT(*)"));
    EXPECT_EQ(B::column(QString(), 0), QStringLiteral("COUNT(*)"));
    EXPECT_EQ(B::column(x, 1), QStringLiteral("MAX(x)"));
    EXPECT_EQ(B::column(x, 7), QStringLiteral("LENGTH(x)"));
    EXPECT_EQ(B::column(x, 8), x);
    EXPECT_EQ(B::column(QString(), 3), QString(QLatin1String("")));
}

// The map iterates in key order (name, photo, when), which is the order in the SQL and the bound
// list. In the update, the QDateTime renders as a literal null with no placeholder, and the
// condition's value 2 follows the set values. An update with no conditions has no WHERE.
TEST(ZTDBQueryBuilderTest, ChangesBindEveryValue)
{
    const QVariantMap values{{QStringLiteral("name"), QStringLiteral("O'Brien")},
                             {QStringLiteral("photo"), QByteArray("\x01\x02", 2)},
                             {QStringLiteral("when"), QDateTime::currentDateTime()}};

    const auto insert = B::insert(values, QStringLiteral("User"));
    ASSERT_TRUE(insert);
    EXPECT_EQ(insert->sql, QStringLiteral("INSERT INTO User(name,photo,when) VALUES(?,?,?);"));
    EXPECT_EQ(insert->values.size(), 3);

    const auto update = B::update(values, QStringLiteral("User"), uidIs(2));
    ASSERT_TRUE(update);
    EXPECT_EQ(update->sql, QStringLiteral("UPDATE User SET name = ?,photo = ?,when = null WHERE  UID = ? ;"));
    EXPECT_EQ(update->values, (QVariantList{QStringLiteral("O'Brien"), QByteArray("\x01\x02", 2), 2}));

    EXPECT_EQ(sqlOf(B::update({{QStringLiteral("isRecentUsed"), 0}}, QStringLiteral("User"), {})),
              QStringLiteral("UPDATE User SET isRecentUsed = ?;"));
    EXPECT_EQ(sqlOf(B::deleteFrom(QStringLiteral("Fax"), uidIs(1))), QStringLiteral("DELETE FROM Fax WHERE  UID = ? ;"));
    EXPECT_FALSE(B::insert({}, QStringLiteral("User")));
    EXPECT_FALSE(B::importColumns({}, QStringLiteral("temp_User"), QStringLiteral("User")));
}

// A term with a nil value whose match needs a value is refused by every builder, whether it sits
// at top level or inside a group. IS NULL takes no value, so it is accepted.
TEST(ZTDBQueryBuilderTest, StatementsWithATermWithoutValueAreRefused)
{
    ZTDBConditionList conditions = uidIs(1);
    ZTArray::addCondition(conditions, QStringLiteral("DBID"), ZTDBCondition::MatchingEqual, QVariant());
    ZTDBConditionList grouped = uidIs(1);
    ZTArray::addSubConditions(grouped, {ZTDBCondition::conditionWithColumn(QStringLiteral("type"),
                                                                           ZTDBCondition::MatchingGreater, QVariant())},
                              ZTDBCondition::OptionAnd);
    for (const ZTDBConditionList &terms : {conditions, grouped}) {
        EXPECT_FALSE(B::update({{QStringLiteral("name"), QStringLiteral("x")}}, QStringLiteral("User"), terms));
        EXPECT_FALSE(B::deleteFrom(QStringLiteral("User"), terms));
        // Reads too: without the term the query would answer more rows.
        EXPECT_FALSE(B::select({}, QStringLiteral("User"), terms, {}, false, false, 0, 0));
        EXPECT_FALSE(B::exists(QStringLiteral("User"), terms));
        EXPECT_FALSE(B::selectColumn(QStringLiteral("DBID"), B::FunctionMax, QStringLiteral("User"), terms));
    }
    // Terms that take no value need none.
    const ZTDBConditionList isNull{
        ZTDBCondition::conditionWithColumn(QStringLiteral("name"), ZTDBCondition::MatchingIsNull, QVariant())};
    EXPECT_EQ(sqlOf(B::select({}, QStringLiteral("User"), isNull, {}, false, false, 0, 0)),
              QStringLiteral("SELECT * FROM User WHERE  name IS NULL ;"));
}

// Table names, select columns, order columns, condition columns inside a group, insert keys, the
// rename target, and the names given to drop and tableInfo are all checked and refused.
// tableAlreadyExisted accepts the same name, because that name travels as a bound value rather
// than in the SQL text.
TEST(ZTDBQueryBuilderTest, NamesThatAreNotPlainIdentifiersAreRefused)
{
    const QString bad = QStringLiteral("Fax; DROP TABLE User");
    const ZTDBConditionList badColumn{
        ZTDBCondition::conditionWithColumn(QStringLiteral("1=1 OR UID"), ZTDBCondition::MatchingEqual, 1)};
    EXPECT_FALSE(B::select({}, bad, {}, {}, false, false, 0, 0));
    EXPECT_FALSE(B::select({QStringLiteral("a b")}, QStringLiteral("Fax"), {}, {}, false, false, 0, 0));
    EXPECT_FALSE(B::select({}, QStringLiteral("Fax"), {}, {QStringLiteral("date; --")}, false, false, 0, 0));
    EXPECT_FALSE(B::select({}, QStringLiteral("Fax"), {ZTDBCondition::group(badColumn)}, {}, false, false, 0, 0));
    EXPECT_FALSE(B::insert({{QStringLiteral("x)"), 1}}, QStringLiteral("Fax")));
    EXPECT_FALSE(B::renameTable(QStringLiteral("Fax"), bad));
    EXPECT_FALSE(B::dropTable(bad));
    EXPECT_FALSE(B::tableInfo(QStringLiteral("Fax]")));
    EXPECT_EQ(B::tableAlreadyExisted(bad)->values, (QVariantList{bad})) << "the name to look up is bound";
}

// createTable adds IF NOT EXISTS. Default-value columns render 0 for REAL and '' for TEXT, but
// nothing for BLOB. A quote inside a text default is doubled, the unknown type code 9 renders as
// NONE, and the real default is unquoted. dataTypeFromString matches case-sensitively, so "text"
// maps to None.
TEST(ZTDBQueryBuilderTest, ColumnDeclarationsRenderTheirFlagsAndDefaults)
{
    ZTDBColumnList columns;
    ZTArray::addDBColumnNameWithAutoPrimaryKey(columns, QStringLiteral("DBID"), ZTDBColumn::DataTypeInteger, true);
    ZTArray::addDBColumnName(columns, QStringLiteral("UID"), ZTDBColumn::DataTypeInteger);
    ZTArray::addDBColumnName(columns, QStringLiteral("name"), ZTDBColumn::DataTypeText, QStringLiteral("x"), false,
                             false, true, false);
    EXPECT_EQ(sqlOf(B::createTable(QStringLiteral("T"), columns)),
              QStringLiteral("CREATE TABLE IF NOT EXISTS T(DBID INTEGER PRIMARY KEY AUTOINCREMENT,UID INTEGER,"
                             "name TEXT NOT NULL DEFAULT 'x');"));

    ZTDBColumnList defaults;
    ZTArray::addDBDefaultValueColumnName(defaults, QStringLiteral("r"), ZTDBColumn::DataTypeReal);
    ZTArray::addDBDefaultValueColumnName(defaults, QStringLiteral("t"), ZTDBColumn::DataTypeText);
    ZTArray::addDBDefaultValueColumnName(defaults, QStringLiteral("b"), ZTDBColumn::DataTypeBlob);
    ZTArray::addDBColumnName(defaults, QStringLiteral("q"), ZTDBColumn::DataTypeText, QStringLiteral("it's"));
    ZTArray::addDBColumnName(defaults, QStringLiteral("u"), 9, 1.5);
    EXPECT_EQ(ZTArray::getColumnString(defaults),
              QStringLiteral("r REAL DEFAULT 0,t TEXT DEFAULT '',b BLOB,q TEXT DEFAULT 'it''s',u NONE DEFAULT 1.5"));

    EXPECT_EQ(ZTDBColumn::dataTypeFromString(QStringLiteral("TEXT")), ZTDBColumn::DataTypeText);
    EXPECT_EQ(ZTDBColumn::dataTypeFromString(QStringLiteral("text")), ZTDBColumn::DataTypeNone);
}

} // namespace
