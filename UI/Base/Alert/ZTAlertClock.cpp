/*
 * Gives the alerts one source of time and delayed calls that is either real or manual. In real
 * mode now() reads the wall clock and singleShot hands work to QTimer. After useManualClock, time
 * stands still and singleShot only queues a Pending entry in the shared static clock. advance()
 * then runs the queued calls in due order. Both switching calls empty the queue, so queued work
 * from a test never leaks into the other mode.
 */
#include "Base/Alert/ZTAlertClock.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// A queued manual-clock call: its due time in seconds, a sequence number to break ties, and the
// context it depends on.
struct Pending
{
    double due;
    quint64 order;
    QPointer<QObject> context;
    // QPointer reads null both for "no context" and for "context destroyed"; this flag tells those
    // two cases apart.
    bool hadContext;
    std::function<void()> fn;
};

struct ManualClock
{
    bool on = false;
    double now = 0;
    quint64 next = 0;
    std::vector<Pending> pending;
};

ManualClock &manual()
{
    // One clock per process, built on first use and shared by every alert.
    static ManualClock clock;
    return clock;
}

} // namespace

namespace ZTAlertClock {

double now()
{
    if (manual().on)
        return manual().now;
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

void singleShot(int ms, QObject *context, std::function<void()> fn)
{
    if (!fn)
        return;
    ManualClock &clock = manual();
    if (clock.on) {
        // Negative delays are clamped to zero, so they run at the next advance, even advance(0).
        clock.pending.push_back(
            {clock.now + std::max(ms, 0) / 1000.0, clock.next++, context, context != nullptr, std::move(fn)});
        return;
    }
    if (context)
        QTimer::singleShot(std::max(ms, 0), context, std::move(fn));
    else
        QTimer::singleShot(std::max(ms, 0), std::move(fn));
}

void useManualClock(double start)
{
    ManualClock &clock = manual();
    clock.on = true;
    clock.now = start;
    // Calls queued under an earlier manual session are dropped, not run.
    clock.pending.clear();
}

void advance(double seconds)
{
    ManualClock &clock = manual();
    if (!clock.on)
        return;
    // Example: now 10, advance(2) gives target 12; a call due at 11 runs with now() reading 11,
    // and if it schedules 500 ms more, that call is due at 11.5 and runs in this same advance.
    const double target = clock.now + std::max(seconds, 0.0);
    // Due calls in time order; a call may schedule further ones.
    for (;;) {
        // The earliest call is searched again on every pass because each call may add to the
        // queue; equal due times run in the order they were queued.
        auto it = std::min_element(clock.pending.begin(), clock.pending.end(), [](const Pending &a, const Pending &b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (it == clock.pending.end() || it->due > target)
            break;
        // The call is moved out and erased before it runs, so a call that schedules or advances
        // again never sees itself still queued.
        Pending call = std::move(*it);
        clock.pending.erase(it);
        clock.now = std::max(clock.now, call.due);
        // A call whose context has gone is dropped, as QTimer would.
        if (call.hadContext && call.context.isNull())
            continue;
        call.fn();
    }
    clock.now = target;
}

void useRealClock()
{
    manual().on = false;
    // Calls still queued under the manual clock are discarded, never run.
    manual().pending.clear();
}

bool isManual()
{
    return manual().on;
}

} // namespace ZTAlertClock
