#include "Imaging/Conversion/ZTPDFRenderHelperMain.h"

#include "Foundation/ZTFreedMemory.h"
#include "Imaging/Conversion/ZTPDFPageRendering.h"
#include "Imaging/Conversion/ZTPDFRenderJob.h"
#include "Imaging/Conversion/ZTRenderedPageWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QPdfDocument>
#include <QThreadPool>

#include <cstdio>

#include <poll.h>

namespace {

// A helper that gets no new job for this long hands its freed memory back.
// Documents converted one after another find the memory of the last one
// still mapped: on some machines faulting fresh memory in costs more than
// rendering into it.
constexpr int kIdleBeforeHandBackMs = 2000;

// True when the input has something to read (or ended) within the time.
bool inputWithin(int descriptor, int milliseconds)
{
    pollfd input{descriptor, POLLIN, 0};
    return ::poll(&input, 1, milliseconds) != 0;
}

} // namespace

int ZTPDFRenderHelperMain::serve(const ZTPDFRenderJob &job, QIODevice &output)
{
    ZTRenderedPageWriter writer(output);
    QPdfDocument document;
    document.setPassword(job.password);
    if (document.load(job.path) != QPdfDocument::Error::None)
        return writer.writeFailure(CannotOpen) ? Done : CannotWrite;
    if (document.pageCount() != job.pageCount)
        return writer.writeFailure(OtherDocument) ? Done : CannotWrite;
    if (!writer.writeHeader())
        return CannotWrite;
    int written = 0;
    for (qint64 index = job.first; index < job.pageCount; index += job.stride) {
        if (!writer.writePage(int(index), ZTPDFPageRendering::grayPage(document, int(index))))
            return CannotWrite;
        ++written;
    }
    return writer.writeEnd(written) ? Done : CannotWrite;
}

int ZTPDFRenderHelperMain::serveAll(QFileDevice &input, QIODevice &output)
{
    for (;;) {
        if (!inputWithin(input.handle(), kIdleBeforeHandBackMs))
            ZTFreedMemory::handBack(); // an idle helper waits with no more than its libraries
        ZTPDFRenderJob job;
        switch (ZTPDFRenderJob::read(input, job)) {
        case ZTPDFRenderJob::ReadResult::EndOfInput:
            return Done;
        case ZTPDFRenderJob::ReadResult::Faulty:
            return BadArguments;
        case ZTPDFRenderJob::ReadResult::Job:
            break;
        }
        if (const int code = serve(job, output); code != Done)
            return code;
    }
}

int ZTPDFRenderHelperMain::run(int argc, char **argv)
{
    // Every page needs the same few large pictures again.
    ZTFreedMemory::keepLargeBlocks();
    QCoreApplication application(argc, argv);
    // Everything comes on the input: an argument means somebody else started it.
    if (argc != 1)
        return BadArguments;
    QFile input;
    QFile output;
    if (!input.open(fileno(stdin), QIODevice::ReadOnly | QIODevice::Unbuffered))
        return BadArguments;
    if (!output.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered))
        return CannotWrite;
    // A helper is one of several rendering side by side, one core each. Qt
    // spreads a large picture's conversion over its thread pool unless it is
    // asked from one of the pool's own threads: the jobs are served on one.
    // Every thread that runs in the process is also interrupted each time
    // the renderer hands memory back.
    int code = Done;
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->start([&] { code = serveAll(input, output); });
    pool->waitForDone();
    return code;
}
