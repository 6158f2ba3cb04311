/*
 * Splits one document's pages among helpers borrowed from the shared pool and collects the packed
 * pages for callers of waitForPage. start gives helper h of n the pages h, h + n, and so on. Its
 * callbacks store each arrived page in m_pages, slow reading through per-helper m_waiting counts,
 * and report errors through fail. One mutex and one wait condition cover pages, counts, m_working
 * and the error, and every change wakes all waiters. The failed and stopping flags are atomic so
 * that helper threads can poll them without the lock.
 */
#include "Imaging/Conversion/ZTPDFRenderHelpers.h"

#include "Imaging/Conversion/ZTPDFRenderHelper.h"
#include "Imaging/Conversion/ZTPDFRenderHelperPool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QThread>
#include <algorithm>

namespace {

const QString kProgramName = QStringLiteral("merova-pdf-render");

// The program and stall overrides are process-wide and may be set from any thread, so both share
// this lock.
QMutex &settingsMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &programOverride()
{
    static QString path;
    return path;
}

int &stallTimeoutOverride()
{
    static int milliseconds = 0;
    return milliseconds;
}

} // namespace

QString ZTPDFRenderHelpers::program()
{
    QString path;
    {
        QMutexLocker locker(&settingsMutex());
        path = programOverride();
    }
    // With no override the helper is looked for beside the running program; an empty application
    // folder gives an empty result.
    if (path.isEmpty()) {
        const QString folder = QCoreApplication::applicationDirPath();
        if (folder.isEmpty())
            return QString();
        path = QDir(folder).filePath(kProgramName);
    }
    const QFileInfo file(path);
    // A missing or non-executable file gives an empty path, and the caller then renders
    // in-process.
    return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

void ZTPDFRenderHelpers::setProgram(const QString &path)
{
    QMutexLocker locker(&settingsMutex());
    programOverride() = path;
}

int ZTPDFRenderHelpers::stallTimeoutMs()
{
    QMutexLocker locker(&settingsMutex());
    // Only a positive override counts; setStallTimeoutMs turns a negative value into 0, which
    // restores the default.
    return stallTimeoutOverride() > 0 ? stallTimeoutOverride() : kStallTimeoutMs;
}

void ZTPDFRenderHelpers::setStallTimeoutMs(int milliseconds)
{
    QMutexLocker locker(&settingsMutex());
    stallTimeoutOverride() = std::max(0, milliseconds);
}

int ZTPDFRenderHelpers::helperCount(int pageCount)
{
    // Example with 8 ideal threads: 20 pages give min(6, max(2, 5)) = 5 helpers; 100 pages give
    // min(6, 25) = 6, capped at 4 because 100 > 64; 3 pages give 0. With 2 threads, cores - 2 is 0
    // and the clamp lifts it to 1.
    if (pageCount <= kMostPagesInProcess)
        return 0;
    // A page's work in this program takes about a third of its rendering
    // and packing in a helper: all cores but two at most render, the rest
    // make pages.
    const int cores = std::max(1, QThread::idealThreadCount());
    const int most = pageCount > kLongDocumentPages ? kMostHelpers - 1 : kMostHelpers;
    return std::clamp(std::min(cores - 2, std::max(2, pageCount / kLeastPagesPerHelper)), 1, most);
}

// The helper count is clamped to at least 1 and at most the page count, so for a non-empty
// document every helper's first page h is below the page count. m_waiting keeps one counter per
// helper.
ZTPDFRenderHelpers::ZTPDFRenderHelpers(QString program, QString path, QString password, QList<QSize> sizes,
                                       int helpers, ShouldStop shouldStop)
    : m_program(std::move(program))
    , m_path(std::move(path))
    , m_password(std::move(password))
    , m_sizes(std::move(sizes))
    , m_helperCount(std::clamp(helpers, 1, int(std::max<qsizetype>(1, m_sizes.size()))))
    , m_shouldStop(std::move(shouldStop))
    , m_pages(std::size_t(m_sizes.size()))
    , m_waiting(std::size_t(m_helperCount), 0)
{
}

ZTPDFRenderHelpers::~ZTPDFRenderHelpers()
{
    stop();
}

void ZTPDFRenderHelpers::endKeptHelpers()
{
    ZTPDFRenderHelperPool::shared().endHelpers();
}

void ZTPDFRenderHelpers::start()
{
    {
        QMutexLocker locker(&m_mutex);
        if (m_started)
            return;
        // m_working is set before any task is handed over, so join cannot see zero while helpers
        // are still to run.
        m_started = true;
        m_working = m_helperCount;
    }
    const int stall = stallTimeoutMs();
    for (int h = 0; h < m_helperCount; ++h) {
        ZTPDFRenderHelper::Job job;
        job.program = m_program;
        job.path = m_path;
        job.password = m_password;
        job.first = h;
        job.stride = m_helperCount;
        job.sizes = m_sizes;
        job.stallTimeoutMs = stall;
        // The callbacks capture this; stop, also run by the destructor, waits until every done has
        // run, so the object outlives them.
        ZTPDFRenderHelperPool::shared().run([this, job, h](ZTPDFRenderHelper *helper) {
            const QString error = !helper
                ? QStringLiteral("the application is ending")
                : helper->run(
                      job, [this](const ZTRenderedPageReader::Page &page) { arrived(page.index, page.packed); },
                      [this] {
                          // A failure in any one helper makes every other helper's check true, so
                          // the rest are killed as the rendering fails.
                          return m_stopping.load() || m_failed.load() || (m_shouldStop && m_shouldStop())
                              || ZTPDFRenderHelperPool::shared().isShutDown();
                      },
                      [this, h](int milliseconds) { return waitForRoom(h, milliseconds); });
            if (!error.isEmpty())
                fail(error);
        }, [this] { helperDone(); });
    }
}

void ZTPDFRenderHelpers::helperDone()
{
    QMutexLocker locker(&m_mutex);
    // This wakes join once the helper has been given back.
    --m_working;
    m_changed.wakeAll();
}

void ZTPDFRenderHelpers::arrived(int index, std::shared_ptr<const ZTPackedGray> packed)
{
    QMutexLocker locker(&m_mutex);
    if (index >= 0 && std::size_t(index) < m_pages.size()) {
        m_pages[std::size_t(index)] = std::move(packed);
        // Helper h sends the pages congruent to h modulo n, so the remainder picks its counter.
        // Example: with n = 3, page 7 counts against helper 1.
        ++m_waiting[std::size_t(index % m_helperCount)];
    }
    m_changed.wakeAll();
}

bool ZTPDFRenderHelpers::waitForRoom(int helper, int milliseconds)
{
    QMutexLocker locker(&m_mutex);
    const auto room = [&] {
        // A failed or stopping rendering always has room, so the helper reads on and then sees its
        // stop check.
        return m_waiting[std::size_t(helper)] < kMostPagesWaiting || m_failed.load() || m_stopping.load();
    };
    // There is a single wait of at most the given time, then a fresh check; false leaves the
    // helper's output in its pipe.
    if (!room())
        m_changed.wait(&m_mutex, QDeadlineTimer(milliseconds));
    return room();
}

std::optional<std::shared_ptr<const ZTPackedGray>> ZTPDFRenderHelpers::waitForPage(int index)
{
    // The index is checked before locking because m_pages keeps its size from construction.
    if (index < 0 || std::size_t(index) >= m_pages.size())
        return std::nullopt;
    QMutexLocker locker(&m_mutex);
    for (;;) {
        // A failure or stop wins even when the page is already there.
        if (m_failed.load() || m_stopping.load())
            return std::nullopt;
        // Each page is handed out once: the one who asked keeps it.
        if (auto &page = m_pages[std::size_t(index)]) {
            // Taking a page frees room for its helper, and the wake lets a waitForRoom blocked on
            // it continue.
            --m_waiting[std::size_t(index % m_helperCount)];
            m_changed.wakeAll();
            return std::exchange(page, std::nullopt);
        }
        m_changed.wait(&m_mutex);
    }
}

void ZTPDFRenderHelpers::join()
{
    QMutexLocker locker(&m_mutex);
    while (m_working > 0)
        m_changed.wait(&m_mutex);
}

bool ZTPDFRenderHelpers::finish()
{
    join();
    // A rendering that was stopped may still count as failed, since fail sets the flag even while
    // stopping.
    return !m_failed.load();
}

void ZTPDFRenderHelpers::stop()
{
    {
        QMutexLocker locker(&m_mutex);
        // The flag is stored under the lock so that a waiter between its check and its wait does
        // not miss the wake.
        m_stopping.store(true);
        m_changed.wakeAll();
    }
    join();
}

void ZTPDFRenderHelpers::fail(const QString &reason)
{
    QMutexLocker locker(&m_mutex);
    // Only the first reason is kept, and none once stopping, so errors from helpers killed by stop
    // do not replace the cause.
    if (!m_failed.load() && !m_stopping.load())
        m_error = reason;
    m_failed.store(true);
    m_changed.wakeAll();
}

QString ZTPDFRenderHelpers::error() const
{
    QMutexLocker locker(&m_mutex);
    return m_error;
}
