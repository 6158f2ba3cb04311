// A render helper that misbehaves as the test asks, through the environment
// variable MEROVA_FAKE_PDF_RENDER (the conversion starts helpers with fixed
// arguments): "exit" ends at once with 1; after reading its first job,
// "garbage" prints text, "truncated" stops in the middle of its first page,
// "crash" aborts after its first page, "wrongsize" sends its first page a
// row short, "badspans" sends it at its size with spans that do not cover
// it, "hang" sends the header and then nothing. Any other value serves as
// the real helper does. When
// MEROVA_FAKE_PDF_RENDER_PIDS names a folder, each helper leaves a file
// named by its process ID there.
#include "Imaging/Conversion/ZTPDFPageRendering.h"
#include "Imaging/Conversion/ZTPDFRenderHelperMain.h"
#include "Imaging/Conversion/ZTPDFRenderJob.h"
#include "Imaging/Conversion/ZTRenderedPageFormat.h"
#include "Imaging/ZTPackedGray.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QThread>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void writeNumber(QFile &out, std::uint32_t value)
{
    const std::uint32_t little = qToLittleEndian(value);
    out.write(reinterpret_cast<const char *>(&little), sizeof little);
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray mode = qgetenv("MEROVA_FAKE_PDF_RENDER");
    if (const QString pids = qEnvironmentVariable("MEROVA_FAKE_PDF_RENDER_PIDS"); !pids.isEmpty()) {
        QFile mark(QDir(pids).filePath(QString::number(::getpid())));
        mark.open(QIODevice::WriteOnly);
    }
    if (mode == "exit")
        return 1;
    if (mode != "garbage" && mode != "truncated" && mode != "crash" && mode != "wrongsize" && mode != "badspans"
        && mode != "hang")
        return ZTPDFRenderHelperMain::run(argc, argv);

    QCoreApplication application(argc, argv);
    QFile in;
    in.open(fileno(stdin), QIODevice::ReadOnly | QIODevice::Unbuffered);
    ZTPDFRenderJob job;
    if (ZTPDFRenderJob::read(in, job) != ZTPDFRenderJob::ReadResult::Job)
        return 2;
    QFile out;
    out.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (mode == "garbage") {
        out.write("this is no page stream at all\n");
        return 0;
    }
    out.write(ZTRenderedPageFormat::kHeader, sizeof ZTRenderedPageFormat::kHeader);
    if (mode == "hang") {
        for (;;)
            QThread::sleep(1);
    }
    QPdfDocument document;
    if (document.load(job.path) != QPdfDocument::Error::None)
        return 3;
    const int first = job.first;
    ZTGrayBuffer gray = ZTPDFPageRendering::grayPage(document, first);
    if (mode == "wrongsize") {
        gray.height -= 1;
        gray.pixels.resize(std::size_t(gray.width) * std::size_t(gray.height));
    }
    auto packed = ZTPackedGray::pack(gray);
    if (!packed)
        return 3;
    if (mode == "badspans")
        packed = ZTPackedGray::fromData(packed->width(), packed->height(), packed->data().chopped(1));
    out.write(ZTRenderedPageFormat::kPageTag, 4);
    writeNumber(out, std::uint32_t(first));
    writeNumber(out, std::uint32_t(packed->width()));
    writeNumber(out, std::uint32_t(packed->height()));
    writeNumber(out, std::uint32_t(packed->data().size()));
    if (mode == "truncated") {
        out.write(packed->data().left(packed->data().size() / 2));
        return 0;
    }
    out.write(packed->data());
    if (mode == "crash")
        std::abort();
    return 0;
}
