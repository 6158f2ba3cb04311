#include "Imaging/Conversion/ZTPDFRenderHelperMain.h"

#include "Foundation/ZTFreedMemory.h"
#include "Imaging/Conversion/ZTPDFPageRendering.h"
#include "Imaging/Conversion/ZTPDFRenderJob.h"
#include "Imaging/Conversion/ZTRenderedPageWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QPdfDocument>

#include <cstdio>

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
    for (;;) {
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
        // An idle helper waits with no more than its libraries.
        ZTFreedMemory::handBack();
    }
}
