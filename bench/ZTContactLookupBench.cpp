// The sender's name of a fax row: each inbox row, the viewer and the
// automatic export look the fax number up among the loaded numbers of an
// address book read from disk by the sign-in. Timed is one row's lookup
// (names and contacts); half the rows come from numbers the book holds.
// The rebuild case times the first lookup after a number was edited in
// place, when the lookup's index of the numbers is made again.

#include "Model/Contacts/ZTContactsModel.h"
#include "Service/User/ZTUserSession.h"

#include "ZTBenchAddressBook.h"

#include <benchmark/benchmark.h>
#include <QElapsedTimer>

namespace {

// A caller ID as a server reports it: the stored fax number, or one nobody has.
QString faxRowNumber(qint64 row, int count)
{
    const int i = int((row * 7919) % count);
    return row % 2 == 0 ? QStringLiteral("0755%1").arg(i, 6, 10, QLatin1Char('0'))
                        : QStringLiteral("0999%1").arg(i, 6, 10, QLatin1Char('0'));
}

void lookUpFaxRows(benchmark::State &state, int count, bool afterAnEdit)
{
    const ZTBenchAddressBookFile &file = ZTBenchAddressBook(count);
    if (!file.error.isNull()) {
        state.SkipWithError(file.error.toStdString().c_str());
        return;
    }
    ZTBenchOpenedStore store(file.path);
    const ZTUserModelPtr user = store.account();
    if (!store.isReady() || !user || !ZTUserSession::start(user) ||
        ZTDAO::DAO().phoneMap().size() != 2 * qsizetype(count)) {
        state.SkipWithError("the sign-in did not load the whole address book");
        return;
    }
    const ZTContactsPhoneModelPtr edited = ZTContactsModel::contactsList().first()->phoneList().first();
    const QString original = edited->number();
    // The sign-in's own lookups made the index already; so does this one.
    benchmark::DoNotOptimize(ZTContactsModel::getNamesWithPhoneNumber(original));
    qint64 row = 0;
    qint64 found = 0;
    for (auto _ : state) {
        if (afterAnEdit)
            edited->setNumber(row % 2 == 0 ? original + QLatin1Char('9') : original);
        const QString number = faxRowNumber(row++, count);
        QElapsedTimer clock;
        clock.start();
        const QString names = ZTContactsModel::getNamesWithPhoneNumber(number);
        const QList<ZTContactsModelPtr> contacts = ZTContactsModel::getContactsWithPhoneNumber(number);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        found += contacts.size();
        benchmark::DoNotOptimize(names);
    }
    edited->setNumber(original);
    if (found == 0)
        state.SkipWithError("no row found its sender");
    state.counters["contacts"] = count;
}

} // namespace

static void BM_FaxRowContactLookupOfHundredThousand(benchmark::State &state)
{
    lookUpFaxRows(state, 100000, false);
}
BENCHMARK(BM_FaxRowContactLookupOfHundredThousand)->UseManualTime()->Unit(benchmark::kMicrosecond);

static void BM_FaxRowContactLookupOfTenThousand(benchmark::State &state)
{
    lookUpFaxRows(state, 10000, false);
}
BENCHMARK(BM_FaxRowContactLookupOfTenThousand)->UseManualTime()->Unit(benchmark::kMicrosecond);

static void BM_FaxRowContactLookupAfterAnEditOfHundredThousand(benchmark::State &state)
{
    lookUpFaxRows(state, 100000, true);
}
BENCHMARK(BM_FaxRowContactLookupAfterAnEditOfHundredThousand)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
