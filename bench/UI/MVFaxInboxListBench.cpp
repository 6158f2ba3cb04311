// The inbox list over a 100,000-fax database: the first page on screen after
// the fax manager's answer, and 50 pages scrolled in (each reached at the
// bottom of the list), with the live row widgets that scrolling leaves.

#include "FaxList/MVFaxInboxCell.h"
#include "FaxList/MVFaxListBaseViewController.h"
#include "List/KKRowListView.h"
#include "Loopback/ZTBenchAccount.h"
#include "Database/ZTSQLiteDatabase.h"
#include "Table/KKPrivateSimpleTableView.h"
#include "Table/KKSimpleTableView.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>

namespace {

constexpr int kFaxInboxListStoredFaxes = 100000;
// The same ID names the selected server and is the deviceHexID of every stored row, which ties all
// 100,000 faxes to that server.
const QString kServerID = QStringLiteral("0A1B2C3D");

// A bare inbox controller: it supplies the list type and rows of inbox cells, and hooks the scroll
// view so that reaching the bottom can page more in.
class BenchInboxList : public MVFaxListBaseViewController
{
public:
    quint64 faxListType() const override { return ZTFaxManager::ListInbox; }
    QWidget *cellForRow(int row) override
    {
        // Reuses or makes a cell of the class registered in tableViewDidLoad; a null cell is
        // returned unchanged.
        auto *cell = MVTableViewCell::cellWithTableView<MVFaxInboxCell>(tableView());
        if (cell) {
            cell->setFax(faxAtRow(row));
            cell->setDelegate(this, this);
        }
        return cell;
    }

protected:
    void tableViewDidLoad() override { tableView()->registerClass<MVFaxInboxCell>(MVTableViewCell::identifierOf<MVFaxInboxCell>()); }
    void initCallbacks() override
    {
        // Base callbacks first, then the inner row list view's scroll callbacks, which the scroll
        // benchmark depends on.
        MVFaxListBaseViewController::initCallbacks();
        initCallbacksWithScrollView(tableView()->tableView());
    }
};

// 100,000 received faxes of one server, read and downloaded, in one transaction.
bool fillInbox(ZTBenchAccount &account)
{
    ZTSQLiteDatabase &database = account.db.dao().database();
    if (!database.beginTransaction())
        return false;
    const QString sql = QStringLiteral(
        "INSERT INTO Fax (UID, type, taskID, dateTime, deviceHexID, fileID, sender, callerID, receiver, status, "
        "totalPage, isDeleted, deleteTime, isFavorite, favoriteTime) VALUES (?, 1, ?, ?, ?, ?, 'Northwind Supplies', "
        "'+44 20 7946 0321', 'Reception', 12, 2, 0, 0, 0, 0);");
    // Row i has fileID 0x10000 + i as eight upper-case hex digits (i = 1 gives "00010001") and a
    // time i minutes after the start, so fax 100,000 is the newest. All rows are undeleted and not
    // favourite.
    for (int i = 1; i <= kFaxInboxListStoredFaxes; ++i) {
        const QVariantList values{ZTBenchAccount::kUserID, i, 1700000000 + qint64(i) * 60, kServerID,
                                  QStringLiteral("%1").arg(0x00010000 + i, 8, 16, QLatin1Char('0')).toUpper()};
        // A failed insert rolls the whole batch back, so the inbox is never left half filled.
        if (!database.executeUpdate(sql, values)) {
            database.rollback();
            return false;
        }
    }
    return database.commit();
}

// The session: the account, its server, the filled database; downloads never run.
struct InboxSession
{
    // The account is built from noDownloads before this body runs, so the manager never fetches
    // page files.
    InboxSession()
        : account(noDownloads())
    {
        ZTDeviceModelPtr device = ZTDeviceModel::deviceWithProductID(kServerID);
        device->setIsSelected(true);
        device->setName(QStringLiteral("Front desk"));
        account.devices->list << device;
        account.devices->devices.insert(kServerID, device);
        // When the account is not ready, the && skips the fill and ready stays false.
        ready = account.isReady() && fillInbox(account);
    }
    static ZTFaxManagerSessions noDownloads()
    {
        ZTFaxManagerSessions sessions = ZTFaxManagerSessions::defaults();
        sessions.downloadFile = [](const ZTFaxModelPtr &, ZTFaxManagerSessions::Success, ZTFaxManagerSessions::Failure) {
            return ZTFaxManagerSessions::Cancel([] {});
        };
        return sessions;
    }
    ZTBenchAccount account;
    bool ready = false;
};

// Events posted while the first pass runs are handled by the second.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// From asking the fax manager for the first page to the rows painted.
void BM_InboxListFirstPage(benchmark::State &state)
{
    InboxSession session;
    if (!session.ready) {
        state.SkipWithError("the 100,000-fax database could not be written");
        return;
    }
    // Starts at a full page and keeps the smallest count seen, so one short iteration fails the
    // check.
    int rows = ZTFaxManager::kPageSize;
    for (auto _ : state) {
        auto *list = new BenchInboxList;
        list->resize(900, 700);
        list->build();
        list->show();
        list->repaint();
        settle();
        state.PauseTiming();
        // Read before the list is deleted; the teardown and its events fall outside timing.
        rows = std::min(rows, list->tableView()->numberOfRows());
        delete list;
        settle();
        state.ResumeTiming();
    }
    if (rows != ZTFaxManager::kPageSize)
        state.SkipWithError("the first page came back short");
}
BENCHMARK(BM_InboxListFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// 50 pages deep: each step scrolls to the bottom, which pages 20 more in, and paints.
void BM_InboxListScrollFiftyPages(benchmark::State &state)
{
    // Build loads page one, and each of the 49 steps below adds one page, so 50 pages should give
    // 50 × kPageSize rows.
    constexpr int kPages = 50;
    InboxSession session;
    if (!session.ready) {
        state.SkipWithError("the 100,000-fax database could not be written");
        return;
    }
    int liveRows = 0;
    int poolLimit = 0;
    bool complete = true;
    // Summed over iterations: with 3 iterations of 49 steps, the per-page figure divides by 147.
    double scrollingMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto *list = new BenchInboxList;
        list->resize(900, 700);
        list->build();
        list->show();
        settle();
        KKRowListView *view = list->tableView()->tableView();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        for (int page = 1; page < kPages; ++page) {
            // A step short of the end, then the end: the bottom is reached anew.
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() - 1);
            // Each step sets the bar from one short of its maximum to the maximum.
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
            list->repaint();
            settle();
        }
        scrollingMs += double(timer.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        // Stays false once any iteration ends with fewer than 50 pages of rows.
        complete = complete && list->tableView()->numberOfRows() == kPages * ZTFaxManager::kPageSize;
        // The live widget count and pool limit come from the last iteration only.
        liveRows = view->liveWidgetCount();
        poolLimit = view->poolLimit();
        delete list;
        settle();
        state.ResumeTiming();
    }
    if (!complete)
        state.SkipWithError("a page came back short");
    state.counters["ms_per_page"] = scrollingMs / (double(state.iterations()) * (kPages - 1));
    state.counters["live_row_widgets"] = liveRows;
    state.counters["pool_limit"] = poolLimit;
}
BENCHMARK(BM_InboxListScrollFiftyPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
