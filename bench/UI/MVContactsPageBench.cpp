// The contacts page of the home window with a large address book: opened to
// its first screen of rows painted, from the contacts stored on disk, and a
// large vCard file imported through it while the UI thread's longest busy
// stretch is watched.

#include "Base/Alert/ZTAlertCenter.h"
#include "Contacts/MVContactsRootViewController.h"
#include "Database/ZTSQLiteDatabase.h"
#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/User/ZTUserModel.h"
#include "Outline/KKPrivateOutlineView.h"
#include "Outline/KKSimpleOutlineView.h"
#include "Service/User/ZTUserSession.h"

#include "ZTBenchAddressBook.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <optional>

namespace {

// A signed-in account on a fresh database with the contacts tables.
struct ContactsAccount
{
    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable},
                  {QStringLiteral("Contacts"), &ZTContactsModel::initTable},
                  {QStringLiteral("Phone"), &ZTContactsPhoneModel::initTable},
                  {QStringLiteral("Classified"), &ZTContactsClassifiedModel::initTable}}};
    std::optional<ZTLoggedInAccount> account;

    bool signIn()
    {
        auto user = ZTUserModel::newUser();
        user->setName(QStringLiteral("owner"));
        if (!db.isReady() || !user->localReigster())
            return false;
        account.emplace(db, user, ZTLoggedInAccount::NoManagers);
        return true;
    }
    ~ContactsAccount() { account.reset(); }
};

QString nameOf(int i)
{
    return ZTBenchContactFirstName(i);
}

// Counts the paint events the list's viewport handles, and how many row
// widgets showed in it at the last one.
class ViewportPaints : public QObject
{
public:
    explicit ViewportPaints(QWidget *viewport)
        : m_viewport(viewport)
    {
        viewport->installEventFilter(this);
    }

    int count = 0;
    qsizetype rowsShown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_viewport && event->type() == QEvent::Paint) {
            ++count;
            rowsShown = 0;
            for (QWidget *row : m_viewport->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                rowsShown += row->isVisibleTo(m_viewport) ? 1 : 0;
        }
        return false;
    }

private:
    QWidget *m_viewport;
};

// From the contacts on disk, as a start finds them, to the page's first
// screen of rows painted: the account signs in (which loads the address book
// as every sign-in does), the page is made and shown, and the event loop runs
// until the list's viewport has handled a paint event with rows in it.
void contactsPageOpen(benchmark::State &state, int count)
{
    const ZTBenchAddressBookFile &file = ZTBenchAddressBook(count);
    if (!file.error.isNull()) {
        state.SkipWithError(file.error.toStdString().c_str());
        return;
    }
    double loadMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<ZTBenchOpenedStore>(file.path);
        const ZTUserModelPtr user = store->account();
        if (!store->isReady() || !user) {
            state.SkipWithError("the stored account was not found");
            break;
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        const bool started = ZTUserSession::start(user);
        loadMs = clock.nsecsElapsed() / 1e6;
        auto *root = KKMake<MVContactsRootViewController>();
        KKSimpleOutlineView *outline = root->listViewController()->outlineView();
        ViewportPaints paints(outline->outlineView()->viewport());
        root->resize(900, 600);
        root->show();
        QDeadlineTimer deadline(60000);
        while ((paints.count == 0 || paints.rowsShown == 0) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);

        state.PauseTiming();
        const bool painted = paints.count > 0 && paints.rowsShown > 0;
        int rows = 0;
        for (int section = 0; section < outline->numberOfSections(); ++section)
            rows += outline->numberOfRowsInSection(section);
        delete root;
        store.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!started || !painted) {
            state.SkipWithError("the page's rows were never painted");
            break;
        }
        if (rows != count) {
            state.SkipWithError("the page did not list every contact");
            break;
        }
    }
    state.counters["contacts"] = count;
    state.counters["sign_in_ms"] = loadMs;
}
// One card per contact, with a fax and a work number.
QByteArray vCardFile(int count)
{
    QByteArray file;
    file.reserve(count * 110);
    for (int i = 0; i < count; ++i) {
        file += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:";
        file += nameOf(i).toUtf8();
        file += "\r\nORG:Company ";
        file += QByteArray::number(i / 10);
        file += "\r\nTEL;TYPE=FAX:0755";
        file += QByteArray::number(100000 + i);
        file += "\r\nTEL;TYPE=WORK:0756";
        file += QByteArray::number(100000 + i);
        file += "\r\nEND:VCARD\r\n";
    }
    return file;
}

} // namespace

static void BM_ContactsPageOpenOfHundredThousand(benchmark::State &state)
{
    contactsPageOpen(state, 100000);
}
BENCHMARK(BM_ContactsPageOpenOfHundredThousand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

static void BM_ContactsPageOpenOfTenThousand(benchmark::State &state)
{
    contactsPageOpen(state, 10000);
}
BENCHMARK(BM_ContactsPageOpenOfTenThousand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The whole import (the iteration's time) and the longest stretch in which
// the UI thread handled no event: a zero timer beats whenever the event loop
// turns, and the widest gap between two beats is the longest freeze.
static void BM_ContactsImportOfTenThousand(benchmark::State &state)
{
    constexpr int kCards = 10000;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("contacts.vcf"));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(vCardFile(kCards)) < 0) {
        state.SkipWithError("the vCard file could not be written");
        return;
    }
    file.close();
    ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
    double longestBusyMs = 0;
    QString message;
    for (auto _ : state) {
        state.PauseTiming();
        auto setUp = std::make_unique<ContactsAccount>();
        if (!setUp->signIn()) {
            state.SkipWithError("no account");
            break;
        }
        auto *root = KKMake<MVContactsRootViewController>();
        root->resize(900, 600);
        root->show();
        root->repaint();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        QEventLoop loop;
        QElapsedTimer sinceBeat;
        QTimer heartbeat;
        heartbeat.setInterval(0);
        QObject::connect(&heartbeat, &QTimer::timeout, &loop, [&] {
            longestBusyMs = std::max(longestBusyMs, sinceBeat.nsecsElapsed() / 1e6);
            sinceBeat.restart();
            if (!ZTAlertCenter::shared().topText().isEmpty())
                loop.quit();
        });
        // Ends the wait when an import never reports.
        QTimer::singleShot(300000, &loop, &QEventLoop::quit);
        sinceBeat.start();
        heartbeat.start();
        root->importContactsFromFiles({path});
        loop.exec();
        heartbeat.stop();

        state.PauseTiming();
        message = ZTAlertCenter::shared().topText();
        ZTAlertCenter::shared().answerTop(true);
        const qsizetype stored = ZTContactsModel::contactsList().size();
        delete root;
        QCoreApplication::processEvents();
        setUp.reset();
        state.ResumeTiming();
        if (stored != kCards) {
            state.SkipWithError(("not every card was stored: " + message).toStdString().c_str());
            break;
        }
    }
    state.counters["longest_busy_ms"] = longestBusyMs;
    state.counters["cards"] = kCards;
}
BENCHMARK(BM_ContactsImportOfTenThousand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
