#include "Imaging/Conversion/ZTPageQueue.h"

#include "Foundation/ZTFreedMemory.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>
#include <QWaitCondition>
#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

namespace {

// What the caller and its helpers share; the helpers hold it, so one that
// starts after the caller has returned finds nothing left and ends.
struct SharedPages
{
    explicit SharedPages(int pageCount)
        : count(pageCount)
        , made(std::size_t(pageCount))
    {
    }

    // The next page nobody has taken yet, or -1.
    int take()
    {
        if (stopped.load())
            return -1;
        const int index = next.fetch_add(1);
        return index < count ? index : -1;
    }

    void make(const ZTPageQueue::MakePage &makePage, int index)
    {
        ZTFaxPagePtr page = makePage(index);
        QMutexLocker locker(&mutex);
        made[std::size_t(index)] = std::move(page);
        finished.wakeAll();
    }

    const int count;
    std::atomic<int> next{0};
    std::atomic<bool> stopped{false};
    QMutex mutex;
    QWaitCondition finished;
    std::vector<std::optional<ZTFaxPagePtr>> made;
};

} // namespace

void ZTPageQueue::run(int pageCount, int maxPagesInFlight, MakePage makePage, OpenHelper openHelper,
                      const PageDone &pageDone, EarlierMemory earlier)
{
    if (pageCount <= 0 || !makePage)
        return;
    // A document of several pages spreads its pictures over the threads'
    // pools: what an earlier one left there goes back before (unless this
    // one reuses it), this one's working pictures after. Rendering here
    // frees large pictures on every thread, which the next document's pool
    // threads would not find again; faulting freed memory back in costs more
    // than rendering on some machines, so small pictures reuse it.
    const bool handBackMemory = pageCount > 1;
    if (handBackMemory && earlier == EarlierMemory::HandBack)
        ZTFreedMemory::handBack();
    auto shared = std::make_shared<SharedPages>(pageCount);
    QThreadPool *pool = QThreadPool::globalInstance();
    const int helpers =
        openHelper ? std::min({pageCount, std::max(1, maxPagesInFlight), std::max(1, pool->maxThreadCount())}) - 1 : 0;
    for (int h = 0; h < helpers; ++h) {
        pool->start([shared, openHelper] {
            if (shared->stopped.load() || shared->next.load() >= shared->count)
                return;
            const MakePage own = openHelper();
            if (!own)
                return;
            for (int index = shared->take(); index >= 0; index = shared->take())
                shared->make(own, index);
        });
    }

    for (int done = 0; done < pageCount; ++done) {
        std::optional<ZTFaxPagePtr> page;
        while (!page) {
            {
                QMutexLocker locker(&shared->mutex);
                page = std::move(shared->made[std::size_t(done)]);
                if (page)
                    break;
            }
            if (const int index = shared->take(); index >= 0) {
                shared->make(makePage, index);
                continue;
            }
            // Every page is taken: the one wanted is being made by a helper.
            QMutexLocker locker(&shared->mutex);
            if (!shared->made[std::size_t(done)])
                shared->finished.wait(&shared->mutex);
        }
        if (!pageDone(done, *page)) {
            shared->stopped.store(true);
            break;
        }
    }
    if (handBackMemory)
        ZTFreedMemory::handBack();
}
