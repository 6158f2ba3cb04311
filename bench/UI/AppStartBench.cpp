// Start-up of the whole program to its first inbox page on screen, with
// 100,000 faxes stored: the account signs in automatically, as on every start
// after the first. Measured from the application delegate's start (the
// database opened and checked, the start routing, the sign-in, the home
// window built) to the inbox's first rows painted. A start happens once per
// process, so the benchmark runs one iteration.

#include "FaxList/MVFaxInboxViewController.h"
#include "Home/MVHomeWindowController.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTFaxManager.h"
#include "Service/User/ZTModelRegistry.h"
#include "Database/ZTSQLiteDatabase.h"
#include "Expand/File/ZTFileHelper.h"
#include "Expand/Language/ZTHelper.h"
#include "Shell/AppDelegate.h"
#include "Table/KKSimpleTableView.h"
#include "AppScreens.h"

#include "support/Database/ZTTestDAO.h"
#include "support/FaxServer/ZTFaxTestOffice.h"
#include "support/Widgets/ZTWidgetFinder.h"
#include "support/ZTTestWait.h"

#include <benchmark/benchmark.h>
#include <QElapsedTimer>

namespace {

constexpr int kStoredFaxes = 100000;

// The data folder a first run left: an account that signs in by itself, the
// office's server, and 100,000 received faxes, written through a database
// object of its own that is gone before the program starts.
QString writeEarlierRun(const ZTFaxTestOffice &office)
{
    ZTFileHelper::helper(); // makes the data folder
    ZTDAO dao(ZTFileHelper::databasePath(), ZTTestDAO::programTables(), ZTTestDAO::programLoaders());
    ZTDAO::useInstance(&dao);
    const auto done = qScopeGuard([] { ZTDAO::useInstance(nullptr); });
    dao.initialization();
    if (!ZTWaitUntil([&] { return dao.status() == ZTDAO::StatusReady; }, 30000))
        return QStringLiteral("the database did not open");
    auto user = ZTUserModel::newUser();
    user->setName(QStringLiteral("wren"));
    user->setDisplayPassword(QStringLiteral("Road-2026"));
    if (!user->localReigster())
        return QStringLiteral("the account was not stored");
    user->setIsRememberPassword(true);
    user->setIsAutoLogin(true);
    user->setIsRecentUsed(true);
    user->updateWithColumns({QStringLiteral("isRememberPassword"), QStringLiteral("isAutoLogin"),
                             QStringLiteral("isRecentUsed")});
    const QString serverID = const_cast<ZTFaxTestOffice &>(office).id();
    if (!dao.insertValuesMap({{"UID", user->DBID()},
                              {"hexID", serverID},
                              {"name", ZTFaxTestOffice::kServerName},
                              {"userName", ZTFaxTestOffice::kAccount},
                              {"userPassword", ZTString::ztMD5(ZTFaxTestOffice::kPassword)},
                              {"userPermission", 15},
                              {"localIPv4Address", ZTFaxTestOffice::kHost},
                              {"isSelected", 1},
                              {"deleteTag", 0},
                              {"modified", 1.0}},
                             QStringLiteral("Device")))
        return QStringLiteral("the server was not stored");
    ZTSQLiteDatabase &database = dao.database();
    if (!database.beginTransaction())
        return QStringLiteral("no transaction");
    const QString sql = QStringLiteral(
        "INSERT INTO Fax (UID, type, taskID, dateTime, deviceHexID, fileID, sender, callerID, receiver, status, "
        "totalPage, isDeleted, deleteTime, isFavorite, favoriteTime) VALUES (?, 1, ?, ?, ?, ?, 'Northwind Supplies', "
        "'+44 20 7946 0321', 'Reception', 12, 2, 0, 0, 0, 0);");
    for (int i = 1; i <= kStoredFaxes; ++i) {
        const QVariantList values{user->DBID(), i, 1700000000 + qint64(i) * 60, serverID,
                                  QStringLiteral("%1").arg(0x00010000 + i, 8, 16, QLatin1Char('0')).toUpper()};
        if (!database.executeUpdate(sql, values)) {
            database.rollback();
            return QStringLiteral("the faxes were not stored");
        }
    }
    if (!database.commit())
        return QStringLiteral("the faxes were not stored");
    return QString();
}

// The inbox of the home window shows its first page of rows, painted.
bool firstInboxPageShown()
{
    auto *home = qobject_cast<MVHomeWindowController *>(AppDelegate::sharedAppDelegate()->mainWindowController());
    if (!home || !home->isVisible())
        return false;
    const QList<QWidget *> inboxes = ZTWidgetFinder::allMatching(
        [](QWidget *widget) { return qobject_cast<MVFaxInboxViewController *>(widget) != nullptr; }, home);
    if (inboxes.isEmpty())
        return false;
    auto *table = inboxes.first()->findChild<KKSimpleTableView *>();
    return table && table->numberOfRows() >= ZTFaxManager::kPageSize &&
           !ZTWidgetFinder::allNamed(QStringLiteral("Northwind Supplies"), home).isEmpty();
}

} // namespace

static void BM_StartToFirstInboxPage(benchmark::State &state)
{
    ZTFaxTestOffice office;
    if (!office.isListening()) {
        state.SkipWithError("the loopback office could not listen");
        return;
    }
    ZTHelper::helper().networkStatusDidChange(2);
    const QString written = writeEarlierRun(office);
    if (!written.isNull()) {
        state.SkipWithError(written.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        AppScreens::installDefaults();
        ZTModelRegistry::registerWithDAO();
        AppDelegate::sharedAppDelegate()->applicationDidFinishLaunching();
        if (!ZTWaitUntil(firstInboxPageShown, 60000)) {
            state.SkipWithError("the first inbox page never showed");
            break;
        }
        // Painted on screen.
        benchmark::DoNotOptimize(AppDelegate::sharedAppDelegate()->mainWindowController()->grab());
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    AppDelegate::sharedAppDelegate()->applicationWillTerminate();
}
BENCHMARK(BM_StartToFirstInboxPage)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
