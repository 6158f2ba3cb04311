/*
 * Times posting one notification to 1, 16 or 256 observers, each registered under the address of
 * an int in a vector that stays alive until all of them are cancelled.
 */
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <benchmark/benchmark.h>
#include <vector>

// Posting is on the main thread's hot path (every fax row change posts).
static void BM_PostToObservers(benchmark::State &state)
{
    const QString name = QStringLiteral("benchNotification");
    std::vector<int> observers(size_t(state.range(0)));
    long long delivered = 0;
    for (int &observer : observers)
        ZTObject::observeNotification(&observer, name, [&](const ZTNotification &) { ++delivered; });
    for (auto _ : state)
        ZTObject::postNotificationName(name, QVariant(1));
    for (int &observer : observers)
        ZTObject::cancelObserveNotifications(&observer);
    // The count keeps the handlers' work from being optimised away.
    benchmark::DoNotOptimize(delivered);
}
BENCHMARK(BM_PostToObservers)->Arg(1)->Arg(16)->Arg(256);
