#pragma once

#include <QFuture>
#include <atomic>
#include <functional>
#include <memory>

class ZTImagingOperation;
using ZTImagingOperationPtr = std::shared_ptr<ZTImagingOperation>;

// Imaging work on the global thread pool that its caller may cancel. The work
// polls isCancelled() between pages; what it reports goes to the main thread
// through postToMain(), and a report still queued when the operation is
// cancelled is dropped, so a caller that cancels on the main thread hears
// nothing more.
class ZTImagingOperation : public std::enable_shared_from_this<ZTImagingOperation>
{
public:
    using Work = std::function<void(ZTImagingOperation &operation)>;

    static ZTImagingOperationPtr start(Work work);

    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }
    // Blocks until the work has returned (its reports may still be queued).
    void waitForFinished() { m_future.waitForFinished(); }

    void postToMain(std::function<void()> report);

private:
    ZTImagingOperation() = default;

    std::atomic<bool> m_cancelled{false};
    QFuture<void> m_future;
};
