// A search keystroke among 10,000 contacts: the compose window's list of
// matching numbers updated and painted after each letter of a name typed.

#include "Contacts/MVContactsSearchViewController.h"
#include "Database/ZTSQLiteDatabase.h"
#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/User/ZTUserModel.h"

#include "ZTBenchContacts.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <optional>

namespace {

// Every contact gets one of the eight first names in turn (index i % 8), so each name is carried
// by 1,250 of the 10,000 contacts: contact 0 is "Alan 0", contact 8 is "Alan 8" and contact 9 is
// "Grace 9".
constexpr int kContacts = 10000;

// Names of every kind the search meets: first names from a short list, so a
// few letters match many people, and numbers that share their beginnings.
bool storeContacts()
{
    static const QStringList firstNames{QStringLiteral("Alan"),  QStringLiteral("Grace"), QStringLiteral("Ada"),
                                        QStringLiteral("Linus"), QStringLiteral("Barbara"), QStringLiteral("Edsger"),
                                        QStringLiteral("Frances"), QStringLiteral("Donald")};
    // Success is whatever ZTBenchStoreContacts returns; the benchmark skips on false before any
    // window is built.
    return ZTBenchStoreContacts(kContacts, [](int i) {
        return firstNames.at(i % firstNames.size()) + QStringLiteral(" %1").arg(i);
    });
}

} // namespace

static void BM_ContactsSearchKeystrokeOfTenThousand(benchmark::State &state)
{
    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable},
                  {QStringLiteral("Contacts"), &ZTContactsModel::initTable},
                  {QStringLiteral("Phone"), &ZTContactsPhoneModel::initTable},
                  {QStringLiteral("Classified"), &ZTContactsClassifiedModel::initTable}}};
    auto user = ZTUserModel::newUser();
    user->setName(QStringLiteral("owner"));
    if (!db.isReady() || !user->localReigster()) {
        state.SkipWithError("no account");
        return;
    }
    // The account is set up only after the database is ready and the user row exists, and it goes
    // out of scope before db does.
    std::optional<ZTLoggedInAccount> account;
    account.emplace(db, user, ZTLoggedInAccount::NoManagers);
    if (!storeContacts()) {
        state.SkipWithError("the contacts could not be stored");
        return;
    }
    // Work queued by the sign-in and the bulk store runs here, so the first timed keystroke does
    // not pay for it.
    QCoreApplication::processEvents();

    auto *compose = new QWidget;
    compose->resize(700, 500);
    auto *search = KKMake<MVContactsSearchViewController>(compose);
    search->setGeometry(45, 82, 400, 0);
    compose->show();
    const QStringList keystrokes{QStringLiteral("a"), QStringLiteral("al"), QStringLiteral("ala"),
                                 QStringLiteral("alan"), QStringLiteral("alan "), QStringLiteral("alan 9")};
    double slowestMs = 0;
    qsizetype shown = 0;
    for (auto _ : state) {
        // Each entry is the whole search text after one more letter, so the search box is replayed
        // as typed rather than searched with single letters.
        for (const QString &typed : keystrokes) {
            QElapsedTimer clock;
            clock.start();
            search->search(typed);
            // The synchronous repaint puts painting the updated list inside the keystroke's
            // measured time.
            compose->repaint();
            slowestMs = std::max(slowestMs, clock.nsecsElapsed() / 1e6);
            // Only the count left by the last text, "alan 9", survives the loop and is reported.
            shown = search->phoneList().size();
        }
        state.PauseTiming();
        // Clearing the search outside timing makes the next iteration's "a" start from an empty
        // query rather than from "alan 9".
        search->search(QString());
        state.ResumeTiming();
    }
    // A keystroke: the loop's time over its letters.
    state.SetItemsProcessed(state.iterations() * keystrokes.size());
    // This is the slowest single keystroke over every iteration, not an average.
    state.counters["slowest_keystroke_ms"] = slowestMs;
    state.counters["last_matches"] = double(shown);
    // The window is deleted while the account and database it read from still exist.
    delete compose;
}
BENCHMARK(BM_ContactsSearchKeystrokeOfTenThousand)->Unit(benchmark::kMillisecond)->UseRealTime();
