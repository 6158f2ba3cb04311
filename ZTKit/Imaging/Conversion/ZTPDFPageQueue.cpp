#include "Imaging/Conversion/ZTPDFPageQueue.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPdfDocument>
#include <QThread>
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
    SharedPages(int pageCount, ZTPDFPageQueue::MakePage make)
        : count(pageCount)
        , makePage(std::move(make))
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

    void make(QPdfDocument &document, int index)
    {
        ZTFaxPagePtr page = makePage(document, index);
        QMutexLocker locker(&mutex);
        made[std::size_t(index)] = std::move(page);
        finished.wakeAll();
    }

    const int count;
    const ZTPDFPageQueue::MakePage makePage;
    std::atomic<int> next{0};
    std::atomic<bool> stopped{false};
    QMutex mutex;
    QWaitCondition finished;
    std::vector<std::optional<ZTFaxPagePtr>> made;
};

} // namespace

int ZTPDFPageQueue::maxPagesInFlight()
{
    return std::clamp(QThread::idealThreadCount(), 1, kMaxPagesInFlight);
}

void ZTPDFPageQueue::run(QPdfDocument &document, const QString &path, const QString &password, MakePage makePage,
                         const PageDone &pageDone)
{
    const int count = document.pageCount();
    if (count <= 0)
        return;
    auto shared = std::make_shared<SharedPages>(count, std::move(makePage));
    QThreadPool *pool = QThreadPool::globalInstance();
    const int helpers = std::min({count, maxPagesInFlight(), std::max(1, pool->maxThreadCount())}) - 1;
    for (int h = 0; h < helpers; ++h) {
        pool->start([shared, path, password] {
            if (shared->stopped.load() || shared->next.load() >= shared->count)
                return;
            // The renderer's documents are not to be shared between threads.
            QPdfDocument own;
            own.setPassword(password);
            if (own.load(path) != QPdfDocument::Error::None || own.pageCount() != shared->count)
                return;
            for (int index = shared->take(); index >= 0; index = shared->take())
                shared->make(own, index);
        });
    }

    for (int done = 0; done < count; ++done) {
        std::optional<ZTFaxPagePtr> page;
        while (!page) {
            {
                QMutexLocker locker(&shared->mutex);
                page = std::move(shared->made[std::size_t(done)]);
                if (page)
                    break;
            }
            if (const int index = shared->take(); index >= 0) {
                shared->make(document, index);
                continue;
            }
            // Every page is taken: the one wanted is being made by a helper.
            QMutexLocker locker(&shared->mutex);
            if (!shared->made[std::size_t(done)])
                shared->finished.wait(&shared->mutex);
        }
        if (!pageDone(done, *page)) {
            shared->stopped.store(true);
            return;
        }
    }
}
