/*
 * Lends long-lived render helpers to callers, each slot pairing one worker thread with one
 * ZTPDFRenderHelper that the thread owns for its whole life. run picks a slot that is not busy, or
 * adds a slot with a new thread. It stores the task and its done callback and wakes that thread.
 * serve runs each task outside the lock, marks the slot free and then calls done; it ends its
 * helper after kIdleMs without work or when endHelpers asks. One mutex guards every slot and the
 * shut-down flag, and each slot's wait condition waits on it. After shutDown, waiting and later
 * tasks get null instead of a helper.
 */
#include "Imaging/Conversion/ZTPDFRenderHelperPool.h"

#include "Imaging/Conversion/ZTPDFRenderHelper.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QThread>
#include <optional>

// Every field is read and written under the pool's mutex; task holds a value only from run until
// serve takes it.
struct ZTPDFRenderHelperPool::Slot
{
    QWaitCondition wake;
    std::optional<Task> task;
    Done done;
    // From the moment a task is handed over until it has run.
    bool busy = false;
    // Set by endHelpers and cleared by serve once it has ended its helper.
    bool endRequested = false;
    std::unique_ptr<QThread> thread;
};

ZTPDFRenderHelperPool &ZTPDFRenderHelperPool::shared()
{
    // Never destroyed: its threads may still wait when the program's
    // statics go; the application's end shuts it down in order first.
    static ZTPDFRenderHelperPool *pool = [] {
        auto *made = new ZTPDFRenderHelperPool;
        // The post routine can only be registered when an application object exists.
        if (QCoreApplication::instance())
            qAddPostRoutine([] { ZTPDFRenderHelperPool::shared().shutDown(); });
        return made;
    }();
    return *pool;
}

void ZTPDFRenderHelperPool::run(Task task, Done done)
{
    QMutexLocker locker(&m_mutex);
    // The lock is dropped before the callbacks run: QMutex is not recursive, and a task may call
    // back into the pool.
    if (m_shutDown) {
        locker.unlock();
        task(nullptr);
        done();
        return;
    }
    Slot *idle = nullptr;
    for (const std::unique_ptr<Slot> &slot : m_slots) {
        // busy is set under the same lock that this search holds, so two callers never pick one
        // slot.
        if (!slot->busy) {
            idle = slot.get();
            break;
        }
    }
    if (!idle) {
        m_slots.push_back(std::make_unique<Slot>());
        idle = m_slots.back().get();
        // The thread keeps a pointer to the slot; the slot lives in its own unique_ptr, so growing
        // the vector does not move it.
        idle->thread.reset(QThread::create([this, idle] { serve(*idle); }));
        idle->thread->setObjectName(QStringLiteral("PDF render helper"));
        idle->thread->start();
    }
    idle->busy = true;
    idle->task = std::move(task);
    idle->done = std::move(done);
    // A thread that has not reached its wait yet still sees the task in its loop condition, so
    // this wake is not lost.
    idle->wake.wakeOne();
}

void ZTPDFRenderHelperPool::serve(Slot &slot)
{
    ZTPDFRenderHelper helper;
    QMutexLocker locker(&m_mutex);
    for (;;) {
        while (!slot.task && !slot.endRequested && !m_shutDown) {
            const bool woken = slot.wake.wait(&m_mutex, helper.isRunning() ? QDeadlineTimer(kIdleMs)
                                                                           : QDeadlineTimer(QDeadlineTimer::Forever));
            // A timeout with no task ends the idle helper; the next wait has no deadline unless
            // the helper reports running again.
            if (!woken && !slot.task && !m_shutDown) {
                locker.unlock();
                helper.end();
                locker.relock();
            }
        }
        // Shut-down is checked before endRequested and task, so a task that was handed over is
        // given null below.
        if (m_shutDown)
            break;
        if (slot.endRequested) {
            slot.endRequested = false;
            locker.unlock();
            helper.end();
            locker.relock();
            continue;
        }
        // busy stays true while the task runs, so run cannot hand this slot a second task.
        Task task = std::move(*slot.task);
        Done done = std::move(slot.done);
        slot.task.reset();
        locker.unlock();
        task(&helper);
        // The task's captured state is released before the slot is marked free and done runs.
        task = nullptr;
        locker.relock();
        slot.busy = false;
        locker.unlock();
        done();
        locker.relock();
    }
    // A task that was handed over but never run is still called, with null, and its done follows,
    // so its owner's count of helpers still drops.
    std::optional<Task> left = std::exchange(slot.task, std::nullopt);
    Done done = std::exchange(slot.done, nullptr);
    locker.unlock();
    helper.end();
    if (left) {
        (*left)(nullptr);
        done();
    }
}

void ZTPDFRenderHelperPool::endHelpers()
{
    QMutexLocker locker(&m_mutex);
    for (const std::unique_ptr<Slot> &slot : m_slots) {
        // A busy slot sees the flag after its current task and ends its process before the next
        // one.
        slot->endRequested = true;
        slot->wake.wakeOne();
    }
}

void ZTPDFRenderHelperPool::shutDown()
{
    {
        QMutexLocker locker(&m_mutex);
        if (m_shutDown)
            return;
        // A second call returns at once; threads are joined only by the first.
        m_shutDown = true;
        for (const std::unique_ptr<Slot> &slot : m_slots)
            slot->wake.wakeOne();
    }
    // No slot is added once the pool is shut down.
    for (const std::unique_ptr<Slot> &slot : m_slots)
        slot->thread->wait();
}

bool ZTPDFRenderHelperPool::isShutDown() const
{
    QMutexLocker locker(&m_mutex);
    return m_shutDown;
}
