#include "Loopback/ZTBenchAccount.h"

#include "Expand/Text/ZTString.h"
#include "Foundation/ZTAppSettings.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestInbox.h"
#include "support/FaxServer/ZTFaxTestServer.h"

#include <benchmark/benchmark.h>
#include <QHostAddress>
#include <QTest>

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
        if (!account->isReady() || !ZTDeviceModel::saveNewDevice(device, QStringLiteral("admin"), digest)) {
            state.SkipWithError("the account or the server record could not be set up");
            return;
        }
        device->setLocalIPv4Address(QStringLiteral("127.0.0.1"));
        device->setLocalPortBase(server.servicePortBase());
        bool completed = false;
        ZTObject::observeNotification(account.get(), kZTFaxManagerSyncInboxFaxsCompletedNotification,
                                      [&completed](const ZTNotification &) { completed = true; });
        state.ResumeTiming();

        account->manager->synchronize(ZTFaxManager::SynchronizeByUser);
        const bool done = QTest::qWaitFor([&completed] { return completed; }, 600000);

        state.PauseTiming();
        ZTObject::cancelObserveNotifications(account.get());
        const qint64 rows = account->db.dao().countWithTable(QStringLiteral("Fax"), {});
        account.reset();
        if (!done || rows != count) {
            state.SkipWithError("the synchronisation did not store every fax");
            return;
        }
        stored += rows;
        state.ResumeTiming();
    }
    state.counters["faxes_per_second"] = benchmark::Counter(double(stored), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InboxSynchronisation)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
