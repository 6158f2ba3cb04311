/*
 * Checks the user account model against a test database with a fresh User table and empty Users
 * and shared Seal folders. The tests cover local and cloud lookup, registration, the recently used
 * flag, removal, password display, masked account texts, the per-account folder tree, moving older
 * shared seal pictures into an account, profile photos and copies. The fixture's DAO loads the
 * account list through loadUserList at start and on restart. ListUpdates counts the list-updated
 * notifications that changes send.
 */
#include "Model/User/ZTUserModel.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"
#include "Foundation/ZTAppSettings.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTFakeSessionManagers.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

const QString kUserModelTable = QStringLiteral("User");

QList<ZTDAO::TableSetUpEntry> userTable()
{
    return {{kUserModelTable, &ZTUserModel::initTable}};
}

// A small picture in a file format of the older shared seal folder.
QByteArray sealPictureBytes(Qt::GlobalColor colour, const char *format)
{
    // Each picture is 8 by 6 pixels in one colour, so pictures of different colours have different
    // bytes that a test can recognise after decryption.
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

QByteArray userModelFileBytes(const QString &path)
{
    QFile file(path);
    // A file that can't be opened yields a marker text rather than empty bytes, so a missing file
    // never equals an empty expectation.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Counts kZTUserListUpdatedNotification and keeps the last object.
class ListUpdates
{
public:
    ListUpdates()
    {
        // The observer is registered under this object, so the destructor can cancel it before the
        // counter and pointer go away.
        ZTObject::observeNotification(this, kZTUserListUpdatedNotification, [this](const ZTNotification &n) {
            ++count;
            last = n.object.value<ZTUserModelPtr>();
        });
    }
    ~ListUpdates() { ZTObject::cancelObserveNotifications(this); }

    int count = 0;
    ZTUserModelPtr last;
};

// A fresh "User" table and an empty "Users" folder and shared "Seal" folder.
class ZTUserModelTest : public ::testing::Test
{
protected:
    // These folders live outside the test database, so they are removed before each test to stop
    // account files and seals from carrying over between tests.
    void SetUp() override
    {
        QDir(ZTFileHelper::usersDirectoryPath()).removeRecursively();
        QDir(ZTFileHelper::sealDirectoryPath()).removeRecursively();
        ASSERT_TRUE(m_db.isReady());
    }

    // Registration is expected to succeed, and a failure names the login in the message.
    ZTUserModelPtr registered(const QString &name, const QString &password = QStringLiteral("secret"))
    {
        auto user = ZTUserModel::newUser();
        user->setName(name);
        user->setDisplayPassword(password);
        EXPECT_TRUE(user->localReigster()) << qPrintable(name);
        return user;
    }

    qint64 storedInteger(qint64 DBID, const QString &column)
    {
        auto rows = m_db.dao().selectColumns({column}, kUserModelTable,
                                             ZTDictionary::convertToConditions({{QStringLiteral("DBID"), DBID}}));
        // Returns -1 when no row matches, a value that no stored flag or photo number takes here.
        return rows && rows->next() ? rows->longLongIntForColumnIndex(0) : -1;
    }

    // Built with the User table and loadUserList so that each test's DAO holds the account list as
    // a start-up would.
    ZTTestDAO m_db{userTable(), {&ZTUserModel::loadUserList}};
};

// Registration writes one row marked as recently used and creates the account and seal folders
// under the Users folder, named by DBID. It replaces the typed password with the six-bullet
// placeholder, while decryptedPassword still returns the typed text. It also puts the account at
// the front of the DAO list and sends at least one notification carrying it.
TEST_F(ZTUserModelTest, LocalRegistrationStoresTheAccountAndItsFolders)
{
    ListUpdates updates;
    auto user = registered(QStringLiteral("alice"), QStringLiteral("pa55 wörd"));
    ASSERT_GT(user->DBID(), 0);
    EXPECT_EQ(m_db.dao().countWithTable(kUserModelTable, {}), 1u);
    EXPECT_EQ(storedInteger(user->DBID(), QStringLiteral("isRecentUsed")), 1);
    EXPECT_TRUE(ZTDirectoryExists(user->getUserDirectory()));
    EXPECT_TRUE(ZTDirectoryExists(user->getSealDirectory()));
    EXPECT_EQ(user->getUserDirectory(), ZTFileHelper::usersDirectoryPath() + "/" + QString::number(user->DBID()));
    EXPECT_EQ(user->displayPassword(), QString::fromUtf8("••••••"));
    EXPECT_FALSE(user->isUseDisplayPwd());
    EXPECT_EQ(user->decryptedPassword(), QString::fromUtf8("pa55 wörd"));
    ASSERT_FALSE(m_db.dao().userList().isEmpty());
    EXPECT_EQ(m_db.dao().userList().first(), user);
    EXPECT_GE(updates.count, 1);
    EXPECT_EQ(updates.last, user);
}

// The stored password column must be base64 of AES-128-CBC ciphertext under the application's
// fixed key and IV, which openssl enc takes as hex. The test is skipped when the openssl command
// is not installed.
TEST_F(ZTUserModelTest, StoredPasswordDecryptsWithOpensslUnderTheDefaultKey)
{
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        GTEST_SKIP() << "openssl command line not installed";
    auto user = registered(QStringLiteral("bob"), QStringLiteral("correct horse battery staple, twice over"));
    auto rows = m_db.dao().selectColumns({QStringLiteral("password")}, kUserModelTable, {});
    ASSERT_TRUE(rows && rows->next());
    const QString stored = rows->stringForColumn(QStringLiteral("password"));
    EXPECT_FALSE(stored.contains(QStringLiteral("horse")));

    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"enc", "-d", "-aes-128-cbc", "-a", "-K", QByteArray("lop-Quarnel-Tvix").toHex(), "-iv",
                   QByteArray("93-Kelpo--Vrandu").toHex()});
    ASSERT_TRUE(openssl.waitForStarted(5000));
    // Carriage returns are removed and a final newline is added so that openssl reads the base64
    // as complete lines.
    openssl.write(stored.toLatin1().replace("\r", "") + "\n");
    openssl.closeWriteChannel();
    ASSERT_TRUE(openssl.waitForFinished(10000));
    EXPECT_EQ(openssl.readAllStandardOutput(), QByteArray("correct horse battery staple, twice over"));
}

// Local logins match ignoring case but otherwise exactly. "_" and "%" are plain characters, so
// "a_b" is found neither by "axb" nor by "%", a prefix doesn't match, and a null name finds
// nothing. A login that differs only in case can't be registered, and the refused object keeps
// DBID 0 and is not made recent. "%" itself registers and is found.
TEST_F(ZTUserModelTest, LoginsAreComparedExactlyIgnoringCase)
{
    registered(QStringLiteral("a_b"));
    const auto find = [](const QString &name) {
        const auto user = ZTUserModel::getFromDatabaseWithType(ZTUserModel::TypeLocal, {}, {}, name);
        return user ? user->DBID() : 0;
    };
    EXPECT_GT(find(QStringLiteral("A_B")), 0);
    EXPECT_EQ(find(QStringLiteral("axb")), 0);
    EXPECT_EQ(find(QStringLiteral("%")), 0);
    EXPECT_EQ(find(QStringLiteral("a_")), 0);
    EXPECT_EQ(find(QString()), 0);

    auto duplicate = ZTUserModel::newUser();
    duplicate->setName(QStringLiteral("A_b"));
    EXPECT_FALSE(duplicate->localReigster()) << "the same login in other case";
    EXPECT_EQ(duplicate->DBID(), 0);
    EXPECT_FALSE(duplicate->isRecentUsed());

    const auto percent = registered(QStringLiteral("%"));
    registered(QStringLiteral("axb"));
    EXPECT_EQ(find(QStringLiteral("%")), percent->DBID());
    EXPECT_EQ(m_db.dao().countWithTable(kUserModelTable, {}), 3u);
}

// A cloud account is looked up by phone number when one is given, and otherwise by email, ignoring
// case. A wrong phone number finds nothing even with the right email, the name is never used, and
// a local lookup by the same name finds nothing.
TEST_F(ZTUserModelTest, CloudAccountsAreFoundByPhoneElseEmail)
{
    auto cloud = ZTUserModel::newUser();
    cloud->setType(ZTUserModel::TypeCloud);
    cloud->setName(QStringLiteral("nick"));
    cloud->setPhoneNumber(QStringLiteral("13812345678"));
    cloud->setEmail(QStringLiteral("Nick@Example.com"));
    ASSERT_TRUE(cloud->insert());
    const auto find = [](const QString &phone, const QString &email, const QString &name) {
        const auto user = ZTUserModel::getFromDatabaseWithType(ZTUserModel::TypeCloud, phone, email, name);
        return user ? user->DBID() : 0;
    };
    EXPECT_EQ(find(QStringLiteral("13812345678"), {}, {}), cloud->DBID());
    EXPECT_EQ(find({}, QStringLiteral("nick@example.COM"), {}), cloud->DBID());
    EXPECT_EQ(find(QStringLiteral("1381234567_"), QStringLiteral("nick@example.com"), {}), 0)
        << "the phone number is asked when there is one";
    EXPECT_EQ(find({}, {}, QStringLiteral("nick")), 0) << "a cloud account is not found by name";
    EXPECT_EQ(ZTUserModel::getFromDatabaseWithType(ZTUserModel::TypeLocal, {}, {}, QStringLiteral("nick")), nullptr);
}

// Loading from the database reuses the objects already in the DAO list for the same rows. State
// held only in memory, such as the logged-in flag, therefore survives a reload, and lookups by ID
// or by type and name return those same objects. The first load runs against an empty list, so it
// makes new objects.
TEST_F(ZTUserModelTest, OneObjectPerRowAcrossLoads)
{
    registered(QStringLiteral("one"));
    registered(QStringLiteral("two"));
    m_db.dao().setUserList({});
    const auto first = ZTUserModel::getFromTheDatabase();
    ASSERT_EQ(first.size(), 2);
    m_db.dao().setUserList(first);
    first[0]->setIsLogged(true);
    const auto second = ZTUserModel::getFromTheDatabase();
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(second[1], first[1]);
    EXPECT_TRUE(second[0]->isLogged());
    EXPECT_EQ(ZTUserModel::getFromTheDatabaseByID(first[1]->DBID()), first[1]);
    EXPECT_EQ(ZTUserModel::getFromDatabaseWithType(0, {}, {}, QStringLiteral("one")), first[0]);
}

// A restart reloads the list into new objects. The remembered account shows the placeholder. The
// account whose password is not remembered is still recent, but without auto login its field stays
// empty, and its initials are the first two letters of its name.
TEST_F(ZTUserModelTest, StartUpLoadsTheAccountList)
{
    auto remembered = registered(QStringLiteral("remembered"));
    auto typed = registered(QStringLiteral("typed"));
    typed->setIsRememberPassword(false);
    ASSERT_TRUE(typed->save());

    ASSERT_TRUE(m_db.restart(userTable(), {&ZTUserModel::loadUserList}));
    const QList<ZTUserModelPtr> &users = m_db.dao().userList();
    ASSERT_EQ(users.size(), 2);
    EXPECT_NE(users[0], remembered) << "a new start makes new objects";
    EXPECT_EQ(users[0]->name(), "remembered");
    EXPECT_FALSE(users[0]->isUseDisplayPwd());
    EXPECT_EQ(users[1]->name(), "typed");
    EXPECT_TRUE(users[1]->isRecentUsed());
    EXPECT_TRUE(users[1]->isUseDisplayPwd());
    EXPECT_EQ(users[1]->displayPassword(), "");
    EXPECT_EQ(users[1]->PPText(), "ty");
}

// Registering the second account clears the flag on the first, both in memory and in its row, and
// puts the second at the front. setToRecentUsed moves the flag back, both rows follow, the list is
// reordered, and exactly one notification carries the account.
TEST_F(ZTUserModelTest, OnlyOneAccountIsRecentlyUsed)
{
    auto first = registered(QStringLiteral("first"));
    auto second = registered(QStringLiteral("second"));
    EXPECT_FALSE(first->isRecentUsed());
    EXPECT_EQ(storedInteger(first->DBID(), QStringLiteral("isRecentUsed")), 0);
    EXPECT_EQ(m_db.dao().userList(), QList<ZTUserModelPtr>({second, first}));

    ListUpdates updates;
    first->setToRecentUsed();
    EXPECT_TRUE(first->isRecentUsed());
    EXPECT_FALSE(second->isRecentUsed());
    EXPECT_EQ(storedInteger(first->DBID(), QStringLiteral("isRecentUsed")), 1);
    EXPECT_EQ(storedInteger(second->DBID(), QStringLiteral("isRecentUsed")), 0);
    EXPECT_EQ(m_db.dao().userList(), QList<ZTUserModelPtr>({first, second}));
    EXPECT_EQ(updates.count, 1);
    EXPECT_EQ(updates.last, first);
}

// ZTLoggedInAccount signs in the "in" account with a fake device manager that counts removals.
// Removing the other account must not touch that manager, while removing the signed-in one asks it
// once. Each successful removal deletes the row, updates the list and notifies, and the last
// notification carries no account. The folder stays on disk, and a second removal fails without
// notifying.
TEST_F(ZTUserModelTest, RemoveDeletesTheRowAndAsksOnlyItsOwnSession)
{
    auto loggedIn = registered(QStringLiteral("in"));
    auto other = registered(QStringLiteral("other"));
    const ZTLoggedInAccount account(m_db, loggedIn, ZTLoggedInAccount::DeviceManager);
    const auto &devices = account.devices;

    ListUpdates updates;
    EXPECT_TRUE(other->remove());
    EXPECT_EQ(devices->removeCount, 0) << "the session's servers are not the other account's";
    EXPECT_TRUE(loggedIn->remove());
    EXPECT_EQ(devices->removeCount, 1);
    EXPECT_EQ(m_db.dao().countWithTable(kUserModelTable, {}), 0u);
    EXPECT_TRUE(m_db.dao().userList().isEmpty());
    EXPECT_EQ(updates.count, 2);
    EXPECT_EQ(updates.last, nullptr);
    EXPECT_TRUE(ZTDirectoryExists(loggedIn->getUserDirectory())) << "the folder stays on disk";

    EXPECT_FALSE(loggedIn->remove()) << "nothing left to delete";
    EXPECT_EQ(updates.count, 2);
}

// The placeholder shows when the password is remembered, or when auto login is on for the recently
// used account, and isUseDisplayPwd is the opposite of that. For example, auto login on an account
// that isn't recent leaves the field empty.
TEST_F(ZTUserModelTest, PasswordFieldShowsThePlaceholderOnlyWhenItMayBeUsed)
{
    struct Case
    {
        bool remember, autoLogin, recent, placeholder;
    };
    const Case cases[] = {
        {true, false, false, true},  {false, true, true, true},   {false, true, false, false},
        {false, false, true, false}, {false, false, false, false},
    };
    for (const Case &c : cases) {
        ZTUserModel user;
        user.setIsRememberPassword(c.remember);
        user.setIsAutoLogin(c.autoLogin);
        user.setIsRecentUsed(c.recent);
        user.updateDisplayPassword();
        EXPECT_EQ(user.displayPassword(), c.placeholder ? ZTUserModel::passwordPlaceholder() : QString(""))
            << c.remember << c.autoLogin << c.recent;
        EXPECT_EQ(user.isUseDisplayPwd(), !c.placeholder);
    }
}

// Phone numbers are masked with six stars: 11 digits keep the first three and the last two, 7
// digits keep only the first, and 6 or fewer become one star per digit. In an email, the part
// before "@" keeps its first three letters and gets a star for each letter after them; exactly
// three letters become all stars. An empty local part, or a text without "@", is shown unchanged.
// A phone number, when present, wins over the email in both texts.
TEST(ZTUserModelTextTest, MaskedAccountTexts)
{
    struct Case
    {
        const char *phone, *email, *secure;
    };
    const Case cases[] = {
        {"13812345678", "", "138******78"},
        {"1234567", "", "1******"},
        {"123456", "", "******"},
        {"12", "", "**"},
        {"", "abcdefghi@mail.com", "abc******@mail.com"},
        {"", "abcd@x", "abc*@x"},
        {"", "abc@mail.com", "***@mail.com"},
        {"", "@mail.com", "@mail.com"},
        {"", "no-at-sign", "no-at-sign"},
        {"", "", ""},
        {"555", "someone@mail.com", "***"},
    };
    for (const Case &c : cases) {
        ZTUserModel user;
        user.setPhoneNumber(QString::fromUtf8(c.phone));
        user.setEmail(QString::fromUtf8(c.email));
        EXPECT_EQ(user.getSecureAccountText(), QString::fromUtf8(c.secure)) << c.phone << c.email;
        EXPECT_EQ(user.getAnyLoginAccount(), QString::fromUtf8(*c.phone ? c.phone : c.email));
    }
}

// Device folders are built as Device/<id>/Log and Device/<id>/Voice under the account folder and
// are created on request. A device ID that is empty, is ".", or contains ".." or a slash yields a
// null path. An unsaved account with DBID 0 has no folder at all, and initUserDirectorys fails.
TEST_F(ZTUserModelTest, FolderTreeStaysInsideTheAccountFolder)
{
    auto user = registered(QStringLiteral("files"));
    const QString root = user->getUserDirectory();
    const QString log = user->getDeviceLogDirectory(QStringLiteral("0000001A"));
    EXPECT_EQ(log, root + "/Device/0000001A/Log");
    EXPECT_TRUE(ZTDirectoryExists(log));
    EXPECT_EQ(user->getDeviceVoiceDirectory(QStringLiteral("0000001A")), root + "/Device/0000001A/Voice");
    for (const char *hostile : {"..", "../../x", "a/b", "", "."})
        EXPECT_TRUE(user->getDeviceLogDirectory(QString::fromLatin1(hostile)).isNull()) << hostile;
    EXPECT_EQ(user->getFaxAutomaticExportConfigureFilePath(), root + "/AutomaticExport.config");
    EXPECT_EQ(user->getApplicationConfigureFilePath(), root + "/Application.config");
    EXPECT_EQ(user->getDefaultFaxCoverSettingFilePath(), root + "/FaxCoverSetting.json");
    EXPECT_EQ(user->getDefaultFaxOptionSettingFilePath(), root + "/FaxOption.json");
    EXPECT_EQ(user->getFaxDraftDirectoryPath(), root + "/Draft");

    ZTUserModel unsaved;
    EXPECT_TRUE(unsaved.getUserDirectory().isNull());
    EXPECT_TRUE(unsaved.getDeviceLogDirectory(QStringLiteral("0000001A")).isNull());
    EXPECT_FALSE(unsaved.initUserDirectorys());
}

// At folder set-up, pictures left in the shared seal folder move into the seal folder of the
// recently used account. They are named without their extension and encrypted with AES-128 under
// the account's seal key, which is the fixed prefix followed by the DBID. Once they are moved, the
// emptied shared folder is gone. The signature file has no extension, so it is recognised as a
// picture by its content, not its name.
TEST_F(ZTUserModelTest, OlderSharedSealsMoveEncryptedIntoTheRecentAccount)
{
    const QString shared = ZTFileHelper::sealDirectoryPath();
    const QByteArray stamp = sealPictureBytes(Qt::red, "PNG");
    const QByteArray signature = sealPictureBytes(Qt::blue, "PNG");
    ASSERT_TRUE(ZTWriteToFile(stamp, shared + "/seal_1700000000000.png"));
    ASSERT_TRUE(ZTWriteToFile(signature, shared + "/autograph_1700000000001"));

    // A bare object given a DBID is not the recently used account, so its set-up leaves the shared
    // seals in place.
    auto notRecent = std::make_shared<ZTUserModel>();
    notRecent->setDBID(41);
    EXPECT_TRUE(notRecent->initUserDirectorys());
    EXPECT_TRUE(ZTDirectoryExists(shared)) << "only the recently used account takes them";

    auto user = registered(QStringLiteral("sealer")); // registration makes it the recent one
    EXPECT_EQ(user->getSealEncryptKey(), ZTAppSettings::sealKeyPrefix() + QString::number(user->DBID()));
    EXPECT_EQ(ZTAppSettings::sealKeyPrefix().size(), 11);
    EXPECT_FALSE(ZTDirectoryExists(shared));
    const QString seals = user->getSealDirectory();
    EXPECT_EQ(
        ZTData::aes128DecryptWithKey(userModelFileBytes(seals + "/seal_1700000000000"), user->getSealEncryptKey()),
        stamp);
    EXPECT_EQ(
        ZTData::aes128DecryptWithKey(userModelFileBytes(seals + "/autograph_1700000000001"), user->getSealEncryptKey()),
        signature);
}

// Three pictures named "a" all arrive, each under a name of its own, and leave the shared folder,
// while the text file stays.
TEST_F(ZTUserModelTest, OlderSealsOfOneNameAllArriveAndOnlyPicturesLeaveTheSharedFolder)
{
    const QString shared = ZTFileHelper::sealDirectoryPath();
    const QByteArray png = sealPictureBytes(Qt::red, "PNG");
    const QByteArray jpeg = sealPictureBytes(Qt::green, "JPG");
    const QByteArray bmp = sealPictureBytes(Qt::blue, "BMP");
    ASSERT_TRUE(ZTWriteToFile(png, shared + "/a.png"));
    ASSERT_TRUE(ZTWriteToFile(jpeg, shared + "/a.jpg"));
    ASSERT_TRUE(ZTWriteToFile(bmp, shared + "/a.bmp"));
    ASSERT_TRUE(ZTWriteToFile(QByteArray("not a picture"), shared + "/notes.txt"));

    auto user = registered(QStringLiteral("clash"));
    const QString seals = user->getSealDirectory();
    QList<QByteArray> arrived;
    const QStringList copies = ZTFileHelper::getFilePathsFromDirectory(seals).value_or(QStringList());
    for (const QString &path : copies)
        arrived.append(ZTData::aes128DecryptWithKey(userModelFileBytes(path), user->getSealEncryptKey()));
    EXPECT_EQ(arrived.size(), 3) << "each picture has a copy of its own";
    for (const QByteArray &picture : {png, jpeg, bmp})
        EXPECT_TRUE(arrived.contains(picture));
    EXPECT_FALSE(ZTFileExists(shared + "/a.png"));
    EXPECT_FALSE(ZTFileExists(shared + "/a.jpg"));
    EXPECT_FALSE(ZTFileExists(shared + "/a.bmp"));
    EXPECT_EQ(userModelFileBytes(shared + "/notes.txt"), QByteArray("not a picture")) << "not a seal: left alone";

    // A second sign-in with a picture of a name the account already uses.
    ASSERT_TRUE(ZTWriteToFile(bmp, shared + "/a.png"));
    // At a later set-up, the new "a.png" is again taken and removed from the shared folder. The
    // existing copy "a" keeps its bytes, and the new picture becomes a fourth file.
    const QByteArray before = userModelFileBytes(seals + "/a");
    user->initUserDirectorys();
    EXPECT_EQ(userModelFileBytes(seals + "/a"), before) << "an existing seal is never replaced";
    EXPECT_EQ(ZTFileHelper::getFilePathsFromDirectory(seals).value_or(QStringList()).size(), 4);
    EXPECT_FALSE(ZTFileExists(shared + "/a.png"));
}

// The sign-in decides by the file's header alone whether it is a picture: a
// large picture whose body was cut short is never decoded, so it moves like
// any other (its bytes as they are), and a file with a picture's name but no
// picture's header stays.
TEST_F(ZTUserModelTest, OlderSealsAreJudgedByTheirHeaderWithoutDecodingThePicture)
{
    // A linear congruential sequence fills each pixel with opaque noise so the PNG compresses
    // poorly. Keeping a third of its bytes then leaves the signature and header but too little
    // data to decode.
    QImage large(1600, 1200, QImage::Format_RGB32);
    quint32 noise = 12345;
    for (int y = 0; y < large.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(large.scanLine(y));
        for (int x = 0; x < large.width(); ++x)
            line[x] = (noise = noise * 1664525u + 1013904223u) | 0xff000000u;
    }
    QByteArray whole;
    QBuffer buffer(&whole);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && large.save(&buffer, "PNG"));
    const QByteArray cutShort = whole.left(whole.size() / 3);
    ASSERT_TRUE(QImage::fromData(cutShort).isNull()) << "a full decode fails on this file";

    const QString shared = ZTFileHelper::sealDirectoryPath();
    ASSERT_TRUE(ZTWriteToFile(cutShort, shared + "/large.png"));
    // This file has the PNG signature followed by plain text where the header should be.
    ASSERT_TRUE(ZTWriteToFile(QByteArray("\x89PNG\r\n\x1a\n but no header"), shared + "/fake.png"));

    auto user = registered(QStringLiteral("header"));
    EXPECT_EQ(ZTData::aes128DecryptWithKey(userModelFileBytes(user->getSealDirectory() + "/large"),
                                           user->getSealEncryptKey()),
              cutShort);
    EXPECT_FALSE(ZTFileExists(shared + "/large.png"));
    EXPECT_TRUE(ZTFileExists(shared + "/fake.png")) << "no picture header: not a seal";
    EXPECT_FALSE(ZTFileExists(user->getSealDirectory() + "/fake"));
}

// A file of the shared folder that is not a picture is opened at one sign-in
// only: while it keeps its name, size and time, later sign-ins pass it by
// (here its bytes were swapped for a picture's behind the migration's back);
// once it changes it is judged again.
TEST_F(ZTUserModelTest, AFileThatIsNoPictureIsJudgedOnceWhileItStaysTheSame)
{
    const QString shared = ZTFileHelper::sealDirectoryPath();
    const QString notes = shared + "/notes.png";
    const QByteArray picture = sealPictureBytes(Qt::red, "PNG");
    // The note has the picture's size, so writing the picture over it later keeps its name and
    // size the same, and only the time tells the two sign-ins apart.
    ASSERT_TRUE(ZTWriteToFile(QByteArray(picture.size(), 'x'), notes));
    auto user = registered(QStringLiteral("judged"));
    ASSERT_TRUE(ZTFileExists(notes));

    const struct
    {
        const char *label;
        bool sameTime;
        bool moves;
    } signIns[] = {{"unchanged", true, false}, {"changed", false, true}};
    for (const auto &signIn : signIns) {
        SCOPED_TRACE(signIn.label);
        const QDateTime modified = QFileInfo(notes).lastModified();
        {
            QFile file(notes);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_EQ(file.write(picture), picture.size());
            ASSERT_TRUE(file.flush());
            // The first pass restores the old modification time, so the file looks untouched and
            // is skipped. The second moves the time a minute on, so the file is judged again and
            // moves.
            const QDateTime time = signIn.sameTime ? modified : modified.addSecs(60);
            ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
        }
        user->initUserDirectorys();
        EXPECT_EQ(ZTFileExists(notes), !signIn.moves);
        EXPECT_EQ(ZTFileExists(user->getSealDirectory() + "/notes"), signIn.moves);
    }
    EXPECT_EQ(ZTData::aes128DecryptWithKey(userModelFileBytes(user->getSealDirectory() + "/notes"),
                                           user->getSealEncryptKey()),
              picture);
}

// A new photo takes the number after the highest numeric file name in the photo folder, starting
// at 2 when there is none. Names like "notanumber" and "3x" are ignored, so with 7 and 2 present
// the next number is 8. Setting a photo stores that number on the object and in the row and sends
// a notification. A later photo reuses the number, and a null image deletes the file and resets
// the number to 0.
TEST_F(ZTUserModelTest, ProfilePhotoIsNumberedStoredAndRemoved)
{
    auto user = registered(QStringLiteral("photo"));
    const QString folder = user->getProfilePhotoDirectoryPath();
    EXPECT_EQ(user->getAvailableProfilePhotoFilePath(), folder + "/2");
    for (const char *name : {"7", "2", "notanumber", "3x"})
        ASSERT_TRUE(ZTWriteToFile(QByteArray("x"), folder + "/" + name));
    EXPECT_EQ(user->getAvailableProfilePhotoFilePath(), folder + "/8");

    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ListUpdates updates;
    ASSERT_TRUE(user->setProfilePhoto(ZTImage(picture)));
    EXPECT_EQ(user->profilePicID(), 8u);
    EXPECT_TRUE(user->hasCustomProfilePhoto());
    EXPECT_EQ(storedInteger(user->DBID(), QStringLiteral("profilePicID")), 8);
    EXPECT_EQ(updates.count, 1);

    // Another object of the row reads the file.
    auto reader = std::make_shared<ZTUserModel>();
    reader->setDBID(user->DBID());
    reader->setProfilePicID(8);
    const ZTImage read = reader->profilePhoto();
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.image().size(), QSize(6, 4));
    EXPECT_EQ(read.image().pixelColor(0, 0), QColor(Qt::red));

    picture.fill(Qt::blue);
    ASSERT_TRUE(user->setProfilePhoto(ZTImage(picture)));
    EXPECT_EQ(user->profilePicID(), 8u) << "a numbered picture is replaced in place";
    EXPECT_EQ(updates.count, 2);

    ASSERT_TRUE(user->setProfilePhoto(ZTImage()));
    EXPECT_EQ(user->profilePicID(), 0u);
    EXPECT_FALSE(ZTFileExists(folder + "/8"));
    EXPECT_EQ(storedInteger(user->DBID(), QStringLiteral("profilePicID")), 0);
}

// The initials are the name's first two characters, and the background colour stays the same for
// the same name. The 48-pixel picture has that colour near the top middle and a transparent
// corner. An empty name gives no valid colour.
TEST(ZTUserModelPictureTest, InitialsAndTheirColourFollowTheName)
{
    ZTUserModel user;
    user.setName(QStringLiteral("Zoe Smith"));
    user.createProfilePhoto();
    EXPECT_EQ(user.PPText(), "Zo");
    EXPECT_TRUE(user.PPBGColor().isValid());
    const QColor colour = user.PPBGColor();
    user.createProfilePhoto();
    EXPECT_EQ(user.PPBGColor(), colour);

    const ZTImage picture = user.initialsPicture(48);
    ASSERT_EQ(picture.image().size(), QSize(48, 48));
    EXPECT_EQ(picture.image().pixelColor(24, 2).rgb(), colour.rgb()) << "the patch is the name's colour";
    EXPECT_EQ(picture.image().pixelColor(0, 0).alpha(), 0);

    user.setName(QString());
    user.createProfilePhoto();
    EXPECT_FALSE(user.PPBGColor().isValid());
}

// A new account starts with DBID 0, an empty name, a null password, its password remembered and no
// auto login. copy makes a separate object with the same DBID, UID and phone number but without
// the cloud ID or the logged-in state.
TEST(ZTUserModelCopyTest, NewUserAndCopyCarryTheFormValues)
{
    const auto user = ZTUserModel::newUser();
    EXPECT_EQ(user->DBID(), 0);
    EXPECT_EQ(user->name(), "");
    EXPECT_TRUE(user->password().isNull());
    EXPECT_TRUE(user->isUseDisplayPwd());
    EXPECT_TRUE(user->isRememberPassword());
    EXPECT_FALSE(user->isAutoLogin());

    user->setDBID(5);
    user->setCloudID(QStringLiteral("c-1"));
    user->setPhoneNumber(QStringLiteral("555"));
    user->setIsLogged(true);
    const auto copy = user->copy();
    EXPECT_NE(copy, user);
    EXPECT_EQ(copy->DBID(), 5);
    EXPECT_EQ(copy->UID(), 5);
    EXPECT_EQ(copy->phoneNumber(), "555");
    EXPECT_TRUE(copy->cloudID().isNull());
    EXPECT_FALSE(copy->isLogged());
}

} // namespace
