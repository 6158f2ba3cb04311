#pragma once

#include "Imaging/Conversion/ZTPDFRenderJob.h"
#include "Imaging/Conversion/ZTRenderedPageReader.h"

#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QProcess;

// One render helper process, kept from job to job so that its start (its
// libraries, its renderer) is paid once. Started with no arguments (never
// through a shell); each job, the document's password included, goes on its
// standard input, never on its command line; its pages are read from its
// standard output as they come.
//
// Used from one thread only, the one that made it: the process is waited on
// through QProcess's waiting calls, so that thread needs no event loop.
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
    // Asked often while the helper works; true kills it.
    using ShouldStop = std::function<bool()>;
    // Asked before reading on: waits at most the given time for room for
    // more pages and answers whether there is. While there is none the
    // helper's output is left in its pipe, which soon stops the helper
    // until the pages already read are used; that wait is not silence.
    using WaitForRoom = std::function<bool(int milliseconds)>;

    // The pages the job asks for, in the order the helper sends them.
    static QList<int> pageIndexes(const Job &job);
    // What goes on the helper's input for the job.
    static ZTPDFRenderJob renderJob(const Job &job);

    ZTPDFRenderHelper();
    // Ends the process.
    ~ZTPDFRenderHelper();
    ZTPDFRenderHelper(const ZTPDFRenderHelper &) = delete;
    ZTPDFRenderHelper &operator=(const ZTPDFRenderHelper &) = delete;

    // Every page is handed to `arrived` as it is read. Empty when the helper
    // sent every page and the end; otherwise what went wrong (it did not
    // start, refused the document, died, hung, sent a faulty answer, was
    // stopped). A helper that did anything but answer properly is killed;
    // the next job starts a new one. A kept helper found dead before it
    // answered (ended while it waited) is replaced once, silently.
    QString run(const Job &job, const PageArrived &arrived, const ShouldStop &shouldStop,
                const WaitForRoom &waitForRoom = {});
    // Whether a process is kept for the next job.
    bool isRunning() const;
    // Asks the process to end (its input closes) and kills it when it does
    // not at once.
    void end();

private:
    enum class Outcome { Answered, Refused, NoAnswer, Broken };
    Outcome runOnce(const Job &job, const PageArrived &arrived, const ShouldStop &shouldStop,
                    const WaitForRoom &waitForRoom, QString &error);
    bool start(const QString &program, QString &error);
    void kill();

    std::unique_ptr<QProcess> m_process;
    QString m_program;
};
