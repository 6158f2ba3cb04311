// A start on a store that is intact but cannot be written, is in use or cannot
// be opened: the user is told what is wrong and how to mend it, may only quit,
// and the store (the only copy of unsent faxes, drafts and contacts) stays.
#include "Base/Alert/ZTAlert.h"
#include "Shell/ZTInitalWindowController.h"
#include "ZTStoreStartFixture.h"
#include "support/Database/ZTUnusableStore.h"
#include "support/ZTTestCaseName.h"
#include "support/ZTTestTools.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <list>
#include <optional>

namespace {

enum class Store { ReadOnlyFile, ReadOnlyWriteAheadLog, LockedByAnotherProgram, FolderInItsPlace };

struct UnusableStoreCase
{
    const char *label;
    Store store;
    const char *told; // the words that say what is wrong
    bool answer;
};

void PrintTo(const UnusableStoreCase &c, std::ostream *out)
{
    *out << c.label;
}

using ZTUnusableStoreStartTest = ZTStoreStartFixture<::testing::TestWithParam<UnusableStoreCase>>;

} // namespace

TEST_P(ZTUnusableStoreStartTest, TheUserIsToldHowToMendItAndMayOnlyQuit)
{
    const UnusableStoreCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zantro.db"));
    std::list<ZTWriteProtection> protections;
    std::optional<ZTStoreLock> lock;
    switch (c.store) {
    case Store::ReadOnlyFile:
        ASSERT_TRUE(ZTUnusableStore::writeIntactStore(path));
        protections.emplace_back(path);
        break;
    case Store::ReadOnlyWriteAheadLog:
        // The file takes writes; its log and shared memory, another user's, do not.
        ASSERT_TRUE(ZTUnusableStore::writeIntactStoreWithItsLog(path));
        protections.emplace_back(path + QStringLiteral("-wal"));
        protections.emplace_back(path + QStringLiteral("-shm"));
        break;
    case Store::LockedByAnotherProgram:
        ASSERT_TRUE(ZTUnusableStore::writeIntactStore(path));
        lock.emplace(path);
        ASSERT_TRUE(lock->isHeld());
        break;
    case Store::FolderInItsPlace:
        ASSERT_TRUE(QDir().mkpath(path));
        break;
    }
    // Root meets the immutable flag but may lack the privilege to set it;
    // permission bits would not stop root.
    for (const ZTWriteProtection &protection : protections) {
        if (!protection.isInForce())
            GTEST_SKIP() << protection.failure().toStdString();
    }
    const QByteArray before = ZTTestTools::readFile(path);
    {
        ZTStartedStore store(path);
        ASSERT_TRUE(store.start());
        ZTShellScreens screens;
        int quits = 0;
        ZTWindowController::setQuitFunction([&] { ++quits; });

        QPointer<ZTInitalWindowController> router =
            AppDelegate::sharedAppDelegate()->newWindowWithControllerClass<ZTInitalWindowController>(false);
        ZTDrainEvents();
        ASSERT_EQ(ZTAlertCenter::shared().count(), 1);
        auto *told = qobject_cast<ZTAlert *>(ZTAlertCenter::shared().top());
        ASSERT_NE(told, nullptr);
        const QString text = ZTAlertCenter::shared().topText();
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.told))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("damaged"))) << text.toStdString();
        EXPECT_EQ(told->buttons().size(), 1) << "Quit only: nothing that sets the store aside";

        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(c.answer));
        ZTDrainEvents();
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(screens.named("MVLoginWindowController").isEmpty());
        EXPECT_TRUE(QDir(dir.path())
                        .entryList({QStringLiteral("Zantro.db.damaged-*")}, QDir::Dirs | QDir::NoDotAndDotDot)
                        .isEmpty());
        if (router)
            router->closeController();
    }
    if (c.store != Store::FolderInItsPlace)
        EXPECT_EQ(ZTTestTools::readFile(path), before) << "the store is left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Stores, ZTUnusableStoreStartTest,
    ::testing::Values(UnusableStoreCase{"ReadOnlyFile", Store::ReadOnlyFile, "read-only", true},
                      UnusableStoreCase{"ReadOnlyWriteAheadLog", Store::ReadOnlyWriteAheadLog, "read-only", true},
                      UnusableStoreCase{"LockedByAnotherProgram", Store::LockedByAnotherProgram,
                                        "in use by another program", true},
                      UnusableStoreCase{"FolderInItsPlace", Store::FolderInItsPlace, "cannot open", false}),
    ZTTestCaseName(&UnusableStoreCase::label));
