/*
 * Wraps a heap QTimer that it owns. Scheduling creates the QTimer, sets its interval, and wires
 * its timeout to fire through a weak pointer. It then starts the QTimer on the current thread or,
 * with inMainThread, queues the start on the main thread. The ZTTimer holds a shared pointer to
 * itself until close, so it lives while scheduled even after the caller drops its pointer. start,
 * stop and close set flags on the calling thread and do the QTimer work on the QTimer's thread
 * through runOnTimerThread.
 */
#include "Foundation/ZTTimer.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <climits>
#include <cmath>

namespace {

int intervalInMilliseconds(double seconds, bool repeats)
{
    // Zero, negative values and NaN all land here, since !(NaN > 0) is true.
    if (!(seconds > 0))
        return repeats ? 1 : 0; // a repeating timer never spins the loop
    const double milliseconds = std::round(seconds * 1000.0);
    // Example: 0.0004 s rounds to 0 ms, raised to 1 for a repeating timer; 1e7 s is 1e10 ms, above
    // INT_MAX, so it is capped.
    if (milliseconds >= double(INT_MAX))
        return INT_MAX;
    return std::max(repeats ? 1 : 0, int(milliseconds));
}

} // namespace

ZTTimer::ZTTimer(double seconds, Handler handler, bool repeats)
    : m_interval(seconds)
    , m_repeats(repeats)
    , m_handler(std::move(handler))
{
}

std::shared_ptr<ZTTimer> ZTTimer::scheduledTimerWithTimeInterval(double seconds, Handler handler, bool repeats,
                                                                 bool inMainThread, QObject *context)
{
    std::shared_ptr<ZTTimer> timer(new ZTTimer(seconds, std::move(handler), repeats));
    // Keeps the object alive after the caller lets go of the returned pointer; close drops this
    // reference.
    timer->m_self = timer;
    timer->m_context = context;
    timer->m_hasContext = context != nullptr;

    // Created without a parent so it can be moved to another thread; the destructor deletes it.
    auto *qtimer = new QTimer;
    qtimer->setTimerType(Qt::PreciseTimer);
    qtimer->setSingleShot(!repeats);
    qtimer->setInterval(intervalInMilliseconds(seconds, repeats));
    timer->m_timer = qtimer;

    const std::weak_ptr<ZTTimer> weak = timer;
    // The QTimer is the context, so the lambda runs on the QTimer's thread; the weak pointer makes
    // a timeout that arrives after the ZTTimer died do nothing.
    QObject::connect(qtimer, &QTimer::timeout, qtimer, [weak] {
        if (auto self = weak.lock())
            self->fire();
    });
    if (context) {
        // fire also checks m_context, which covers a context that is destroyed before this queued
        // close runs.
        QObject::connect(context, &QObject::destroyed, qtimer, [weak] {
            if (auto self = weak.lock())
                self->close();
        });
    }

    QThread *thread = QThread::currentThread();
    if (QCoreApplication *app = QCoreApplication::instance(); inMainThread && app)
        thread = app->thread();
    if (thread == QThread::currentThread()) {
        qtimer->start();
    } else {
        // A QTimer is started from its own thread, so it is moved there and the start is queued.
        qtimer->moveToThread(thread);
        QMetaObject::invokeMethod(qtimer, [qtimer] { qtimer->start(); }, Qt::QueuedConnection);
    }
    return timer;
}

ZTTimer::~ZTTimer()
{
    // A direct delete is done only on the owning thread; elsewhere deleteLater hands the deletion
    // to that thread's loop.
    if (m_timer->thread() == QThread::currentThread())
        delete m_timer;
    else
        m_timer->deleteLater(); // its timeout only reaches this timer through a weak reference
}

void ZTTimer::runOnTimerThread(std::function<void()> work)
{
    if (m_timer->thread() == QThread::currentThread())
        work();
    else
        QMetaObject::invokeMethod(m_timer, std::move(work), Qt::QueuedConnection);
}

void ZTTimer::start()
{
    if (!m_valid)
        return;
    m_paused = false;
    // m_paused is checked again on the timer thread, so a stop that comes after this start but
    // before the queued work runs wins.
    runOnTimerThread([self = shared_from_this()] {
        if (self->m_valid && !self->m_paused)
            self->m_timer->start(0);
    });
}

void ZTTimer::stop()
{
    if (!m_valid)
        return;
    m_paused = true;
    runOnTimerThread([self = shared_from_this()] {
        if (self->m_paused)
            self->m_timer->stop();
    });
}

void ZTTimer::close()
{
    // exchange lets only the first close go on, also when close is called from two threads or from
    // the handler during fire.
    if (!m_valid.exchange(false))
        return;
    runOnTimerThread([self = shared_from_this()] {
        self->m_timer->stop();
        self->m_handler = nullptr;
        // Dropping m_self may destroy the ZTTimer once the lambda's own self goes too.
        self->m_self.reset();
    });
}

void ZTTimer::fire()
{
    if (!m_valid || m_paused)
        return;
    if (m_hasContext && m_context.isNull()) {
        close();
        return;
    }
    // After start() the first shot comes at once; then back to the interval.
    const int interval = intervalInMilliseconds(m_interval, m_repeats);
    // start() set the interval to 0; the first repeating fire restores the real one, e.g. 2.5 s
    // back to 2500 ms.
    if (m_repeats && m_timer->interval() != interval)
        m_timer->start(interval);
    const auto keepAlive = shared_from_this();
    // A shared pointer is kept and the handler copied, since a close inside the handler clears
    // m_handler and can release the last reference.
    const Handler handler = m_handler; // the handler may close the timer
    if (handler)
        handler(*this);
    if (!m_repeats)
        close();
}

bool ZTTimer::isValid() const
{
    return m_valid;
}

bool ZTTimer::isPaused() const
{
    return m_paused;
}

double ZTTimer::timeInterval() const
{
    return m_interval;
}

bool ZTTimer::repeats() const
{
    return m_repeats;
}
