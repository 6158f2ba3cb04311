/*
 * Tests the record layer built on ZTDBRecord against a database made by ZTTestDAO, using a
 * templated NoteModel that declares its table through a schema builder. The checks cover the
 * rendered column SQL, round trips of every value kind, copies, the results of insert, update and
 * remove, change tracking, rows scoped to an account, and migrations between schema versions.
 * Every fixture creates the table through setUpOf, which hands a model's initTable to the DAO.
 * Migration tests then restart the DAO with another version's set-up, so initTable meets an
 * existing table whose columns differ. Note is version 2, so ordinary tests use the table with
 * pages and flag.
 */
#include "Database/ZTDBRecord.h"
#include "Model/User/ZTUserModel.h"
#include "support/Database/ZTTestDAO.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Every version of the model uses this one table name, so each version's initTable acts on the
// same table.
const QString kNote = QStringLiteral("Note");

// A record of every column kind. Its table grows over three versions of the
// program: 1 has name and score, 2 adds pages and flag, 3 adds a NOT NULL
// column without default, whose copy step must fail on a table with rows.
template <int Version>
class NoteModel : public ZTDBRecord<NoteModel<Version>>
{
public:
    // The schema is built once per Version in a function-local static, so later calls return the
    // same object. Version 3 binds its kind column to the pages accessors.
    static const ZTDBTableSchema &schema()
    {
        using N = NoteModel<Version>;
        static const ZTDBTableSchema schema = [] {
            // From the expected SQL of the first test, these arguments render as "name TEXT NOT
            // NULL DEFAULT 'x'". The score column renders "score REAL DEFAULT 0", and photo is a
            // plain BLOB with no default.
            ZTDBSchemaBuilder<N> builder(kNote);
            builder
                .column(ZTDBColumn::columnWithName(QStringLiteral("name"), ZTDBColumn::DataTypeText,
                                                   QStringLiteral("x"), false, false, true),
                        &N::name, &N::setName)
                .defaultValueColumn(QStringLiteral("score"), ZTDBColumn::DataTypeReal, &N::score, &N::setScore)
                .column(QStringLiteral("photo"), ZTDBColumn::DataTypeBlob, &N::photo, &N::setPhoto);
            // Version is a template constant, so each instantiation takes this branch either
            // always or never. The added columns follow photo, which matches the order in the
            // expected CREATE TABLE: pages with DEFAULT 7, then flag.
            if (Version >= 2)
                builder
                    .column(QStringLiteral("pages"), ZTDBColumn::DataTypeInteger, &N::pages, &N::setPages, 7)
                    .column(QStringLiteral("flag"), ZTDBColumn::DataTypeInteger, &N::flag, &N::setFlag);
            // Declares NOT NULL with a null QVariant as its default, so no DEFAULT is rendered.
            // Copying existing rows into the rebuilt table then has no value for kind, and
            // initTable fails.
            if (Version >= 3)
                builder.column(ZTDBColumn::columnWithName(QStringLiteral("kind"), ZTDBColumn::DataTypeInteger,
                                                          QVariant(), false, false, true),
                               &N::pages, &N::setPages);
            return builder.build();
        }();
        return schema;
    }

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    double score() const { return m_score; }
    void setScore(double score) { m_score = score; }
    QByteArray photo() const { return m_photo; }
    void setPhoto(const QByteArray &photo) { m_photo = photo; }
    qint64 pages() const { return m_pages; }
    void setPages(qint64 pages) { m_pages = pages; }
    bool flag() const { return m_flag; }
    void setFlag(bool flag) { m_flag = flag; }

private:
    // A default-constructed name and photo are null strings or arrays, which the record treats as
    // nil; the insert test shows that nil is left out of an insert.
    QString m_name;
    double m_score = 0;
    QByteArray m_photo;
    qint64 m_pages = 0;
    bool m_flag = false;
};

using Note = NoteModel<2>;

// Returns a single set-up entry that pairs the table name with the model's initTable; ZTTestDAO
// runs it when it starts and restarts.
template <class Model>
QList<ZTDAO::TableSetUpEntry> setUpOf()
{
    return {{kNote, &Model::initTable}};
}

// What `sqlite3 FILE .schema` prints for a table.
QString cliSchema(const QString &databasePath, const QString &table)
{
    // Reads the schema from the file itself through the sqlite3 shell, not through the library. A
    // timeout after ten seconds or a nonzero exit code yields a marker string that never equals an
    // expected schema.
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {databasePath, QStringLiteral(".schema ") + table});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QStringLiteral("<sqlite3 failed>");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Returns the first column of the first row, or -1 when the query fails or returns no row. This
// way a failed COUNT query can never pass as 0.
qint64 scalar(ZTDAO &dao, const QString &sql)
{
    auto rows = dao.database().executeQuery(sql);
    return rows && rows->next() ? rows->longLongIntForColumnIndex(0) : -1;
}

// Each test gets its own DAO built with Note's set-up. SetUp asserts that it is ready, so every
// test starts on an empty version 2 table.
class ZTDBModelTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_db.isReady()); }

    // Uses EXPECT rather than ASSERT, so a failed insert is reported but the test goes on with a
    // note that was never saved.
    std::shared_ptr<Note> insertedNote(const QString &name)
    {
        auto note = std::make_shared<Note>();
        note->setName(name);
        EXPECT_TRUE(note->insert());
        return note;
    }

    ZTTestDAO m_db{setUpOf<Note>()};
};

// The first check renders version 1's declarations, where DBID and UID come first. The table in
// the file was created from Note, version 2, so it also has pages and flag. The shell check is
// skipped when no sqlite3 executable is on the path, after the first check has already run.
TEST_F(ZTDBModelTest, CreatedTableFollowsTheColumnRule)
{
    using V1 = NoteModel<1>;
    EXPECT_EQ(ZTArray::getColumnString(V1::databaseColumns()),
              "DBID INTEGER PRIMARY KEY AUTOINCREMENT,UID INTEGER,name TEXT NOT NULL DEFAULT 'x',"
              "score REAL DEFAULT 0,photo BLOB");
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_SKIP() << "sqlite3 command line not installed";
    EXPECT_EQ(cliSchema(m_db.databasePath(), kNote),
              "CREATE TABLE Note(DBID INTEGER PRIMARY KEY AUTOINCREMENT,UID INTEGER,name TEXT NOT NULL DEFAULT "
              "'x',score REAL DEFAULT 0,photo BLOB,pages INTEGER DEFAULT 7,flag INTEGER);");
}

// Covers non-ASCII text with an apostrophe, a blob that contains a zero byte, a negative integer
// and a bool. The loaded record is a new object rather than the saved pointer. Looking up DBID 0,
// or the DBID one past the only row, returns nullptr.
TEST_F(ZTDBModelTest, RecordRoundTripsEveryKindOfValue)
{
    auto note = std::make_shared<Note>();
    note->setName(QStringLiteral("Zoë's note"));
    note->setScore(2.5);
    note->setPhoto(QByteArray("\0\x01\xff", 3));
    note->setPages(-3);
    note->setFlag(true);
    ASSERT_TRUE(note->save());
    EXPECT_GT(note->DBID(), 0);

    const auto loaded = Note::getFromTheDatabaseByID(note->DBID());
    ASSERT_TRUE(loaded);
    EXPECT_NE(loaded, note);
    EXPECT_EQ(loaded->name(), note->name());
    EXPECT_EQ(loaded->score(), 2.5);
    EXPECT_EQ(loaded->photo(), note->photo());
    EXPECT_EQ(loaded->pages(), -3);
    EXPECT_TRUE(loaded->flag());
    EXPECT_EQ(Note::getFromTheDatabaseByID(0), nullptr);
    EXPECT_EQ(Note::getFromTheDatabaseByID(note->DBID() + 1), nullptr);
}

// copyColumns carries DBID 41 and UID 9 even though the note was never inserted. copyColumnsTo
// writes a nil name as nil instead of skipping it. Changing the copy's pages leaves the original
// at -3, so the two records share no state.
TEST_F(ZTDBModelTest, ACopyCarriesEveryDeclaredColumnAndNothingShared)
{
    auto note = std::make_shared<Note>();
    note->setDBID(41);
    note->setUID(9);
    note->setName(QStringLiteral("Zoë's note"));
    note->setScore(2.5);
    note->setPhoto(QByteArray("\0\x01\xff", 3));
    note->setPages(-3);
    note->setFlag(true);

    const auto copy = note->copyColumns();
    ASSERT_NE(copy, note);
    for (const QString &column : Note::schema().columnNames())
        EXPECT_TRUE(ZTDBValue::isEqual(copy->valueForColumn(column), note->valueForColumn(column)))
            << qPrintable(column);
    EXPECT_EQ(copy->UID(), 9);
    EXPECT_EQ(copy->photo(), note->photo());

    // Nil stays nil, and the copy is a record of its own.
    note->setName(QString());
    note->copyColumnsTo(*copy);
    EXPECT_TRUE(copy->name().isNull());
    copy->setPages(12);
    EXPECT_EQ(note->pages(), -3);
}

// The first insert leaves out the nil photo, so the column is NULL. updateWithColumns then writes
// only photo. After that, save on the existing row writes an empty QByteArray as NULL, so exactly
// one row matches the count, because unnamed is not inserted yet.
TEST_F(ZTDBModelTest, InsertSkipsNilSoDefaultsApplyAndUpdateWritesNilAsNull)
{
    auto note = std::make_shared<Note>();
    note->setName(QStringLiteral("n"));
    note->setPages(0);
    ASSERT_TRUE(note->insert());
    auto loaded = Note::getFromTheDatabaseByID(note->DBID());
    EXPECT_TRUE(loaded->photo().isNull());

    note->setPhoto(QByteArray("p"));
    ASSERT_TRUE(note->updateWithColumns({QStringLiteral("photo")}));
    EXPECT_EQ(Note::getFromTheDatabaseByID(note->DBID())->photo(), QByteArray("p"));
    note->setPhoto(QByteArray());
    ASSERT_TRUE(note->save());
    EXPECT_EQ(scalar(m_db.dao(), QStringLiteral("SELECT COUNT(*) FROM Note WHERE photo IS NULL")), 1);

    // A nil name is left out of the insert, so the declared default applies.
    auto unnamed = std::make_shared<Note>();
    // The nil name is left out of the insert despite NOT NULL, so the declared default 'x' fills
    // it.
    unnamed->setName(QString());
    EXPECT_TRUE(unnamed->insert());
    EXPECT_EQ(Note::getFromTheDatabaseByID(unnamed->DBID())->name(), "x");
}

// insert on a record that already has a DBID returns false and leaves both the DBID and the row
// count unchanged. remove returns true only when a row is deleted. Both remove and
// updateWithColumns return false on a record without a DBID.
TEST_F(ZTDBModelTest, ExistingRecordIsNotInsertedAgainAndRemoveReportsTheDelete)
{
    auto note = insertedNote(QStringLiteral("a"));
    const qint64 DBID = note->DBID();
    EXPECT_TRUE(note->alreadyExisted());
    EXPECT_FALSE(note->insert());
    EXPECT_EQ(note->DBID(), DBID);
    EXPECT_EQ(m_db.dao().countWithTable(kNote, {}), 1u);

    EXPECT_TRUE(note->remove());
    EXPECT_EQ(m_db.dao().countWithTable(kNote, {}), 0u);
    EXPECT_FALSE(note->remove()) << "no row was deleted";
    EXPECT_FALSE(std::make_shared<Note>()->remove()) << "no DBID";
    EXPECT_FALSE(std::make_shared<Note>()->updateWithColumns({QStringLiteral("name")}));
}

// updateValue returns true only when the value fits the column and differs from the current one: 1
// and 1.0 compare equal, as do nil and a null photo. Columns are listed in order of first change
// without duplicates, so changing pages again at 9 keeps two entries. A failed saveUpdatedColumns
// keeps the list, a successful one empties it, and an empty list returns false.
TEST_F(ZTDBModelTest, ChangedColumnsAreRecordedAndWrittenOnce)
{
    auto note = std::make_shared<Note>();
    note->setPages(1);
    EXPECT_FALSE(note->updateValue(1.0, QStringLiteral("pages"))) << "1 and 1.0 are equal";
    EXPECT_FALSE(note->updateValue(QVariant(), QStringLiteral("photo"))) << "nil and nil are equal";
    EXPECT_FALSE(note->updateValue(QStringLiteral("text"), QStringLiteral("pages"))) << "text does not fit";
    EXPECT_FALSE(note->updateValue(5, QStringLiteral("unknown")));
    EXPECT_TRUE(note->updatedColumns().isEmpty());

    EXPECT_TRUE(note->updateValue(QStringLiteral("b"), QStringLiteral("name")));
    EXPECT_TRUE(note->updateValue(4, QStringLiteral("pages")));
    EXPECT_EQ(note->pages(), 4);
    EXPECT_EQ(note->updatedColumns(), QStringList({"name", "pages"}));
    EXPECT_FALSE(note->saveUpdatedColumns()) << "never inserted";
    EXPECT_EQ(note->updatedColumns().size(), 2);

    ASSERT_TRUE(note->insert());
    EXPECT_TRUE(note->updateValue(9, QStringLiteral("pages")));
    ASSERT_TRUE(m_db.dao().dropTable(kNote));
    EXPECT_FALSE(note->saveUpdatedColumns());
    EXPECT_EQ(note->updatedColumns().size(), 2) << "kept for a later attempt";

    ASSERT_TRUE(Note::initTable(m_db.dao()));
    // Re-creates a row with the note's DBID so the pending update has a row to hit. The stored
    // name "old" is then overwritten by "b", and pages is set to 9.
    ASSERT_TRUE(m_db.dao().insertValuesMap({{"DBID", note->DBID()}, {"name", "old"}}, kNote));
    EXPECT_TRUE(note->saveUpdatedColumns());
    EXPECT_TRUE(note->updatedColumns().isEmpty());
    const auto loaded = Note::getFromTheDatabaseByID(note->DBID());
    EXPECT_EQ(loaded->name(), "b");
    EXPECT_EQ(loaded->pages(), 9);
    EXPECT_FALSE(note->saveUpdatedColumns()) << "nothing left to write";
}

// setValueForColumn refuses nil for an integer column but accepts it for text, which makes name
// null. It refuses numeric text, bytes in a text column, and text in a blob column. Integers and
// bools go into flag, and an integer into the real score. 4.9 is accepted into pages, and the
// check below shows it stored as 4. The last flag case is true, so flag ends true, and
// valueForColumn reports it as qint64 1.
TEST_F(ZTDBModelTest, ValuesThatDoNotFitLeaveThePropertyAsItWas)
{
    Note note;
    note.setPages(3);
    note.setName(QStringLiteral("n"));
    struct Case
    {
        QVariant value;
        const char *column;
        bool taken;
    };
    const Case cases[] = {
        {QVariant(), "pages", false},          {QStringLiteral("4"), "pages", false},
        {QVariant(4.9), "pages", true},        {QVariant(7), "name", false},
        {QVariant(), "name", true},            {QByteArray("z"), "name", false},
        {QVariant(qint64(0)), "flag", true},   {QVariant(true), "flag", true},
        {QVariant(3), "score", true},          {QStringLiteral("b"), "photo", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(note.setValueForColumn(c.value, QString::fromLatin1(c.column)), c.taken)
            << c.column << " " << qPrintable(c.value.toString());
    EXPECT_EQ(note.pages(), 4);
    EXPECT_TRUE(note.name().isNull());
    EXPECT_TRUE(note.flag());
    EXPECT_EQ(note.score(), 3.0);
    EXPECT_EQ(note.valueForColumn(QStringLiteral("flag")), QVariant(qint64(1)));
    EXPECT_FALSE(note.valueForColumn(QStringLiteral("nothing")).isValid());
}

// insert stamps UID from the DBID of the DAO's current user, or 0 when no user is set.
// getFromTheDatabase returns every row when nobody is logged in and only rows with the user's UID
// otherwise: 2 rows, then 1.
TEST_F(ZTDBModelTest, RecordsBelongToTheLoggedInAccount)
{
    auto account = std::make_shared<ZTUserModel>();
    account->setDBID(7);
    m_db.dao().setUser(account);
    auto mine = insertedNote(QStringLiteral("mine"));
    EXPECT_EQ(mine->UID(), 7);
    m_db.dao().setUser(nullptr);
    auto others = insertedNote(QStringLiteral("others"));
    EXPECT_EQ(others->UID(), 0);

    EXPECT_EQ(Note::getFromTheDatabase().size(), 2) << "nobody logged in: every row";
    m_db.dao().setUser(account);
    const auto notes = Note::getFromTheDatabase();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0]->name(), "mine");
    m_db.dao().setUser(nullptr);
}

// Starts each test with a version 1 table holding three rows, then removes the one with DBID 2.
// The later tests expect DBIDs 1 and 3 to survive.
class ZTDBModelMigrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.isReady());
        for (const char *name : {"first", "second", "third"}) {
            auto note = std::make_shared<NoteModel<1>>();
            note->setName(QString::fromLatin1(name));
            ASSERT_TRUE(note->insert());
        }
        // A gap in the DBIDs, which the copy must keep.
        ASSERT_TRUE(NoteModel<1>::getFromTheDatabaseByID(2)->remove());
    }

    // SQLite increments this counter on every schema change, so an unchanged value shows that no
    // table was rebuilt.
    qint64 schemaVersion() { return scalar(m_db.dao(), QStringLiteral("PRAGMA schema_version")); }
    // Reads the columns of the live table, not the declared ones.
    QStringList columnNames() { return ZTArray::columnNames(m_db.dao().columnsFromTable(kNote)); }

    ZTTestDAO m_db{setUpOf<NoteModel<1>>()};
};

// Restarting with version 2 rebuilds the table. DBIDs 1 and 3 keep their names, the absent pages
// column takes its default 7, and the temporary copy is gone. The next insert gets DBID 4, and a
// second restart with the same version leaves schema_version unchanged.
TEST_F(ZTDBModelMigrationTest, AddedColumnMigratesOnceKeepingRowsAndFillingTheDefault)
{
    ASSERT_TRUE(m_db.restart(setUpOf<NoteModel<2>>()));
    EXPECT_EQ(columnNames(), ZTArray::columnNames(NoteModel<2>::databaseColumns()));
    const auto notes = NoteModel<2>::getFromTheDatabase();
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[0]->DBID(), 1);
    EXPECT_EQ(notes[0]->name(), "first");
    EXPECT_EQ(notes[1]->DBID(), 3);
    EXPECT_EQ(notes[1]->name(), "third");
    EXPECT_EQ(notes[1]->pages(), 7);
    EXPECT_FALSE(m_db.dao().tableAlreadyExisted(QStringLiteral("temp_Note")));
    auto fourth = std::make_shared<NoteModel<2>>();
    ASSERT_TRUE(fourth->insert());
    EXPECT_EQ(fourth->DBID(), 4) << "row ids keep growing after the copy";

    const qint64 version = schemaVersion();
    ASSERT_TRUE(m_db.restart(setUpOf<NoteModel<2>>()));
    EXPECT_EQ(schemaVersion(), version) << "a second start changes no table";
}

// Declaring fewer columns than the table has causes no rebuild, so pages remains.
TEST_F(ZTDBModelMigrationTest, ColumnNoLongerDeclaredStays)
{
    ASSERT_TRUE(m_db.restart(setUpOf<NoteModel<2>>()));
    const qint64 version = schemaVersion();
    ASSERT_TRUE(m_db.restart(setUpOf<NoteModel<1>>()));
    EXPECT_EQ(schemaVersion(), version);
    EXPECT_TRUE(columnNames().contains("pages"));
}

// Version 3's copy step fails on a table with rows. initTable returns false, the columns stay as
// before, temp_Note is absent, no transaction is left open, and both rows are still readable.
TEST_F(ZTDBModelMigrationTest, FailedMigrationLeavesTheOldTableWhole)
{
    const QStringList before = columnNames();
    EXPECT_FALSE(NoteModel<3>::initTable(m_db.dao())) << "the NOT NULL column without default cannot be filled";
    EXPECT_EQ(columnNames(), before);
    EXPECT_FALSE(m_db.dao().tableAlreadyExisted(QStringLiteral("temp_Note")));
    EXPECT_FALSE(m_db.dao().database().isInTransaction());
    EXPECT_EQ(NoteModel<1>::getFromTheDatabase().size(), 2);
}

// A stale temp_Note with unrelated columns is dropped before the migration, so the rebuild
// succeeds and keeps both rows.
TEST_F(ZTDBModelMigrationTest, LeftoverTemporaryTableIsDroppedFirst)
{
    ASSERT_TRUE(m_db.dao().database().executeUpdate(
        QStringLiteral("CREATE TABLE temp_Note(DBID INTEGER, junk TEXT);")));
    ASSERT_TRUE(NoteModel<2>::initTable(m_db.dao()));
    EXPECT_FALSE(m_db.dao().tableAlreadyExisted(QStringLiteral("temp_Note")));
    EXPECT_EQ(NoteModel<2>::getFromTheDatabase().size(), 2);
}

} // namespace
