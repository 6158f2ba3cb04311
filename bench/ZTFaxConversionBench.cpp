#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Imaging/ZTTIFFImage.h"

#include <benchmark/benchmark.h>
#include <QElapsedTimer>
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
    ContractPDF()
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
        for (int page = 0; page < kPageCount; ++page) {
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

// Wall-clock milliseconds per page, printed beside the other's.
void reportTimePerPage(benchmark::State &state, const QElapsedTimer &timer)
{
    if (state.iterations() > 0)
        state.counters["ms_per_page"] = double(timer.elapsed()) / double(state.iterations() * kPageCount);
}

// The whole road of a document to fax: each page rendered, binarised into a
// fax page and the pages coded as one G3 TIFF.
void BM_PDFToG3FaxPages(benchmark::State &state)
{
    const QString path = contract().path();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        const ZTFaxPageList pages = ZTFaxPageConverter::faxPagesFromPDF(path, QString(), 1, 0, {}, nullptr);
        QList<QByteArray> renderings;
        for (const ZTFaxPagePtr &page : pages)
            renderings.append(page->imageData());
        const QByteArray tiff = ZTTIFFImage::TIFFRepresentationWithImageDatas(renderings);
        if (pages.size() != kPageCount || tiff.isEmpty())
            state.SkipWithError("the document did not convert");
        benchmark::DoNotOptimize(tiff.size());
    }
    reportTimePerPage(state, timer);
}
BENCHMARK(BM_PDFToG3FaxPages)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ghostscript's fax device on the same file, for comparison.
void BM_GhostscriptTiffG3(benchmark::State &state)
{
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty()) {
        state.SkipWithError("Ghostscript is not installed");
        return;
    }
    QTemporaryDir out;
    QElapsedTimer timer;
    timer.start();
    const QStringList arguments = {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                   QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=tiffg3"),
                                   QStringLiteral("-r204x196"),
                                   QStringLiteral("-sOutputFile=") + out.filePath(QStringLiteral("gs.tif")),
                                   contract().path()};
    for (auto _ : state) {
        QProcess process;
        process.start(gs, arguments);
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            state.SkipWithError("Ghostscript failed");
            break;
        }
    }
    reportTimePerPage(state, timer);
}
BENCHMARK(BM_GhostscriptTiffG3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
