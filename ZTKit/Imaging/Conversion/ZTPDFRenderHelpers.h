#pragma once

#include "Imaging/ZTPackedGray.h"

#include <QList>
#include <QMutex>
#include <QSize>
#include <QString>
#include <QWaitCondition>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Renders a PDF's pages in helper processes (the program "merova-pdf-render"
// beside the running program), each opening its own copy of the document,
// so that pages render side by side: the PDF renderer serves one page at a
// time per process. Helper h of n renders pages h, h + n, h + 2n, ..., so the
// pages come back close to document order. The helpers are borrowed from
// ZTPDFRenderHelperPool, which keeps them between documents.
//
// A helper that cannot be started, dies, stops answering or sends anything
// but what it was asked for fails the whole rendering: every helper is
// stopped and every waiting caller wakes with nothing.
class ZTPDFRenderHelpers
{
public:
    // Documents up to this many pages render in the program itself: a helper
    // costs a start and a document load.
    static constexpr int kMostPagesInProcess = 3;
    // Each helper holds about 40 MB while it renders.
    static constexpr int kMostHelpers = 5;
    // A long document keeps all its converted pages in memory (over 1 MB
    // each): beyond this many pages one helper fewer leaves room for them,
    // so a conversion, its pages and its helpers stay under 500 MB.
    static constexpr int kLongDocumentPages = 64;
    // A helper costs its start and its first, slower page: beyond two, one
    // more for every this many pages.
    static constexpr int kLeastPagesPerHelper = 4;
    // A helper sending nothing for this long counts as hung.
    static constexpr int kStallTimeoutMs = 120000;
    // Pages of one helper read but not yet taken: beyond this its output
    // waits in its pipe, so a slow page maker never has a long document's
    // pictures pile up in memory.
    static constexpr int kMostPagesWaiting = 2;

    // The helper program: the override when set, otherwise
    // "merova-pdf-render" in the running program's folder; empty when there
    // is no executable file there (the pages are then rendered in-process).
    static QString program();
    // For tests and benchmarks: the helper to run; empty restores the default.
    static void setProgram(const QString &path);
    static int stallTimeoutMs();
    // For tests: a shorter wait before a silent helper counts as hung; 0
    // restores the default.
    static void setStallTimeoutMs(int milliseconds);
    // How many helpers render a document of this many pages on this
    // machine; 0 when it renders in-process.
    static int helperCount(int pageCount);
    // Every kept helper ends before its next document (for tests that change
    // what a helper reads from its environment).
    static void endKeptHelpers();

    using ShouldStop = std::function<bool()>;
    // `sizes`: the canvas of every page (ZTPDFPageRendering), empty for a page
    // without picture. Nothing runs before start().
    ZTPDFRenderHelpers(QString program, QString path, QString password, QList<QSize> sizes, int helpers,
                       ShouldStop shouldStop);
    // Stops and waits for the helpers.
    ~ZTPDFRenderHelpers();
    ZTPDFRenderHelpers(const ZTPDFRenderHelpers &) = delete;
    ZTPDFRenderHelpers &operator=(const ZTPDFRenderHelpers &) = delete;

    void start();

    // Blocks until the page has arrived (its packed picture, null for a page
    // without one) or the rendering failed or was stopped (nullopt).
    std::optional<std::shared_ptr<const ZTPackedGray>> waitForPage(int index);
    // Waits until every helper has answered; true when all of them sent
    // every page.
    bool finish();
    // Kills the helpers still at work and waits until they are given back.
    void stop();
    // Fails the rendering (a page that arrived could not be used).
    void fail(const QString &reason);
    bool failed() const { return m_failed.load(); }
    // What went wrong first; empty while nothing did.
    QString error() const;

private:
    void arrived(int index, std::shared_ptr<const ZTPackedGray> packed);
    bool waitForRoom(int helper, int milliseconds);
    void join();
    void helperDone();

    const QString m_program;
    const QString m_path;
    const QString m_password;
    const QList<QSize> m_sizes;
    const int m_helperCount;
    const ShouldStop m_shouldStop;

    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_stopping{false};
    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    QString m_error;
    std::vector<std::optional<std::shared_ptr<const ZTPackedGray>>> m_pages;
    // Per helper: its pages read and not yet taken.
    std::vector<int> m_waiting;
    // Helpers borrowed and not yet given back.
    int m_working = 0;
    bool m_started = false;
};
