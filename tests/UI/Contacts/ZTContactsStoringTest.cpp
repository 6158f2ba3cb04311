/*
 * Tests ZTContactsStoring::store against the real contacts tables and the account's picture
 * folder. A failed save is forced with temporary SQLite triggers that abort an UPDATE, INSERT or
 * DELETE. Each case checks four things after a forced failure: store returns false, the model
 * shows what is stored, the rows are unchanged, and for pictures the stored file stays in place.
 * Most cases then repeat the save without the trigger to show it goes through. Every trigger is
 * named refuse and is dropped inside the case that created it, so the next case can create it
 * again.
 */
#include "Contacts/ZTContactsStoring.h"

#include "ZTContactsScreenFixture.h"

#include "Database/ZTDBCondition.h"
#include "Database/ZTSQLiteDatabase.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// The picture step of a contact save, against the real store and the
// account's picture folder.
class ZTContactsStoringTest : public ZTContactsScreenFixture
{
protected:
    // Needs m_account, so it works only after the fixture's SetUp has signed in.
    QString pictureFolder() const { return m_account->user->getProfilePhotoDirectoryPath(); }
    QString picturePath(const ZTContactsModelPtr &contact) const
    {
        // A picture file is named by its profile picture ID alone, so ID 7 gives "<folder>/7".
        return pictureFolder() + QLatin1Char('/') + QString::number(contact->profilePicID());
    }
    static QByteArray bytes(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file gives empty bytes, which the tests read as no file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The picture files this test made: the folder may hold earlier ones.
    QStringList pictureFiles() const
    {
        QStringList files = QDir(pictureFolder()).entryList(QDir::Files);
        for (const QString &earlier : m_earlierFiles)
            files.removeAll(earlier);
        return files;
    }
    void SetUp() override
    {
        ZTContactsScreenFixture::SetUp();
        // The snapshot is taken after sign-in and before any store, so pictureFiles can leave out
        // files made by earlier tests.
        m_earlierFiles = QDir(pictureFolder()).entryList(QDir::Files);
    }
    static ZTContactsStoring::Fields withPicture(const ZTContactsModelPtr &contact, QColor colour)
    {
        ZTContactsStoring::Fields fields;
        fields.firstName = contact->firstName();
        // With an invalid colour the picture stays a null image while pictureChanged is set, which
        // store treats as removing the picture.
        fields.pictureChanged = true;
        if (colour.isValid()) {
            // A 24x24 image filled with one colour, so pixel (0,0) shows which picture the contact
            // holds.
            fields.picture = QImage(24, 24, QImage::Format_RGB32);
            fields.picture.fill(colour);
        }
        return fields;
    }
    // The store refuses every change to a stored contact while this is set.
    void refuseUpdates(bool refuse)
    {
        ZTSQLiteDatabase &db = m_db.dao().database();
        // RAISE(ABORT) makes every UPDATE on Contacts fail. The trigger name must not already
        // exist, so calls have to alternate between true and false.
        ASSERT_TRUE(refuse ? db.executeUpdate(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Contacts "
                                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"))
                           : db.executeUpdate(QStringLiteral("DROP TRIGGER refuse")));
    }

    QStringList m_earlierFiles;
};

TEST_F(ZTContactsStoringTest, ARefusedSaveLeavesTheStoredPictureFileAndASavedOneReplacesIt)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"));
    ASSERT_TRUE(ZTContactsStoring::store(ann, withPicture(ann, Qt::red), ann->phoneList()));
    const QString redPath = picturePath(ann);
    const QByteArray red = bytes(redPath);
    ASSERT_FALSE(red.isEmpty());
    const quint64 redID = ann->profilePicID();
    // Kept to show that a failed save also restores the displayed image, not only the file.
    const QRgb redPixel = ann->profilePhoto().image().pixel(0, 0);

    // A new picture, then no picture: neither reaches the stored file when
    // the save is refused, and nothing is left behind.
    refuseUpdates(true);
    EXPECT_FALSE(ZTContactsStoring::store(ann, withPicture(ann, Qt::blue), ann->phoneList()));
    EXPECT_EQ(bytes(redPath), red) << "the stored picture file is not overwritten";
    EXPECT_FALSE(ZTContactsStoring::store(ann, withPicture(ann, QColor()), ann->phoneList()));
    EXPECT_EQ(bytes(redPath), red) << "nor removed";
    EXPECT_EQ(ann->profilePicID(), redID);
    EXPECT_EQ(ann->profilePhoto().image().pixel(0, 0), redPixel) << "the contact shows its stored picture";
    EXPECT_EQ(pictureFiles(), QStringList{QString::number(redID)});

    refuseUpdates(false);
    ASSERT_TRUE(ZTContactsStoring::store(ann, withPicture(ann, Qt::blue), ann->phoneList()));
    const QByteArray blue = bytes(picturePath(ann));
    EXPECT_FALSE(blue.isEmpty());
    EXPECT_NE(blue, red);
    EXPECT_EQ(ann->profilePhoto().image().pixel(0, 0), QColor(Qt::blue).rgb());
    EXPECT_EQ(pictureFiles(), QStringList{QString::number(ann->profilePicID())}) << "the old file is gone";

    // What is stored is what a fresh read of the row finds.
    const auto rows = m_db.dao().countWithTable(QStringLiteral("Contacts"),
                                                ZTDictionary::convertToConditions(
                                                    {{QStringLiteral("profilePicID"), ann->profilePicID()}}));
    EXPECT_EQ(rows, 1u);

    ASSERT_TRUE(ZTContactsStoring::store(ann, withPicture(ann, QColor()), ann->phoneList()));
    EXPECT_FALSE(ann->hasCustomProfilePhoto());
    EXPECT_TRUE(pictureFiles().isEmpty()) << "a removed picture takes its file along";
}

TEST_F(ZTContactsStoringTest, ANumberTheStoreRefusesFailsTheWholeSave)
{
    struct Case
    {
        const char *name;
        const char *event;    // what the store refuses on the numbers' table
        bool addsANumber;     // else the stored number is edited
    } cases[] = {{"an edited number", "UPDATE", false}, {"an added number", "INSERT", true}};
    ZTSQLiteDatabase &db = m_db.dao().database();
    // Counts rows where column equals value. firstName is looked up in Contacts and any other
    // column in the phone table.
    const auto named = [&](const char *column, const QString &value) {
        return m_db.dao().countWithTable(QString::fromLatin1(column) == "firstName" ? QStringLiteral("Contacts")
                                                                                   : ZTContactsPhoneModel::databaseTableName(),
                                         ZTDictionary::convertToConditions({{QString::fromLatin1(column), value}}));
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ZTContactsModelPtr bo = store(QStringLiteral("Bo"), {QStringLiteral("111@Office")});
        // Earlier cases left their own Bo behind.
        const auto storedNumbers = named("number", QStringLiteral("111"));
        const ZTContactsPhoneModelPtr stored = bo->phoneList().first();
        QList<ZTContactsPhoneModelPtr> phones;
        if (c.addsANumber) {
            ZTContactsPhoneModelPtr added = phone(QStringLiteral("222"), QStringLiteral("Home"));
            // StatusAdded makes store insert this number, which is what the INSERT trigger of this
            // case blocks.
            added->setStatus(ZTContactsPhoneModel::StatusAdded);
            phones << added;
        } else {
            // A copy, so the contact's own number object keeps 111 unless the save succeeds.
            ZTContactsPhoneModelPtr edit = stored->copy();
            edit->setNumber(QStringLiteral("333"));
            // StatusChanged makes store update the stored number, which is what the UPDATE trigger
            // of this case blocks.
            edit->setStatus(ZTContactsPhoneModel::StatusChanged);
            phones << edit;
        }
        // Only the phone table is blocked and the Contacts row update itself is allowed, so store
        // must also undo the name change to Bodil.
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 "
                                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                         .arg(QString::fromLatin1(c.event), ZTContactsPhoneModel::databaseTableName())));
        ZTContactsStoring::Fields fields;
        fields.firstName = QStringLiteral("Bodil");
        EXPECT_FALSE(ZTContactsStoring::store(bo, fields, phones)) << "reported, never shown as saved";
        // Dropped at once so the next case can create a trigger with the same name again.
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("DROP TRIGGER refuse")));
        // The contact shows what is stored, and the store holds what it held.
        EXPECT_EQ(bo->firstName(), QStringLiteral("Bo"));
        ASSERT_EQ(bo->phoneList().size(), 1);
        EXPECT_EQ(bo->phoneList().first()->number(), QStringLiteral("111"));
        EXPECT_EQ(named("firstName", QStringLiteral("Bodil")), 0u) << "the contact's row is left too";
        EXPECT_EQ(named("number", QStringLiteral("111")), storedNumbers);
        // Neither the edited number nor the added one reached the table.
        EXPECT_EQ(named("number", QStringLiteral("333")) + named("number", QStringLiteral("222")), 0u);
    }
}

TEST_F(ZTContactsStoringTest, AMembershipTheStoreRefusesFailsTheGroupsSave)
{
    struct Case
    {
        const char *name;
        const char *event;    // what the store refuses on the memberships' table
        bool removalFirst;    // the order of the editor's changes
    } cases[] = {{"an added member", "INSERT", true}, {"a removed member", "DELETE", false}};
    ZTSQLiteDatabase &db = m_db.dao().database();
    const QString table = ZTContactsClassifiedModel::databaseTableName();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ZTContactsModelPtr ann = store(QStringLiteral("Ann"), {QStringLiteral("111")});
        const ZTContactsModelPtr bo = store(QStringLiteral("Bo"), {QStringLiteral("222")});
        const ZTContactsPhoneModelPtr annNumber = ann->phoneList().first();
        const ZTContactsPhoneModelPtr boNumber = bo->phoneList().first();
        // Desk starts with Ann's number alone, which is one membership row.
        const ZTContactsModelPtr desk = storeGroup(QStringLiteral("Desk"), {annNumber});
        // Swapping one member for another leaves this count the same whether the save fails or
        // succeeds.
        const quint64 memberships = rows(table);
        // The editor's rows: Bo's number added, Ann's taken out.
        ZTContactsPhoneModelPtr added = boNumber->copy();
        added->setStatus(ZTContactsPhoneModel::StatusAdded);
        ZTContactsPhoneModelPtr removed = annNumber->copy();
        removed->setStatus(ZTContactsPhoneModel::StatusRemoved);
        const QList<ZTContactsPhoneModelPtr> phones =
            c.removalFirst ? QList<ZTContactsPhoneModelPtr>{removed, added} : QList<ZTContactsPhoneModelPtr>{added, removed};
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 "
                                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                         .arg(QString::fromLatin1(c.event), table)));
        ZTContactsStoring::Fields fields;
        fields.firstName = desk->firstName();
        EXPECT_FALSE(ZTContactsStoring::store(desk, fields, phones)) << "reported, never shown as saved";
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("DROP TRIGGER refuse")));
        // The group shows the members the store holds, and the store is as it was.
        EXPECT_EQ(numbers(desk->phoneList()), QStringList{QStringLiteral("111")});
        // Membership is also kept on each number through groupIDSet, and it must match what the
        // store holds.
        EXPECT_TRUE(annNumber->groupIDSet().contains(desk->DBID()));
        EXPECT_FALSE(boNumber->groupIDSet().contains(desk->DBID()));
        EXPECT_EQ(rows(table), memberships);
        // Without the refusal the same change goes through.
        ASSERT_TRUE(ZTContactsStoring::store(desk, fields, phones));
        // On success Bo's number replaces Ann's, with one row removed and one added, so the
        // membership count stays the same.
        EXPECT_EQ(numbers(desk->phoneList()), QStringList{QStringLiteral("222")});
        EXPECT_EQ(rows(table), memberships);
    }
}

} // namespace
