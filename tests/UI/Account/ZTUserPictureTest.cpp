/*
 * Checks how a profile button is filled from a user and how ZTUserPicture picks, scales and stores
 * a new picture. The fixture signs in a local user and builds a window that owns a
 * ZTProfilePicBtn, with a ZTUserPicture bound to both. One test calls the static show() on
 * separate buttons. The others open the file chooser through choose(), either accepting it or
 * calling chooserDidEnd() directly. They then wait for the picture to reach the button and the
 * signed-in user, or confirm that it never arrives once its window has gone.
 */
#include "ZTAccountScreensFixture.h"

#include "Account/ZTUserPicture.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Imaging/ZTImage.h"

#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QWidget>

#include <memory>

namespace {

class ZTUserPictureTest : public ZTAccountScreensFixture
{
protected:
    void SetUp() override
    {
        ZTAccountScreensFixture::SetUp();
        user = localAccount(QStringLiteral("Sam Rivera"), QStringLiteral("pw"));
        // The signed-in user is where a chosen picture lands, so the second test reads its photo
        // from this same object.
        m_db.dao().setUser(user);
        window = std::make_unique<QWidget>();
        // The button is parented to the window, so the window deletes it and the fixture holds
        // only a raw pointer.
        button = new ZTProfilePicBtn(window.get());
        picture = std::make_unique<ZTUserPicture>(window.get(), button);
        window->show();
    }
    void TearDown() override
    {
        // The picture goes first because it refers to the button, which still exists only until
        // the window below is destroyed.
        picture.reset();
        window.reset();
        m_db.dao().setUser(nullptr);
        ZTAccountScreensFixture::TearDown();
    }

    ZTUserModelPtr user;
    std::unique_ptr<QWidget> window;
    ZTProfilePicBtn *button = nullptr;
    std::unique_ptr<ZTUserPicture> picture;
};

TEST_F(ZTUserPictureTest, ShowsTheOwnPictureElseTheInitials)
{
    ZTUserPicture::show(button, *user);
    // Without a photo the title is the first two characters of the name: "Sam Rivera" gives "Sa",
    // and "Ann Lee" further down gives "An".
    EXPECT_EQ(button->title(), QStringLiteral("Sa"));
    EXPECT_FALSE(button->hasImage());

    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    user->setProfilePhoto(ZTImage(red));
    ASSERT_TRUE(user->hasCustomProfilePhoto());
    // A fresh button, so an image cannot be left over from the first call on the shared one.
    ZTProfilePicBtn own;
    ZTUserPicture::show(&own, *user);
    EXPECT_TRUE(own.hasImage());

    // A numbered picture whose file is gone: the initials, not an empty circle.
    auto moved = std::make_shared<ZTUserModel>();
    moved->setName(QStringLiteral("Ann Lee"));
    moved->setProfilePicID(99);
    ZTProfilePicBtn gone;
    ZTUserPicture::show(&gone, *moved);
    EXPECT_FALSE(gone.hasImage());
    EXPECT_EQ(gone.title(), QStringLiteral("An"));
}

TEST_F(ZTUserPictureTest, OneChooserAtATimeAndAChosenPictureIsShownAndStored)
{
    picture->choose();
    QPointer<QFileDialog> chooser = picture->chooser();
    ASSERT_TRUE(chooser);
    picture->choose();
    // A second choose() while a chooser is open reuses that dialog instead of opening another.
    EXPECT_EQ(picture->chooser(), chooser.data());

    QTemporaryDir folder;
    QImage wide(300, 200, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    const QString path = folder.filePath(QStringLiteral("me.png"));
    ASSERT_TRUE(wide.save(path));
    chooser->setDirectory(folder.path());
    chooser->selectFile(path);
    // QFileDialog's accept() is protected, so it is called through QDialog; virtual dispatch still
    // runs the file dialog's own accept.
    static_cast<QDialog *>(chooser.data())->accept();
    EXPECT_FALSE(picture->chooser());
    // The chosen file is loaded and scaled off the GUI thread, so this polls for up to ten
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->hasImage(); }, 10000));
    EXPECT_TRUE(user->hasCustomProfilePhoto());
    // A 300 by 200 source is stored as a square of kStoredPictureSide on each side.
    EXPECT_EQ(user->profilePhoto().image().size(),
              QSize(ZTUserPicture::kStoredPictureSide, ZTUserPicture::kStoredPictureSide));
}

TEST_F(ZTUserPictureTest, AnOpenChooserClosesWithItsOwnerAndAGoneWindowTakesNoPicture)
{
    picture->choose();
    QPointer<QFileDialog> chooser = picture->chooser();
    ASSERT_TRUE(chooser);
    picture.reset();
    // Destroying the owner either deletes its chooser or leaves it hidden; the QPointer tells
    // which.
    EXPECT_TRUE(chooser.isNull() || chooser->isHidden());

    picture = std::make_unique<ZTUserPicture>(window.get(), button);
    QTemporaryDir folder;
    QImage photo(2000, 1500, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(photo.save(path));
    // Calling chooserDidEnd() directly acts as an accepted chooser that returned this path.
    picture->chooserDidEnd(true, path);
    picture.reset();
    window.reset();
    // Owner and window are gone before the background work is collected; waiting for the pool and
    // draining events delivers any late result, and the user must still have no picture.
    QThreadPool::globalInstance()->waitForDone();
    drain();
    EXPECT_FALSE(user->hasCustomProfilePhoto());
}

} // namespace
