#pragma once

#include "Imaging/Conversion/ZTRenderedPageReader.h"

#include <QList>
#include <QSize>
#include <QString>
#include <functional>

// One render helper process: started with an argument list (never through a
// shell), handed the document's password on its standard input (never on
// its command line), its pages read from its standard output as they come.
// run() blocks its thread until the helper has ended; QProcess is used
// through its waiting calls, so the thread needs no event loop.
class ZTPDFRenderHelper
{
public:
    struct Job
    {
        QString program;
        QString path;
        QString password;
        // The helper renders pages first, first + stride, ... below the
        // document's page count.
        int first = 0;
        int stride = 1;
        // The canvas of every page (ZTPDFPageRendering), empty for a page
        // that gives no picture; its length is the page count.
        QList<QSize> sizes;
        // Longest wait for any output before the helper counts as hung.
        int stallTimeoutMs = 0;
    };
    using PageArrived = std::function<void(const ZTRenderedPageReader::Page &page)>;
    // Asked often while the helper runs; true kills it.
    using ShouldStop = std::function<bool()>;
    // Asked before reading on: waits at most the given time for room for
    // more pages and answers whether there is. While there is none the
    // helper's output is left in its pipe, which soon stops the helper
    // until the pages already read are used; that wait is not silence.
    using WaitForRoom = std::function<bool(int milliseconds)>;

    // The pages the job asks for, in the order the helper sends them.
    static QList<int> pageIndexes(const Job &job);
    // The helper's arguments: first page, stride, page count, document path.
    static QStringList arguments(const Job &job);

    // Every page is handed to `arrived` as it is read. Empty when the helper
    // sent every page and the end and then exited with 0; otherwise what
    // went wrong (it did not start, died, hung, sent a faulty stream, was
    // stopped), and the helper is killed when it still runs.
    static QString run(const Job &job, const PageArrived &arrived, const ShouldStop &shouldStop,
                       const WaitForRoom &waitForRoom = {});
};
