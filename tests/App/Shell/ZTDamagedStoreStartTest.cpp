// A start on a database file that cannot be read: the user is told, and may
// keep the damaged store aside and go on with a fresh one, or quit.
#include "Base/Alert/ZTAlert.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Shell/ZTInitalWindowController.h"
#include "ZTStoreStartFixture.h"
#include "support/ZTTestCaseName.h"
#include "support/ZTTestTools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QStringList setAsideFolders(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList({QStringLiteral("Zantro.db.damaged-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

struct DamagedStoreCase
{
    const char *label;
    bool startFresh;
};

void PrintTo(const DamagedStoreCase &c, std::ostream *out)
{
    *out << c.label;
}

using ZTDamagedStoreStartTest = ZTStoreStartFixture<::testing::TestWithParam<DamagedStoreCase>>;

} // namespace

TEST_P(ZTDamagedStoreStartTest, AGarbageDatabaseIsToldAndOffersAFreshStore)
{
    const DamagedStoreCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zantro.db"));
    const QByteArray garbage(4096, '\x5a');
    ASSERT_TRUE(ZTWriteToFile(garbage, path));
    ZTStartedStore store(path);
    ZTDAO &dao = store.dao;
    ASSERT_TRUE(store.start());
    ZTShellScreens screens;
    int quits = 0;
    ZTWindowController::setQuitFunction([&] { ++quits; });

    QPointer<ZTInitalWindowController> router =
        AppDelegate::sharedAppDelegate()->newWindowWithControllerClass<ZTInitalWindowController>(false);
    ZTDrainEvents();
    EXPECT_TRUE(screens.named("MVLoginWindowController").isEmpty()) << "no empty login over a store it cannot read";
    ASSERT_EQ(ZTAlertCenter::shared().count(), 1);
    const QString told = ZTAlertCenter::shared().topText();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path))) << told.toStdString();
    EXPECT_TRUE(told.contains(dao.openError())) << told.toStdString();

    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(c.startFresh));
    if (c.startFresh) {
        // The router closes as it opens the login window, and is deleted a
        // turn of the loop later: waited for, not assumed within one wait.
        ASSERT_TRUE(
            ZTWaitUntil([&] { return !screens.named("MVLoginWindowController").isEmpty(); }, kStoreStartTimeoutMs));
        EXPECT_TRUE(ZTWaitUntil([&] { return router.isNull(); }, kStoreStartTimeoutMs))
            << "it routed once the fresh store was ready";
        EXPECT_TRUE(dao.openError().isNull());
        const QStringList aside = setAsideFolders(dir);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(ZTTestTools::readFile(dir.filePath(aside.first() + QStringLiteral("/Zantro.db"))), garbage);
        EXPECT_EQ(quits, 0);
    } else {
        ZTDrainEvents();
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(screens.named("MVLoginWindowController").isEmpty());
        EXPECT_EQ(ZTTestTools::readFile(path), garbage) << "nothing is changed without the user's word";
        if (router)
            router->closeController();
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ZTDamagedStoreStartTest,
                         ::testing::Values(DamagedStoreCase{"StartFresh", true}, DamagedStoreCase{"Quit", false}),
                         ZTTestCaseName(&DamagedStoreCase::label));

namespace {

// One damaged store, its start-up run to status 4, used as the program's.
class ZTDamagedStoreAnswerTest : public ZTStoreStartFixture<::testing::Test>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ZTWriteToFile(garbage, path));
        ASSERT_TRUE(store.start());
        ZTWindowController::setQuitFunction([this] { ++quits; });
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zantro.db"));
    const QByteArray garbage = QByteArray(4096, '\x5a');
    // Closed after TearDown has answered what was left open.
    ZTStartedStore store{path};
    int quits = 0;
};

} // namespace

TEST_F(ZTDamagedStoreAnswerTest, EnterKeepsTheDamagedStoreAndQuits)
{
    ZTShellScreens screens;
    QPointer<ZTInitalWindowController> router =
        AppDelegate::sharedAppDelegate()->newWindowWithControllerClass<ZTInitalWindowController>(false);
    ZTDrainEvents();
    auto *question = qobject_cast<ZTAlert *>(ZTAlertCenter::shared().top());
    ASSERT_NE(question, nullptr);
    const QString told = ZTAlertCenter::shared().topText();
    EXPECT_TRUE(told.contains(QStringLiteral("Unsent faxes, drafts, contacts")) && told.contains(QStringLiteral("set-aside")))
        << "it says what a fresh store leaves behind: " << told.toStdString();
    ASSERT_NE(question->okButton(), nullptr) << "a damaged store may be set aside";

    // A hasty Enter: the default answer keeps the file.
    QTest::keyClick(question, Qt::Key_Return);
    ZTDrainEvents();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(setAsideFolders(dir).isEmpty()) << "nothing set aside without the user's word";
    EXPECT_EQ(ZTTestTools::readFile(path), garbage);
    EXPECT_TRUE(screens.named("MVLoginWindowController").isEmpty());
    if (router)
        router->closeController();
}

// Where there is no tray, closing the last window quits: the question is the
// only window when it is answered, and the login window opens only once the
// fresh store is set up on a pool worker. The program's own event loop runs.
TEST_F(ZTDamagedStoreAnswerTest, AFreshStoreOpensTheLoginWindowWhereClosingTheLastWindowQuits)
{
    ZTShellScreens screens;
    ZTWindowController::setQuitFunction({});
    const bool quitOnLastWindowClosed = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(true);
    constexpr int kStillRunning = 42;
    constexpr int kWatchdogExpired = 43;
    constexpr int kNoQuestion = 44;

    QPointer<ZTInitalWindowController> router;
    QTimer::singleShot(0, [&] {
        router = AppDelegate::sharedAppDelegate()->newWindowWithControllerClass<ZTInitalWindowController>(false);
        // Once the router has routed and is gone, a call queued behind
        // whatever that posted ends the loop with a code of its own: a quit
        // posted before it would have ended the loop with 0.
        QObject::connect(router, &QObject::destroyed, qApp, [] {
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(kStillRunning); }, Qt::QueuedConnection);
        });
        if (!ZTAlertCenter::shared().answerTop(true))
            QCoreApplication::exit(kNoQuestion);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(kWatchdogExpired); });
    watchdog.start(3 * kStoreStartTimeoutMs);
    const int status = QApplication::exec();
    QApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed);

    EXPECT_EQ(status, kStillRunning) << "0: the program ended when the question closed";
    ASSERT_EQ(screens.named("MVLoginWindowController").size(), 1);
    EXPECT_TRUE(screens.named("MVLoginWindowController").first()->isVisible());
    EXPECT_TRUE(router.isNull());
    EXPECT_EQ(setAsideFolders(dir).size(), 1);
}
