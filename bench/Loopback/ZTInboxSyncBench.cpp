#include "Loopback/ZTBenchAccount.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Foundation/ZTAppSettings.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestInbox.h"
#include "support/FaxServer/ZTFaxTestServer.h"

#include <benchmark/benchmark.h>
#include <QHostAddress>
#include <QEventLoop>
#include <QTimer>

namespace {

// Inbox synchronisation without file download: the fax manager fetches every
// new fax of one test server over loopback and stores one row per fax (and
// the server's highest task after each). Client and server share the thread.
void BM_InboxSynchronisation(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString digest = ZTString::ztMD5(QStringLiteral("secret"));
    ZTFaxTestServer server;
    if (!server.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1")))) {
        state.SkipWithError("the test server cannot listen on 127.0.0.1");
        return;
    }
    server.addAccount({QStringLiteral("admin"), digest});
    ZTFaxTestFileStore files(server);
    ZTFaxTestInbox inbox(server, files);
    for (int i = 1; i <= count; ++i)
        inbox.addFax(ZTFaxTestInbox::fax(quint32(i), 0x00010000u + quint32(i), QByteArray()));
    const QString serverID = server.greetingValue(QStringLiteral("SERVER_ID"));

    qint64 stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto account = std::make_unique<ZTBenchAccount>();
        ZTDeviceModelPtr device = ZTDeviceModel::deviceWithProductID(serverID);
        // Adding a server starts a synchronisation at once: it is measured
        // below, from the moment the record reaches the server.
        account->db.dao().setFaxManager(std::make_shared<ZTFakeFaxManager>());
        const bool added = account->isReady() && ZTDeviceModel::saveNewDevice(device, QStringLiteral("admin"), digest);
        account->db.dao().setFaxManager(account->manager);
        if (!added) {
            state.SkipWithError("the account or the server record could not be set up");
            return;
        }
        device->setLocalIPv4Address(QStringLiteral("127.0.0.1"));
        device->setLocalPortBase(server.servicePortBase());
        // A plain event loop: a polling wait would sleep between events and
        // measure its own naps.
        QEventLoop loop;
        bool completed = false;
        ZTObject::observeNotification(account.get(), kZTFaxManagerSyncInboxFaxsCompletedNotification,
                                      [&completed, &loop](const ZTNotification &) {
                                          completed = true;
                                          loop.quit();
                                      });
        QTimer::singleShot(std::chrono::minutes(10), &loop, &QEventLoop::quit);
        state.ResumeTiming();

        account->manager->synchronize(ZTFaxManager::SynchronizeByUser);
        if (!completed)
            loop.exec();
        const bool done = completed;

        state.PauseTiming();
        ZTObject::cancelObserveNotifications(account.get());
        const qint64 rows = account->db.dao().countWithTable(QStringLiteral("Fax"), {});
        account.reset();
        if (!done || rows != count) {
            const std::string message = QStringLiteral("the synchronisation stored %1 of %2 faxes%3")
                                            .arg(rows)
                                            .arg(count)
                                            .arg(done ? QString() : QStringLiteral(" and did not end"))
                                            .toStdString();
            state.SkipWithError(message.c_str());
            return;
        }
        stored += rows;
        state.ResumeTiming();
    }
    state.counters["faxes_per_second"] = benchmark::Counter(double(stored), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InboxSynchronisation)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
