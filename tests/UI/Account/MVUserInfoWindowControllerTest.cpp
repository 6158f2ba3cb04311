/*
 * Drives the profile window against the fixture's fresh database. Each test stores an account,
 * makes it the DAO's current user, opens the window, and reads back labels, visibility, geometry
 * and the stored picture. The picture tests call pictureTakerDidEnd directly, as the file dialog
 * would. They then wait for the background decode to land, or check that it never lands after a
 * close or a bad file. The last suite checks the user model's phone masking on its own, with no
 * window.
 */
#include "ZTAccountScreensFixture.h"

#include "Account/MVUserInfoWindowController.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QThreadPool>

namespace {

// Keeps a guarded pointer to the one window a test opens, so TearDown can close it if the test
// left it open.
class MVUserInfoWindowControllerTest : public ZTAccountScreensFixture
{
protected:
    // Closes the window before clearing the current user, so the window never outlives the account
    // it shows.
    void TearDown() override
    {
        if (m_window)
            m_window->closeController();
        m_db.dao().setUser(nullptr);
        ZTAccountScreensFixture::TearDown();
    }

    // The account is made current before the window is built, since the window is constructed with
    // no account argument. drain then runs the queued show and layout events, so geometry and
    // visibility are settled before the test reads them.
    MVUserInfoWindowController *open(const ZTUserModelPtr &user)
    {
        m_db.dao().setUser(user);
        m_window = KKMake<MVUserInfoWindowController>();
        m_window->show();
        drain();
        return m_window;
    }

    // Inserts a cloud account row with the given contacts and creates its user directories, which
    // the stored picture later goes into. An empty phone or email means that contact is absent.
    ZTUserModelPtr cloudUser(const QString &phone, const QString &email)
    {
        auto user = ZTUserModel::newUser();
        user->setType(ZTUserModel::TypeCloud);
        user->setName(QStringLiteral("Sam Rivera"));
        user->setPhoneNumber(phone);
        user->setEmail(email);
        EXPECT_TRUE(user->insert());
        user->initUserDirectorys();
        return user;
    }

    // QPointer turns null once the controller is deleted, which the upgrade test relies on after
    // the window closes itself.
    QPointer<MVUserInfoWindowController> m_window;
};

// A phone with no email shows the phone row masked and hides the email row. A cloud account is
// offered no upgrade, and the avatar shows the first two letters of the name.
TEST_F(MVUserInfoWindowControllerTest, ACloudAccountWithAPhoneShowsItMaskedAndNoUpgrade)
{
    MVUserInfoWindowController *window = open(cloudUser(QStringLiteral("13812345678"), QString()));
    EXPECT_EQ(window->size(), QSize(300, 320));
    EXPECT_EQ(window->windowTitle(), text("text_user_profile"));
    EXPECT_EQ(window->nameLabel()->text(), QStringLiteral("Sam Rivera"));
    EXPECT_EQ(window->phoneLabel()->text(), QStringLiteral("138******78"));
    EXPECT_TRUE(window->phoneLabel()->isVisible());
    EXPECT_TRUE(window->phoneImageView()->isVisible());
    EXPECT_FALSE(window->emailLabel()->isVisible());
    EXPECT_FALSE(window->emailImageView()->isVisible());
    EXPECT_FALSE(window->upgradeButton()->isVisible());
    EXPECT_EQ(window->profilePhotoButton()->title(), QStringLiteral("Sa")) << "the initials avatar";
    // The picture is centred across the 300-wide window: (300 - 100) / 2 = 100.
    EXPECT_EQ(window->profilePhotoButton()->geometry(), QRect(100, 45, 100, 100));
    EXPECT_EQ(window->containerView()->geometry(), QRect(0, 0, 300, 320));
    // The row is centred 5 right of the window's centre, its icon 5 left of the text.
    EXPECT_EQ(window->phoneImageView()->geometry().right() + 1 + 5, window->phoneLabel()->x());
}

// When both contacts exist, only the email row is shown, with everything before the at sign
// replaced by three stars.
TEST_F(MVUserInfoWindowControllerTest, AnEmailTakesThePlaceOfThePhone)
{
    MVUserInfoWindowController *window = open(cloudUser(QStringLiteral("13812345678"), QStringLiteral("ann@x.org")));
    EXPECT_EQ(window->emailLabel()->text(), QStringLiteral("***@x.org"));
    EXPECT_TRUE(window->emailLabel()->isVisible());
    EXPECT_FALSE(window->phoneLabel()->isVisible());
}

// A local account has no phone or email, so both rows and the separator are hidden and the upgrade
// button is shown instead.
TEST_F(MVUserInfoWindowControllerTest, ALocalAccountWithoutContactsShowsOnlyTheUpgradeButton)
{
    const ZTUserModelPtr user = localAccount(QStringLiteral("tess"), QStringLiteral("pw"));
    MVUserInfoWindowController *window = open(user);
    EXPECT_FALSE(window->emailLabel()->isVisible());
    EXPECT_FALSE(window->phoneLabel()->isVisible());
    EXPECT_FALSE(window->phoneImageView()->isVisible());
    EXPECT_TRUE(window->upgradeButton()->isVisible());
    EXPECT_FALSE(window->separatorView()->isVisible());

    // Counts upgrade notifications. The observer is tied to context, so it ends with this stack
    // object.
    int upgrades = 0;
    QObject context;
    ZTObject::observeNotification(&context, kMVUserInfoWindowControllerUpgradeAccountNotification,
                                  [&](const ZTNotification &) { ++upgrades; });
    // One click must post exactly one notification and close the window. After drain the window
    // may already be deleted, or may still be closing.
    QTest::mouseClick(window->upgradeButton(), Qt::LeftButton);
    drain();
    EXPECT_EQ(upgrades, 1);
    EXPECT_TRUE(m_window.isNull() || m_window->isClosing());
}

// A 300 by 200 picture is chosen, and the stored result is checked to be 256 by 256.
TEST_F(MVUserInfoWindowControllerTest, AChosenPictureBecomesTheStoredPicture)
{
    const ZTUserModelPtr user = localAccount(QStringLiteral("uma"), QStringLiteral("pw"));
    MVUserInfoWindowController *window = open(user);
    QTemporaryDir folder;
    QImage wide(300, 200, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const QString path = folder.filePath(QStringLiteral("me.png"));
    ASSERT_TRUE(wide.save(path));

    // A second click while the dialog is still open must reuse that dialog, not open another.
    QTest::mouseClick(window->profilePhotoButton(), Qt::LeftButton);
    QPointer<QFileDialog> taker = window->pictureTaker();
    ASSERT_NE(taker, nullptr);
    QTest::mouseClick(window->profilePhotoButton(), Qt::LeftButton);
    EXPECT_EQ(window->pictureTaker(), taker.data()) << "one chooser at a time";

    // Calls the completion handler with success and the path, as if the user had picked the file.
    window->pictureTakerDidEnd(true, path);
    // The file is read and decoded off the main thread; the picture comes a moment later.
    EXPECT_FALSE(window->profilePhotoButton()->hasImage());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->profilePhotoButton()->hasImage(); }, 10000));
    EXPECT_TRUE(user->hasCustomProfilePhoto());
    EXPECT_TRUE(QFile::exists(user->getProfilePhotoDirectoryPath() + QStringLiteral("/2")))
        << "a first picture is file 2";
    EXPECT_EQ(user->profilePhoto().image().size(), QSize(256, 256));
    // The dialog is still open from the clicks above, so it is rejected here to leave no window
    // behind.
    if (taker)
        taker->reject();
}

// A 4000 by 3000 picture decodes slowly enough that the button is still empty right after the
// call. Closing the window before the decode finishes must leave the account without a custom
// photo.
TEST_F(MVUserInfoWindowControllerTest, ALargePictureIsDecodedOffTheMainThreadAndAClosedWindowTakesNone)
{
    const ZTUserModelPtr user = localAccount(QStringLiteral("wes"), QStringLiteral("pw"));
    MVUserInfoWindowController *window = open(user);
    QTemporaryDir folder;
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(photo.save(path));
    window->pictureTakerDidEnd(true, path);
    EXPECT_FALSE(window->profilePhotoButton()->hasImage()) << "the window answers while the photo decodes";
    window->closeController();
    // Waits for every pool task so the decode has finished; drain then delivers any result it
    // posted back, which the closed window must ignore.
    QThreadPool::globalInstance()->waitForDone();
    drain();
    EXPECT_FALSE(user->hasCustomProfilePhoto());
}

// Text saved under a .png name cannot be decoded, and a cancelled dialog (false with an empty
// path) must also change nothing. pictureFromFile gives a null image for a path that does not
// exist.
TEST_F(MVUserInfoWindowControllerTest, AFileThatIsNoPictureChangesNothing)
{
    const ZTUserModelPtr user = localAccount(QStringLiteral("vic"), QStringLiteral("pw"));
    MVUserInfoWindowController *window = open(user);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fake.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    file.close();
    window->pictureTakerDidEnd(true, path);
    window->pictureTakerDidEnd(false, QString());
    // waitForDone plus a short wait lets any queued result arrive before the checks run.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(20);
    EXPECT_FALSE(user->hasCustomProfilePhoto());
    EXPECT_FALSE(window->profilePhotoButton()->hasImage());
    EXPECT_TRUE(MVUserInfoWindowController::pictureFromFile(folder.filePath(QStringLiteral("missing"))).isNull());
}

// One masking case: the stored phone number and the text the profile row should show for it.
struct MaskCase
{
    const char *phone;
    const char *shown;
};

class ZTPhoneMaskTest : public ::testing::TestWithParam<MaskCase>
{
};

// Uses a bare, unstored model, since only the masking function is under test.
TEST_P(ZTPhoneMaskTest, ShowsThePartsThePhoneRowKeeps)
{
    ZTUserModel user;
    user.setPhoneNumber(QString::fromLatin1(GetParam().phone));
    EXPECT_EQ(user.getSecurePhoneNumberText(), QString::fromLatin1(GetParam().shown));
}

// Eleven digits keep the first three and last two; six are fully masked; seven keep only the
// first; empty stays empty. Case names come from the phone length (for example Length11), so every
// case needs a distinct length.
INSTANTIATE_TEST_SUITE_P(Lengths, ZTPhoneMaskTest,
                         ::testing::Values(MaskCase{"13812345678", "138******78"}, MaskCase{"123456", "******"},
                                           MaskCase{"1234567", "1******"}, MaskCase{"", ""}),
                         [](const auto &info) { return "Length" + std::to_string(strlen(info.param.phone)); });

} // namespace
