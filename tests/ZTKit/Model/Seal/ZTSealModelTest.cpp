/*
 * Checks seal images kept per seal store. Saving writes the picture, transformed, into the store's
 * directory and posts a list-changed notification. Listing returns only the files that decode with
 * that store's key, and removing deletes the file and posts again. The fixture builds two stores
 * in one temporary root with different keys and counts notifications. A last test routes the same
 * calls through the user set on a test database.
 */
#include "Model/Seal/ZTSealModel.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/User/ZTUserModel.h"
#include "support/Database/ZTTestDAO.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// The picture is 120 by 80 and white, with a black 60 by 40 block from (30, 20) to (89, 59). So
// pixel (60, 40) is ink and pixel (5, 5) is ground.
QImage inkedPicture()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(30, 20, 60, 40), Qt::black);
    return image;
}

// Returns empty bytes when the file cannot be opened; the first test rejects that with
// ASSERT_FALSE.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ZTSealModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // Each store gets its own subfolder of the temporary root and its own key string, so a
        // file of one store can be copied into the other.
        alice = {root.filePath(QStringLiteral("1/Seal")), QStringLiteral("seal-key-01")};
        bob = {root.filePath(QStringLiteral("2/Seal")), QStringLiteral("seal-key-02")};
        // Every post of the seal list notification adds one to posts. TearDown removes the
        // observer so it does not outlive the fixture.
        ZTObject::observeNotification(this, kZTSealListDidChangeNotification,
                                      [this](const ZTNotification &) { ++posts; });
    }
    void TearDown() override { ZTObject::cancelObserveNotifications(this); }

    // A failed save is reported as a non-fatal expectation, and the seal is still returned, so the
    // test goes on.
    ZTSealModelPtr savedSeal(const ZTSealStore &store, const QString &prefix = QStringLiteral("seal"))
    {
        auto seal = std::make_shared<ZTSealModel>(ZTImage(inkedPicture()));
        EXPECT_TRUE(seal->saveWithPrefix(prefix, store));
        return seal;
    }

    QTemporaryDir root;
    ZTSealStore alice;
    ZTSealStore bob;
    int posts = 0;
};

} // namespace

TEST_F(ZTSealModelTest, ASavedSealListsBackForItsOwnerOnlyAndIsEncrypted)
{
    const ZTSealModelPtr seal = savedSeal(alice);
    // One save gives exactly one notification.
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(seal->imagePath().startsWith(alice.directory + QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(seal->imagePath()).fileName().startsWith(QLatin1String("seal_")));

    // The stored bytes neither start with the PNG signature nor decode as an image, so the picture
    // is not kept as a plain image file.
    const QByteArray stored = fileBytes(seal->imagePath());
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.startsWith("\x89PNG"));
    EXPECT_TRUE(ZTImage::imageWithData(stored).isNull());

    const QList<ZTSealModelPtr> listed = ZTSealModel::seals(alice);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0]->imagePath(), seal->imagePath());
    EXPECT_EQ(listed[0]->image().image().convertToFormat(QImage::Format_ARGB32),
              seal->image().image().convertToFormat(QImage::Format_ARGB32));
    // A listed seal comes back with a frame the size of its picture, no rotation and, for the seal
    // prefix, a fixed size.
    EXPECT_EQ(listed[0]->frame(), QRectF(0, 0, 120, 80));
    EXPECT_EQ(listed[0]->rotation(), 0);
    EXPECT_FALSE(listed[0]->isResizable());

    // Bob's folder holding a copy of Alice's seal still lists nothing.
    ASSERT_TRUE(QDir().mkpath(bob.directory));
    // The copy is named with the seal_ prefix, so only the key, not the file name, can keep it out
    // of the second store's list.
    ASSERT_TRUE(QFile::copy(seal->imagePath(), QDir(bob.directory).filePath(QStringLiteral("seal_1"))));
    EXPECT_TRUE(ZTSealModel::seals(bob).isEmpty());
}

TEST_F(ZTSealModelTest, SealsSavedInQuickSuccessionAllSurvive)
{
    QStringList paths;
    for (int i = 0; i < 5; ++i)
        paths << savedSeal(alice)->imagePath();
    // Five saves in a row must land on five different paths; removeDuplicates would shrink the
    // list if any two collided.
    paths.removeDuplicates();
    EXPECT_EQ(paths.size(), 5);
    EXPECT_EQ(ZTSealModel::seals(alice).size(), 5);
}

TEST_F(ZTSealModelTest, AutographsAreResizableAndDamagedFilesAreLeftOut)
{
    savedSeal(alice, QStringLiteral("autograph"));
    savedSeal(alice);
    const QDir folder(alice.directory);
    // Three bad files sit next to two real seals: an empty file, 64 bytes of junk and a bare PNG
    // signature. Together with a subfolder named like a seal, none of them may appear in the list.
    for (const auto &[name, bytes] : {std::pair{"empty", QByteArray()}, std::pair{"junk", QByteArray(64, 'x')},
                                      std::pair{"plain.png", QByteArray("\x89PNG\r\n\x1a\n")}}) {
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    ASSERT_TRUE(folder.mkdir(QStringLiteral("seal_folder")));

    const QList<ZTSealModelPtr> listed = ZTSealModel::seals(alice);
    ASSERT_EQ(listed.size(), 2);
    int resizable = 0;
    for (const ZTSealModelPtr &seal : listed)
        resizable += seal->isResizable() && seal->imagePath().contains(QLatin1String("autograph"));
    EXPECT_EQ(resizable, 1);
}

TEST_F(ZTSealModelTest, RemovingPostsEvenWhenTheFileIsGone)
{
    const ZTSealModelPtr seal = savedSeal(alice);
    seal->remove();
    EXPECT_FALSE(QFile::exists(seal->imagePath()));
    EXPECT_TRUE(ZTSealModel::seals(alice).isEmpty());
    seal->remove();
    // Three posts: one for the save and one for each remove, including the second remove after the
    // file was already gone.
    EXPECT_EQ(posts, 3);
}

TEST_F(ZTSealModelTest, NothingIsSavedWithoutAnImageOrAStore)
{
    ZTSealModel empty;
    EXPECT_FALSE(empty.saveWithPrefix(QStringLiteral("seal"), alice));
    ZTSealModel seal{ZTImage(inkedPicture())};
    EXPECT_FALSE(seal.saveWithPrefix(QStringLiteral("seal"), ZTSealStore{}));
    // A prefix with a parent-directory step is refused as well.
    EXPECT_FALSE(seal.saveWithPrefix(QStringLiteral("../seal"), alice));
    // Failed saves post nothing and leave imagePath empty.
    EXPECT_EQ(posts, 0);
    EXPECT_TRUE(seal.imagePath().isEmpty());
    EXPECT_TRUE(ZTSealModel::seals(ZTSealStore{}).isEmpty());
}

TEST_F(ZTSealModelTest, StampsAreLiftedFromPictureFiles)
{
    const QString picturePath = root.filePath(QStringLiteral("stamp.png"));
    ASSERT_TRUE(inkedPicture().save(picturePath));
    // Lifting a stamp from a picture file also saves it into the given store, as the list count
    // afterwards shows.
    const ZTSealModelPtr seal = ZTSealModel::sealWithImageFileURL(QUrl::fromLocalFile(picturePath), alice);
    ASSERT_TRUE(seal);
    EXPECT_EQ(seal->frame(), QRectF(0, 0, 120, 80));
    const QImage stamp = seal->image().image(); // a copy: image() hands out a reference into the temporary
    // The black block stays fully opaque while the white ground becomes fully transparent.
    EXPECT_EQ(qAlpha(stamp.pixel(60, 40)), 255); // ink
    EXPECT_EQ(qAlpha(stamp.pixel(5, 5)), 0);     // clear ground
    EXPECT_EQ(ZTSealModel::seals(alice).size(), 1);

    const QString textPath = root.filePath(QStringLiteral("notes.txt"));
    QFile text(textPath);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    EXPECT_FALSE(ZTSealModel::sealWithImageFileURL(QUrl::fromLocalFile(textPath), alice));
    // A readable picture still gives no seal when the store is empty.
    EXPECT_FALSE(ZTSealModel::sealWithImageFileURL(QUrl::fromLocalFile(picturePath), ZTSealStore{}));
}

namespace {

ZTUserModelPtr accountNumbered(qint64 DBID)
{
    auto user = std::make_shared<ZTUserModel>();
    user->setDBID(DBID);
    return user;
}

} // namespace

// Without an explicit store, save, saveWithAutograph and seals use the seal directory of the user
// set on the test database, so switching users switches lists.
TEST(ZTSealModelAccountTest, SealsFollowTheLoggedInAccount)
{
    ZTTestDAO db;
    ASSERT_TRUE(db.isReady());
    const ZTUserModelPtr first = accountNumbered(9101);
    const ZTUserModelPtr second = accountNumbered(9102);

    // With no user there is no seal directory, and saving fails.
    db.dao().setUser(nullptr);
    EXPECT_FALSE(ZTSealModel(ZTImage(inkedPicture())).save()) << "no account, no folder";

    db.dao().setUser(first);
    ZTSealModel seal{ZTImage(inkedPicture())};
    ASSERT_TRUE(seal.saveWithAutograph());
    EXPECT_TRUE(seal.imagePath().startsWith(first->getSealDirectory() + QLatin1Char('/')));
    ASSERT_EQ(ZTSealModel::seals().size(), 1);
    // saveWithAutograph produces a resizable seal, just like the autograph prefix does.
    EXPECT_TRUE(ZTSealModel::seals().first()->isResizable());

    db.dao().setUser(second);
    EXPECT_TRUE(ZTSealModel::seals().isEmpty());
    db.dao().setUser(nullptr);
    EXPECT_TRUE(ZTSealModel::seals().isEmpty());

    // Removes the first account's user directory and everything in it once the checks are done.
    QDir(first->getUserDirectory()).removeRecursively();
}
