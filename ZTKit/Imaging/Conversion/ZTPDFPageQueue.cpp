/*
 * Runs ZTPageQueue over one PDF. Pages made on the calling thread render from the caller's loaded
 * document, while each extra thread loads its own QPdfDocument from the path and password. The
 * page maker sits behind a shared pointer, so every thread's function shares one copy of it.
 */
#include "Imaging/Conversion/ZTPDFPageQueue.h"

#include "Imaging/Conversion/ZTPageQueue.h"

#include <QPdfDocument>
#include <QThread>
#include <algorithm>
#include <memory>

int ZTPDFPageQueue::maxPagesInFlight()
{
    // With 16 cores this gives 3; with 2 cores, 2.
    return std::clamp(QThread::idealThreadCount(), 1, kMaxPagesInFlight);
}

void ZTPDFPageQueue::run(QPdfDocument &document, const QString &path, const QString &password, MakePage makePage,
                         const PageDone &pageDone)
{
    const int count = document.pageCount();
    auto make = std::make_shared<MakePage>(std::move(makePage));
    ZTPageQueue::run(
        count, maxPagesInFlight(), [&document, make](int index) { return (*make)(document, index); },
        [path, password, count, make]() -> ZTPageQueue::MakePage {
            // The renderer's documents are not to be shared between threads.
            auto own = std::make_shared<QPdfDocument>();
            own->setPassword(password);
            // A copy that fails to load, or whose page count differs from the caller's, gives an
            // empty maker, so an index means the same page on every thread.
            if (own->load(path) != QPdfDocument::Error::None || own->pageCount() != count)
                return {};
            return [own, make](int index) { return (*make)(*own, index); };
        },
        pageDone);
}
