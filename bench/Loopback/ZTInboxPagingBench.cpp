#include "Loopback/ZTBenchAccount.h"
#include "ZTOutsideWorldGuard.h"

#include "Database/ZTSQLiteDatabase.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace {

constexpr int kStoredFaxes = 100000;

// 100,000 received faxes of two servers, written in one transaction. Every
// tenth fax is in the recycle bin and every fiftieth a favourite.
bool fillInbox(ZTBenchAccount &account, const QStringList &serverIDs)
{
    ZTSQLiteDatabase &database = account.db.dao().database();
    if (!database.beginTransaction())
        return false;
    const QString sql = QStringLiteral(
        "INSERT INTO Fax (UID, type, taskID, dateTime, deviceHexID, fileID, sender, isDeleted, deleteTime, "
        "isFavorite, favoriteTime, status, totalPage) VALUES (?, 1, ?, ?, ?, ?, 'Acme Ltd', ?, ?, ?, ?, 12, 1);");
    const qint64 start = 1700000000;
    for (int i = 1; i <= kStoredFaxes; ++i) {
        const bool deleted = i % 10 == 0;
        const bool favorite = i % 50 == 0;
        const QVariantList values{ZTBenchAccount::kUserID, i, start + qint64(i) * 60, serverIDs.at(i % serverIDs.size()),
                                  QStringLiteral("%1").arg(0x00010000 + i, 8, 16, QLatin1Char('0')).toUpper(),
                                  deleted ? 1 : 0, deleted ? start + i : 0, favorite ? 1 : 0,
                                  favorite ? double(start + i) : 0.0};
        if (!database.executeUpdate(sql, values)) {
            database.rollback();
            return false;
        }
    }
    return database.commit();
}

// The fax manager's sessions, but the page files of the listed faxes are
// not fetched: their servers exist nowhere, so a download would try the
// lookup service outside the machine, and paging is what is measured.
ZTFaxManagerSessions withoutDownloads()
{
    ZTFaxManagerSessions sessions = ZTFaxManagerSessions::defaults();
    sessions.downloadFile = [](const ZTFaxModelPtr &, ZTFaxManagerSessions::Success, ZTFaxManagerSessions::Failure) {
        return ZTFaxManagerSessions::Cancel([] {});
    };
    return sessions;
}

// The list screens: they insert the faxes the manager announces.
struct PagingAccount
{
    PagingAccount()
        : account(withoutDownloads())
    {
        ZTFaxManager *manager = account.manager.get();
        const std::pair<QString, quint64> lists[] = {{kZTInboxFaxInsertNotificaion, ZTFaxManager::ListInbox},
                                                     {kZTDeletedFaxInsertNotificaion, ZTFaxManager::ListDeleted},
                                                     {kZTFavoriteFaxInsertNotificaion, ZTFaxManager::ListFavorite}};
        for (const auto &[name, list] : lists) {
            ZTObject::observeNotification(this, name, [manager, list = list](const ZTNotification &n) {
                manager->insertFax(n.object.value<ZTFaxModelPtr>(), list);
            });
        }
        for (const QString &id : {QStringLiteral("0A1B2C3D"), QStringLiteral("0A1B2C3E")}) {
            ZTDeviceModelPtr device = ZTDeviceModel::deviceWithProductID(id);
            device->setIsSelected(true);
            account.devices->list << device;
            account.devices->devices.insert(id, device);
            account.devices->allDevices.insert(id, device);
        }
        ready = account.isReady() && fillInbox(account, {QStringLiteral("0A1B2C3D"), QStringLiteral("0A1B2C3E")});
    }
    ~PagingAccount()
    {
        ZTObject::cancelObserveNotifications(this);
        // Whatever the lists started shows itself to the guard before the account closes.
        ZTOutsideWorldGuard::settle();
    }
    PagingAccount(const PagingAccount &) = delete;
    PagingAccount &operator=(const PagingAccount &) = delete;

    ZTBenchAccount account;
    bool ready = false;
};

// Reads `pages` pages of a list (one iteration) from the 100,000-fax
// database and reports the time per page.
void measurePages(benchmark::State &state, int pages, const std::function<void(ZTFaxManager &)> &readPages,
                  const std::function<qsizetype(ZTFaxManager &)> &listSize)
{
    PagingAccount paging;
    if (!paging.ready) {
        state.SkipWithError("the 100,000-fax database could not be written");
        return;
    }
    ZTFaxManager &manager = *paging.account.manager;
    for (auto _ : state)
        readPages(manager);
    if (listSize(manager) != qsizetype(pages) * ZTFaxManager::kPageSize)
        state.SkipWithError("a page came back short");
    state.counters["time_per_page"] = benchmark::Counter(
        double(pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The inbox list as the screen reads it, newest first: the first page after a
// reload, then `pages` pages scrolled in all (each page starts where the last
// one ended, so deep pages should cost what the first does).
void BM_InboxPaging(benchmark::State &state)
{
    const int pages = int(state.range(0));
    measurePages(
        state, pages,
        [pages](ZTFaxManager &manager) {
            manager.reloadInboxFaxs();
            for (int page = 1; page < pages; ++page)
                manager.loadMoreFaxToList(ZTFaxManager::ListInbox);
        },
        [](ZTFaxManager &manager) { return manager.inboxFaxList().size(); });
}
BENCHMARK(BM_InboxPaging)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// The recycle bin and the favourites of the same database, first page.
void BM_OtherListsFirstPage(benchmark::State &state)
{
    const quint64 list = quint64(state.range(0));
    measurePages(
        state, 1, [list](ZTFaxManager &manager) { manager.reloadFaxs(list); },
        [list](ZTFaxManager &manager) {
            return list == ZTFaxManager::ListDeleted ? manager.deletedFaxList().size()
                                                     : manager.favoriteFaxList().size();
        });
}
BENCHMARK(BM_OtherListsFirstPage)
    ->ArgName("list")
    ->Arg(ZTFaxManager::ListDeleted)
    ->Arg(ZTFaxManager::ListFavorite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
