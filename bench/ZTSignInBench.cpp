// The sign-in of an account with a large address book stored on disk: the
// session's start as the automatic sign-in at a program start runs it, on a
// database opened from the file as a start opens it. Timed is the start
// itself (the address book loaded into memory, the managers made and
// started); the managers are in-memory stand-ins, so no server is reached.

#include "Model/Contacts/ZTContactsModel.h"
#include "Service/User/ZTUserSession.h"

#include "ZTBenchAddressBook.h"

#include <benchmark/benchmark.h>
#include <QElapsedTimer>

namespace {

void signInWithContacts(benchmark::State &state, int count)
{
    const ZTBenchAddressBookFile &file = ZTBenchAddressBook(count);
    if (!file.error.isNull()) {
        state.SkipWithError(file.error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        ZTBenchOpenedStore store(file.path);
        const ZTUserModelPtr user = store.account();
        if (!store.isReady() || !user) {
            state.SkipWithError("the stored account was not found");
            break;
        }
        QElapsedTimer clock;
        clock.start();
        const bool started = ZTUserSession::start(user);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        const qsizetype loaded = ZTContactsModel::contactsList().size();
        const qsizetype numbers = ZTDAO::DAO().phoneMap().size();
        if (!started || loaded != count || numbers != 2 * qsizetype(count)) {
            state.SkipWithError("the sign-in did not load the whole address book");
            break;
        }
    }
    state.counters["contacts"] = count;
}

} // namespace

static void BM_SignInWithHundredThousandContacts(benchmark::State &state)
{
    signInWithContacts(state, 100000);
}
BENCHMARK(BM_SignInWithHundredThousandContacts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_SignInWithTenThousandContacts(benchmark::State &state)
{
    signInWithContacts(state, 10000);
}
BENCHMARK(BM_SignInWithTenThousandContacts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
