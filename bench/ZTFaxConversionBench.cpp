#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Imaging/Binarization/ZTGrayConverter.h"
#include "Imaging/ZTPackedGray.h"
#include "Imaging/ZTTIFFImage.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int kPageCount = 36;

// A 36-page A4 document like a typed contract: a heading, body text and a
// framed table on every page.
class ContractPDF
{
public:
    explicit ContractPDF(int pageCount = kPageCount)
    {
        m_path = m_dir.filePath(QStringLiteral("contract.pdf"));
        QPdfWriter writer(m_path);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        QFont body(QStringLiteral("DejaVu Sans"));
        body.setPixelSize(10);
        QFont heading = body;
        heading.setPixelSize(18);
        heading.setBold(true);
        for (int page = 0; page < pageCount; ++page) {
            if (page > 0)
                writer.newPage();
            painter.setFont(heading);
            painter.drawText(QPointF(60, 70), QStringLiteral("Section %1: Terms of service").arg(page + 1));
            painter.setFont(body);
            for (int line = 0; line < 40; ++line)
                painter.drawText(QPointF(60, 110 + line * 14),
                                 QStringLiteral("%1.%2 The parties agree that every fax page is delivered in full "
                                                "and on time, as set out in schedule %3.")
                                     .arg(page + 1)
                                     .arg(line + 1)
                                     .arg(line % 7));
            for (int row = 0; row < 6; ++row)
                painter.drawRect(QRectF(60, 700 + row * 18, 475, 18));
        }
    }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

const ContractPDF &contract()
{
    static const ContractPDF pdf;
    return pdf;
}

// The whole road of a document to fax: each page rendered, binarised into a
// fax page, the pages coded as one G3 TIFF. Returns the number of pages.
qsizetype convertToG3(const QString &path)
{
    const ZTFaxPageList pages = ZTFaxPageConverter::faxPagesFromPDF(path, QString(), 1, 0, {}, nullptr);
    QList<QByteArray> renderings;
    for (const ZTFaxPagePtr &page : pages)
        renderings.append(page->imageData());
    const QByteArray tiff = ZTTIFFImage::TIFFRepresentationWithImageDatas(renderings);
    benchmark::DoNotOptimize(tiff.size());
    return tiff.isEmpty() ? 0 : pages.size();
}

QStringList ghostscriptArguments(const QString &output, const QString &input)
{
    return {QStringLiteral("-q"),       QStringLiteral("-dNOPAUSE"),        QStringLiteral("-dBATCH"),
            QStringLiteral("-dSAFER"),  QStringLiteral("-sDEVICE=tiffg3"), QStringLiteral("-r204x196"),
            QStringLiteral("-sOutputFile=") + output, input};
}

// Wall-clock milliseconds of one Ghostscript run; negative when it failed.
qint64 runGhostscript(const QString &gs, const QStringList &arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(gs, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return -1;
    return timer.elapsed();
}

// Peak resident memory of this process (VmHWM) in MiB; 0 when unknown.
double peakResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Starts a new peak: the kernel resets VmHWM to the current resident size.
void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}


// Our road and Ghostscript's on the same file in the same iteration, so the
// machine's load weighs on both alike; ratio below 1 means faster.
void BM_PDFToG3FaxPages(benchmark::State &state)
{
    const QString path = contract().path();
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    QTemporaryDir out;
    const QStringList arguments = ghostscriptArguments(out.filePath(QStringLiteral("gs.tif")), path);
    qint64 oursMs = 0;
    qint64 gsMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (convertToG3(path) != kPageCount) {
            state.SkipWithError("the document did not convert");
            break;
        }
        oursMs += timer.elapsed();
        if (!gs.isEmpty()) {
            const qint64 ms = runGhostscript(gs, arguments);
            if (ms < 0) {
                state.SkipWithError("Ghostscript failed");
                break;
            }
            gsMs += ms;
        }
    }
    const double pages = double(state.iterations() * kPageCount);
    if (pages <= 0)
        return;
    state.counters["ms_per_page"] = double(oursMs) / pages;
    if (gsMs > 0) {
        state.counters["gs_ms_per_page"] = double(gsMs) / pages;
        state.counters["ratio_to_gs"] = double(oursMs) / double(gsMs);
    }
}
BENCHMARK(BM_PDFToG3FaxPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Converting a 100-page PDF to one G3 file, five times in a row: the peak
// resident memory a conversion reaches (all pages are held, as the compose
// screen holds them), the highest of the five and the last, so memory an
// earlier conversion kept shows as a climb.
void BM_PDFToG3PeakMemory100Pages(benchmark::State &state)
{
    static const ContractPDF hundred(100);
    double highest = 0;
    for (auto _ : state) {
        resetPeakResident();
        const double before = peakResidentMiB();
        if (convertToG3(hundred.path()) != 100) {
            state.SkipWithError("the document did not convert");
            break;
        }
        const double peak = peakResidentMiB();
        highest = std::max(highest, peak);
        state.counters["peak_MiB"] = highest;
        state.counters["last_peak_MiB"] = peak;
        state.counters["added_MiB"] = peak - before;
    }
}
BENCHMARK(BM_PDFToG3PeakMemory100Pages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

namespace {
// QtPdf's rendering alone at fax resolution: the part no page work can overlap,
// since the renderer serves one page at a time.
void BM_PDFPageRenderOnly(benchmark::State &state)
{
    QPdfDocument document;
    document.load(contract().path());
    int page = 0;
    for (auto _ : state) {
        QImage image = document.render(page, QSize(1554, 2200));
        benchmark::DoNotOptimize(image.constBits());
        page = (page + 1) % kPageCount;
    }
}
BENCHMARK(BM_PDFPageRenderOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->ThreadRange(1, 4);
} // namespace

namespace {
// The gray copy a converted page keeps for the editor, packed after the page
// is made and unpacked when it is binarised again.
ZTGrayBuffer renderedGrayPage()
{
    QPdfDocument document;
    document.load(contract().path());
    QImage rendered = document.render(0, QSize(1554, 2200));
    rendered.convertTo(QImage::Format_ARGB32_Premultiplied);
    return ZTGrayConverter::grayWithImageBitmap(rendered);
}

void BM_PDFPageGrayPack(benchmark::State &state)
{
    const ZTGrayBuffer gray = renderedGrayPage();
    qsizetype packed = 0;
    for (auto _ : state) {
        const auto page = ZTPackedGray::pack(gray);
        packed = page ? page->packedSize() : 0;
        benchmark::DoNotOptimize(packed);
    }
    state.counters["packed_KiB"] = double(packed) / 1024;
    state.counters["gray_KiB"] = double(gray.pixels.size()) / 1024;
}
BENCHMARK(BM_PDFPageGrayPack)->Unit(benchmark::kMillisecond);

void BM_PDFPageGrayUnpack(benchmark::State &state)
{
    const auto packed = ZTPackedGray::pack(renderedGrayPage());
    for (auto _ : state)
        benchmark::DoNotOptimize(packed->unpack().pixels.data());
}
BENCHMARK(BM_PDFPageGrayUnpack)->Unit(benchmark::kMillisecond);
} // namespace
