#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

// Imaging work running on the global thread pool that its caller may cancel.
// A cancelled operation stops before its next page and delivers nothing more:
// callbacks are posted to the main thread and dropped there when the
// operation was cancelled in the meantime, so cancelling on the main thread
// is final.
class ZTImagingOperation : public std::enable_shared_from_this<ZTImagingOperation>
{
public:
    using Work = std::function<void(ZTImagingOperation &operation)>;

    static std::shared_ptr<ZTImagingOperation> start(Work work);

    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }
    // Runs `callback` on the main thread unless the operation is cancelled first.
    void postToMain(std::function<void()> callback);
    // Blocks until the work has returned (tests and shutdown).
    void waitForFinished();

private:
    ZTImagingOperation() = default;

    std::atomic_bool m_cancelled {false};
    std::atomic_bool m_finished {false};
};

using ZTImagingOperationPtr = std::shared_ptr<ZTImagingOperation>;

// Callbacks of the PDF and export operations.
using ZTProgressCallback = std::function<void(double percent)>;
using ZTResultCallback = std::function<void(bool success)>;
