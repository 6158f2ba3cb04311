/*
 * Checks through SQLite's EXPLAIN QUERY PLAN that the fax table's natural-key lookup and its list
 * pages are answered from an index with no temporary sort. It also checks that the database runs
 * with a write-ahead log. Each test creates the table through ZTTestDAO with
 * ZTFaxModel::initTable, then queries the same connection the DAO uses.
 */
#include "Model/Fax/ZTFaxModel.h"

#include "Database/ZTDBQueryBuilder.h"
#include "Database/ZTSQLiteDatabase.h"
#include "support/Database/ZTTestDAO.h"

#include <gtest/gtest.h>

namespace {

const QString kFax = QStringLiteral("Fax");
constexpr qint64 kUserID = 7;

// Adds each (column, matching, value) triple in turn through ZTArray::addCondition, so that each
// case below reads as a small table.
ZTDBConditionList terms(const QList<std::tuple<QString, ZTDBCondition::Matching, QVariant>> &list)
{
    ZTDBConditionList where;
    for (const auto &[column, matching, value] : list)
        ZTArray::addCondition(where, column, matching, value);
    return where;
}

// One query shape to explain: a label for the failure trace, its WHERE conditions and its ORDER BY
// columns, where an empty list asks for no ordering.
struct PlanCase
{
    const char *name;
    ZTDBConditionList where;
    QStringList order;
};

// The fax table grows to hundreds of thousands of rows: the natural-key lookup
// of every synchronised fax and each list's page must be answered from an
// index, in order, never by a scan or a sort of the whole table.
TEST(ZTFaxModelIndexTest, LookupsAndListPagesAreServedByIndices)
{
    ZTTestDAO db{{{kFax, &ZTFaxModel::initTable}}};
    ASSERT_TRUE(db.isReady());
    using M = ZTDBCondition;
    const PlanCase cases[] = {
        {"a received fax by its natural key",
         terms({{"UID", M::MatchingEqual, kUserID}, {"deviceHexID", M::MatchingEqualIgnoringCase, "0A1B2C3D"},
                {"taskID", M::MatchingEqual, 12}, {"type", M::MatchingEqual, 1}}),
         {}},
        {"inbox page",
         terms({{"UID", M::MatchingEqual, kUserID}, {"type", M::MatchingEqual, 1}, {"isDeleted", M::MatchingEqual, 0}}),
         {"dateTime", "DBID"}},
        {"inbox page of one server",
         terms({{"UID", M::MatchingEqual, kUserID}, {"type", M::MatchingEqual, 1}, {"isDeleted", M::MatchingEqual, 0},
                {"deviceHexID", M::MatchingEqual, "0A1B2C3D"}}),
         {"dateTime", "DBID"}},
        {"recycle bin page",
         terms({{"UID", M::MatchingEqual, kUserID}, {"isDeleted", M::MatchingEqual, 1}}),
         {"deleteTime", "DBID"}},
        {"favourites page",
         terms({{"UID", M::MatchingEqual, kUserID}, {"isFavorite", M::MatchingEqual, 1},
                {"favoriteTime", M::MatchingLess, 1700000000.0}}),
         {"favoriteTime"}},
    };
    for (const PlanCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The plan is taken of this exact SQL with the query's own bound values, so the planner
        // sees the same placeholders and comparisons the builder produced.
        const auto query = ZTDBQueryBuilder::select({}, kFax, c.where, c.order, true, false, 0, 20);
        ASSERT_TRUE(query);
        auto plan = db.dao().database().executeQuery(QStringLiteral("EXPLAIN QUERY PLAN ") + query->sql, query->values);
        ASSERT_TRUE(plan);
        QStringList steps;
        // Every plan row's detail is kept and joined, so a failing expectation prints the whole
        // plan and not just one step.
        while (plan->next())
            steps << plan->stringForColumn(QStringLiteral("detail"));
        const QString text = steps.join(QStringLiteral("; "));
        // SQLite words a covering index differently from a plain one, and either shows an index is
        // used. A "TEMP B-TREE" step appears when rows must be sorted or collected after reading,
        // so its absence means the index already gives the requested order.
        EXPECT_TRUE(text.contains(QStringLiteral("USING INDEX")) || text.contains(QStringLiteral("USING COVERING INDEX")))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("TEMP B-TREE"))) << text.toStdString();
    }
}

TEST(ZTFaxModelIndexTest, TheDatabaseKeepsAWriteAheadLog)
{
    ZTTestDAO db{{{kFax, &ZTFaxModel::initTable}}};
    ASSERT_TRUE(db.isReady());
    // synchronous 1 is NORMAL: commits are durable without an fsync each.
    const std::pair<QString, QString> settings[] = {{"journal_mode", "wal"}, {"synchronous", "1"}};
    for (const auto &[pragma, expected] : settings) {
        auto row = db.dao().database().executeQuery(QStringLiteral("PRAGMA %1;").arg(pragma));
        ASSERT_TRUE(row && row->next()) << pragma.toStdString();
        EXPECT_EQ(row->stringForColumn(pragma), expected) << pragma.toStdString();
    }
}

} // namespace
