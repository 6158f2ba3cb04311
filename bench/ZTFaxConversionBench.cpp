#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Imaging/Conversion/ZTPDFRenderHelpers.h"
#include "Imaging/Conversion/ZTPDFRenderJob.h"
#include "Imaging/Binarization/ZTGrayConverter.h"
#include "Imaging/ZTPackedGray.h"
#include "Imaging/ZTTIFFImage.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>
#include <QCoreApplication>
#include <QDir>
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

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kPageCount = 36;

enum class Document { Contract, OnePage, PlainText };

// A 36-page A4 document like a typed contract: a heading, body text and a
// framed table on every page; or a plain text document: body text only.
class ContractPDF
{
public:
    explicit ContractPDF(int pageCount = kPageCount, bool plainText = false)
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
            if (plainText) {
                painter.setFont(body);
                for (int line = 0; line < 52; ++line)
                    painter.drawText(QPointF(60, 70 + line * 14),
                                     QStringLiteral("%1.%2 Delivery of every page is confirmed by the receiving "
                                                    "station before the next one is sent.")
                                         .arg(page + 1)
                                         .arg(line + 1));
                continue;
            }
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

const ContractPDF &document(Document kind)
{
    static const ContractPDF onePage(1);
    static const ContractPDF plainText(kPageCount, true);
    switch (kind) {
    case Document::OnePage:
        return onePage;
    case Document::PlainText:
        return plainText;
    case Document::Contract:
        break;
    }
    return contract();
}

int pageCount(Document kind)
{
    return kind == Document::OnePage ? 1 : kPageCount;
}

// The program's render helper, as the program finds it beside itself; the
// benchmark turns it off to measure the in-process road.
void useRenderHelpers(bool use)
{
    ZTPDFRenderHelpers::setProgram(use ? QStringLiteral(MEROVA_PDF_RENDER_PATH)
                                       : QStringLiteral("/nonexistent/merova-pdf-render"));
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

// A process ID read from a list may be taken by another program after the
// helper ended: only our own render helpers count.
bool isRenderHelper(const QString &pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = status.readAll();
    return text.contains("Name:\tmerova-pdf-rend")
        && text.contains("PPid:\t" + QByteArray::number(QCoreApplication::applicationPid()) + "\n");
}

// The render helpers running now (kept ones included).
QStringList renderHelpers()
{
    QStringList helpers;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : children.readAll().split(' ')) {
            const QString id = QString::fromLatin1(pid.trimmed());
            if (!id.isEmpty() && isRenderHelper(id))
                helpers.append(id);
        }
    }
    return helpers;
}

// Processor time a running helper has used so far, in milliseconds.
double helperProcessorMs(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The fields after the name: state is the first, user and system time
    // the 12th and 13th, in clock ticks.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    static const double tickMs = 1000.0 / double(sysconf(_SC_CLK_TCK));
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) * tickMs;
}

// Processor time of this process alone (or of its ended children), in
// milliseconds.
double ownProcessorMs(int who = RUSAGE_SELF)
{
    rusage usage {};
    if (getrusage(who, &usage) != 0)
        return 0;
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Processor time this process, its ended children (Ghostscript, helpers
// that ended) and its running render helpers have used, in milliseconds: on
// a busy machine the wall clock says little, this says what a road costs.
double processorMs()
{
    double ms = ownProcessorMs(RUSAGE_SELF) + ownProcessorMs(RUSAGE_CHILDREN);
    for (const QString &pid : renderHelpers())
        ms += helperProcessorMs(pid);
    return ms;
}

// Peak resident memory of this process (VmHWM) in MiB; 0 when unknown.
double peakResidentMiB(const QString &process = QStringLiteral("self"))
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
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

// Watches the child processes of this one (the render helpers) while a
// conversion runs and keeps the peak resident size each reached. They run
// side by side, so the sum of their peaks bounds what they held at once. A
// kept helper's peak is that of its whole life, earlier documents included.
class ChildPeaks
{
public:
    ChildPeaks()
        : m_thread([this] {
            while (!m_done.load()) {
                sample();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        })
    {
    }
    ~ChildPeaks() { stop(); }

    // Stops watching; the sum of the children's peaks in MiB.
    double stop()
    {
        if (m_thread.joinable()) {
            m_done.store(true);
            m_thread.join();
        }
        double sum = 0;
        for (const auto &[pid, peak] : m_peaks)
            sum += peak;
        return sum;
    }

private:
    void sample()
    {
        for (const QString &pid : renderHelpers()) {
            double &kept = m_peaks[pid.toInt()];
            kept = std::max(kept, peakResidentMiB(pid));
        }
    }

    std::map<int, double> m_peaks;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// The helpers' road, the in-process road and Ghostscript on the same file in
// the same iteration, so the machine's load weighs on all alike; a ratio
// below 1 means faster than Ghostscript.
void BM_PDFToG3FaxPages(benchmark::State &state)
{
    const auto kind = Document(state.range(0));
    const int pages = pageCount(kind);
    const QString path = document(kind).path();
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    QTemporaryDir out;
    const QStringList arguments = ghostscriptArguments(out.filePath(QStringLiteral("gs.tif")), path);
    qint64 helpersMs = 0;
    qint64 inProcessMs = 0;
    qint64 gsMs = 0;
    double helpersCpuMs = 0;
    double helpersOwnCpuMs = 0;
    double inProcessCpuMs = 0;
    double gsCpuMs = 0;
    // Render helpers are kept from one document to the next: the first
    // document pays their start, measured apart; the loop measures the
    // documents after it.
    ZTPDFRenderHelpers::endKeptHelpers();
    useRenderHelpers(true);
    QElapsedTimer first;
    first.start();
    if (convertToG3(path) != pages) {
        state.SkipWithError("the document did not convert");
        return;
    }
    const qint64 firstMs = first.elapsed();
    for (auto _ : state) {
        for (const bool helpers : {true, false}) {
            useRenderHelpers(helpers);
            QElapsedTimer timer;
            timer.start();
            const double cpu = processorMs();
            const double ownCpu = ownProcessorMs();
            if (convertToG3(path) != pages) {
                state.SkipWithError("the document did not convert");
                break;
            }
            (helpers ? helpersMs : inProcessMs) += timer.elapsed();
            (helpers ? helpersCpuMs : inProcessCpuMs) += processorMs() - cpu;
            if (helpers)
                helpersOwnCpuMs += ownProcessorMs() - ownCpu;
        }
        if (!gs.isEmpty()) {
            const double cpu = processorMs();
            const qint64 ms = runGhostscript(gs, arguments);
            gsCpuMs += processorMs() - cpu;
            if (ms < 0) {
                state.SkipWithError("Ghostscript failed");
                break;
            }
            gsMs += ms;
        }
    }
    useRenderHelpers(true);
    const double pageRuns = double(state.iterations() * pages);
    if (pageRuns <= 0)
        return;
    state.counters["helpers"] = ZTPDFRenderHelpers::helperCount(pages);
    state.counters["first_document_ms_per_page"] = double(firstMs) / double(pages);
    state.counters["ms_per_page"] = double(helpersMs) / pageRuns;
    state.counters["in_process_ms_per_page"] = double(inProcessMs) / pageRuns;
    state.counters["cpu_ms_per_page"] = helpersCpuMs / pageRuns;
    // The share of it spent in this process: the pages made from the
    // helpers' renderings.
    state.counters["own_cpu_ms_per_page"] = helpersOwnCpuMs / pageRuns;
    state.counters["in_process_cpu_ms_per_page"] = inProcessCpuMs / pageRuns;
    if (gsMs > 0) {
        state.counters["gs_ms_per_page"] = double(gsMs) / pageRuns;
        state.counters["ratio_to_gs"] = double(helpersMs) / double(gsMs);
        state.counters["in_process_ratio_to_gs"] = double(inProcessMs) / double(gsMs);
        state.counters["gs_cpu_ms_per_page"] = gsCpuMs / pageRuns;
    }
}
BENCHMARK(BM_PDFToG3FaxPages)
    ->ArgName("document")
    ->Arg(int(Document::Contract))
    ->Arg(int(Document::OnePage))
    ->Arg(int(Document::PlainText))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// Converting a 100-page PDF to one G3 file, five times in a row: the peak
// resident memory a conversion reaches (all pages are held, as the compose
// screen holds them) with its render helpers' peaks added, the highest of
// the five and the last, so memory an earlier conversion kept shows as a
// climb.
void BM_PDFToG3PeakMemory100Pages(benchmark::State &state)
{
    static const ContractPDF hundred(100);
    useRenderHelpers(state.range(0) != 0);
    double highest = 0;
    for (auto _ : state) {
        resetPeakResident();
        const double before = peakResidentMiB();
        ChildPeaks helpers;
        if (convertToG3(hundred.path()) != 100) {
            state.SkipWithError("the document did not convert");
            break;
        }
        const double helpersPeak = helpers.stop();
        const double own = peakResidentMiB();
        const double peak = own + helpersPeak;
        highest = std::max(highest, peak);
        state.counters["peak_MiB"] = highest;
        state.counters["last_peak_MiB"] = peak;
        state.counters["own_peak_MiB"] = own;
        state.counters["helpers_peak_MiB"] = helpersPeak;
        state.counters["added_MiB"] = own - before;
    }
    useRenderHelpers(true);
}
BENCHMARK(BM_PDFToG3PeakMemory100Pages)
    ->ArgName("helpers")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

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
// The render helpers alone, their pages written to nowhere: n helper
// processes side by side, each rendering the whole document (so a helper's
// start weighs as little as in a long conversion). The time per page of all
// of them together bounds a conversion's: on a machine whose processes do not
// run side by side at full speed, more helpers stop helping.
void BM_PDFRenderHelpersAlone(benchmark::State &state)
{
    const int helpers = int(state.range(0));
    qint64 elapsedMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int h = 0; h < helpers; ++h) {
            ZTPDFRenderJob job;
            job.first = 0;
            job.stride = 1;
            job.pageCount = kPageCount;
            job.path = contract().path();
            auto process = std::make_unique<QProcess>();
            // Pages go nowhere: no pipe for one reader to drain in turn.
            process->setStandardOutputFile(QProcess::nullDevice());
            process->start(QStringLiteral(MEROVA_PDF_RENDER_PATH), QStringList());
            // The job goes out now: waiting on one helper serves only its pipes.
            process->write(job.frame());
            process->waitForBytesWritten(-1);
            process->closeWriteChannel();
            processes.push_back(std::move(process));
        }
        for (const auto &process : processes)
            if (!process->waitForFinished(-1) || process->exitCode() != 0)
                state.SkipWithError("a helper failed");
        elapsedMs += timer.elapsed();
    }
    if (state.iterations() > 0)
        state.counters["ms_per_page"] = double(elapsedMs) / double(state.iterations() * kPageCount * helpers);
}
BENCHMARK(BM_PDFRenderHelpersAlone)
    ->ArgName("helpers")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(6)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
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
