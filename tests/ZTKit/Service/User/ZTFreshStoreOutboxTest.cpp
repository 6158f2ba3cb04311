// A damaged store set aside for a fresh one keeps every unsent fax with its
// pages in the copy kept aside, and the first sign-in on the fresh store,
// which sweeps outbox files that no row names, takes nothing of them.
#include "Database/ZTDAO.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"
#include "Model/Fax/ZTFaxFiles.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Service/User/ZTSessionManagerFactory.h"
#include "Service/User/ZTUserSession.h"
#include "support/Database/ZTTestDAO.h"
#include "support/FaxServer/ZTFaxTestInbox.h"
#include "support/Service/ZTFakeSessionManagers.h"
#include "support/ZTTestTools.h"
#include "support/ZTTestWait.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kStartTimeoutMs = 10000;

bool startUp(ZTDAO &dao)
{
    dao.initialization();
    return ZTWaitUntil([&] { return dao.status() == ZTDAO::StatusReady; }, kStartTimeoutMs);
}

ZTUserModelPtr registeredAccount(const QString &name)
{
    auto user = ZTUserModel::newUser();
    user->setName(name);
    user->setDisplayPassword(QStringLiteral("secret"));
    EXPECT_TRUE(user->localReigster()) << qPrintable(name);
    return user;
}

// The program's own store in the program's data folder, with its sessions'
// managers stood in for.
class ZTFreshStoreOutboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZTFileHelper::helper();
        ZTDAO::useInstance(&m_dao);
        ASSERT_TRUE(startUp(m_dao));
        ZTSessionManagerFactory::setMaker([](const ZTUserModelPtr &) {
            return ZTSessionManagers{std::make_shared<ZTFakeFaxManager>(), std::make_shared<ZTFakeDeviceManager>()};
        });
    }

    void TearDown() override
    {
        if (const ZTUserModelPtr user = m_dao.user())
            ZTUserSession::end(user);
        ZTSessionManagerFactory::setMaker({});
        m_dao.close();
        ZTDAO::useInstance(nullptr);
    }

    ZTDAO m_dao{ZTFileHelper::databasePath(), ZTTestDAO::programTables(), ZTTestDAO::programLoaders()};
};

} // namespace

TEST_F(ZTFreshStoreOutboxTest, AFreshStoreKeepsEveryUnsentFaxInItsSetAsideCopy)
{
    // An unsent fax of an earlier run: its files and its row.
    const ZTUserModelPtr alice = registeredAccount(QStringLiteral("alice"));
    const QString fileID = QStringLiteral("2025/1130/2025113009000000");
    const QString base = ZTFileHelper::outboxFaxFilePathWithFileID(fileID);
    ASSERT_TRUE(ZTFaxFiles::writeFiles(ZTFaxTestInbox::sampleTIFF(2), base));
    const ZTFaxModelPtr unsent = ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("555"), QString(), nullptr);
    unsent->setUID(alice->DBID());
    unsent->setFileID(fileID);
    ASSERT_TRUE(unsent->insert());
    const QByteArray fax = ZTTestTools::readFile(ZTFaxFiles::safeFaxFilePath(base));
    const QByteArray thumbnails = ZTTestTools::readFile(ZTFaxFiles::thumbnailsFilePath(base));
    ASSERT_FALSE(fax.isEmpty());
    ASSERT_FALSE(thumbnails.isEmpty());

    // The store goes bad between two runs.
    m_dao.close();
    const QString path = ZTFileHelper::databasePath();
    for (const char *journal : {"-wal", "-shm"})
        QFile::remove(path + QLatin1String(journal));
    ASSERT_TRUE(ZTWriteToFile(QByteArray(8192, '\x17'), path));
    ASSERT_TRUE(startUp(m_dao));
    ASSERT_EQ(m_dao.openFailure(), ZTSQLiteDatabase::OpenFailure::Damaged);

    QString error;
    const QString aside = m_dao.setDamagedStoreAside(&error);
    ASSERT_FALSE(aside.isEmpty()) << error.toStdString();
    ASSERT_TRUE(ZTWaitUntil([&] { return m_dao.status() == ZTDAO::StatusReady; }, kStartTimeoutMs));
    ASSERT_TRUE(m_dao.openError().isNull()) << m_dao.openError().toStdString();

    // A send of the fresh store cut off before its rows: the sweep takes
    // it, which shows that the sweep has run.
    const QString cutOff = ZTFileHelper::outboxFaxFilePathWithFileID(QStringLiteral("2025/1201/2025120112000000"));
    ASSERT_TRUE(ZTWriteToFile(QByteArray("fax"), ZTFaxFiles::safeFaxFilePath(cutOff)));
    const ZTUserModelPtr bob = registeredAccount(QStringLiteral("bob"));
    ASSERT_TRUE(ZTUserSession::start(bob));
    ASSERT_TRUE(ZTWaitUntil([&] { return !QFile::exists(ZTFaxFiles::safeFaxFilePath(cutOff)); }, kStartTimeoutMs));

    const QString kept = QDir(aside).filePath(QDir(ZTFileHelper::zantroDirectoryPath()).relativeFilePath(base));
    EXPECT_EQ(ZTTestTools::readFile(ZTFaxFiles::safeFaxFilePath(kept)), fax) << "the fax is in the copy kept aside";
    EXPECT_EQ(ZTTestTools::readFile(ZTFaxFiles::thumbnailsFilePath(kept)), thumbnails);
    EXPECT_FALSE(QFile::exists(ZTFaxFiles::safeFaxFilePath(base))) << "moved with the copy, not left for the fresh store";
    QDir(aside).removeRecursively();
}
