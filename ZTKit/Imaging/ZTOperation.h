#pragma once

#include <QFuture>
#include <atomic>
#include <functional>
#include <memory>

class ZTOperation;
using ZTOperationPtr = std::shared_ptr<ZTOperation>;

// A piece of background work on the global thread pool that its caller may
// cancel. The work polls isCancelled() between steps; what it reports goes to
// the main thread through postToMainThread(), and a report still queued when
// the operation is cancelled is dropped, so a caller that cancels on the main
// thread hears nothing more.
class ZTOperation : public std::enable_shared_from_this<ZTOperation>
{
public:
    using Work = std::function<void(ZTOperation &operation)>;

    static ZTOperationPtr run(Work work);

    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }
    bool isFinished() const { return m_future.isFinished(); }
    // Blocks until the work has returned (its reports may still be queued).
    void waitForFinished() { m_future.waitForFinished(); }

    void postToMainThread(std::function<void()> report);

private:
    ZTOperation() = default;

    std::atomic<bool> m_cancelled{false};
    QFuture<void> m_future;
};
