/*
 * Exercises the fax exporter, which turns a TIFF fax, given as bytes or as a file path, into a PDF
 * or a TIFF on a pool thread. It reports progress and a final result through callbacks. A fixture
 * writes a two-page fax that every test can use. Helpers build a low-resolution G3 fax with
 * libtiff and keep the global thread pool busy, so a queued export can be observed or cancelled
 * before it runs. The tests check the page contents, the number given to a taken name, synchronous
 * failures, cancellation, and that the final name appears only when the file is complete.
 */
#include "Imaging/PDF/ZTFaxExporter.h"
#include "Imaging/PDF/ZTPDFDocumentWriter.h"
#include "Imaging/ZTTIFFImage.h"
#include "ZTPDFTestTools.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSemaphore>
#include <QThreadPool>
#include <QTemporaryDir>
#include <tiffio.h>
#include <memory>

namespace {

using namespace ZTPDFTestTools;

// Black and white like a received fax page: text lines and a frame.
QImage faxPage(int height, int seed)
{
    // 1728 pixels is the standard fax line width, and 8-bit gray keeps the drawing simple. The
    // seed shifts the bars so that pages differ.
    QImage page(1728, height, QImage::Format_Grayscale8);
    page.fill(255);
    QPainter painter(&page);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(20, 20, 1688, height - 40);
    for (int y = 80 + seed * 11; y < height - 80; y += 40)
        painter.fillRect(100, y, 900 + (y * 7 + seed * 131) % 600, 14, Qt::black);
    return page;
}

// A G3 fax of the pages at 204 x `yResolution` dpi, written with libtiff
// directly so the resolution can be one our writer never uses.
QByteArray lowResolutionFax(const QString &path, const QList<QImage> &pages, float yResolution)
{
    // An empty result tells the caller that the file could not be created.
    TIFF *tif = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (!tif)
        return {};
    for (int p = 0; p < pages.size(); ++p) {
        const QImage &page = pages.at(p);
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, page.width());
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, page.height());
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        // The pages are G3 with 2-D encoding, and MINISWHITE makes a set bit black.
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3);
        TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_2DENCODING);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        // Each page is one strip holding every row.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, page.height());
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, 204.0f);
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, yResolution);
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        // The page number is zero-based, and the total is the page count.
        TIFFSetField(tif, TIFFTAG_PAGENUMBER, p, int(pages.size()));
        // One bit per pixel packed MSB first, rounded up to whole bytes. Pixels darker than 128
        // set their bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
        QByteArray row((page.width() + 7) / 8, 0);
        for (int y = 0; y < page.height(); ++y) {
            row.fill(0);
            const uchar *gray = page.constScanLine(y);
            for (int x = 0; x < page.width(); ++x)
                if (gray[x] < 128)
                    row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
            TIFFWriteScanline(tif, row.data(), uint32_t(y), 0);
        }
        TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    return readFile(path);
}

// Keeps every thread of the global pool running a task of its own while it
// lives, so work started meanwhile surely waits in the queue (a reserved
// thread would not stop an idle one from taking it).
class PoolBlock
{
public:
    // One blocking task is started for each thread the global pool may run.
    PoolBlock()
        : m_count(QThreadPool::globalInstance()->maxThreadCount())
        , m_gates(std::make_shared<Gates>())
    {
        for (int i = 0; i < m_count; ++i) {
            // Each task holds the semaphores, so they outlive a task still
            // returning from acquire() after the block has been lifted.
            QThreadPool::globalInstance()->start([gates = m_gates] {
                gates->running.release();
                gates->gate.acquire();
            });
        }
        // The constructor waits until every task has signalled that it runs, so all threads are
        // taken before it returns.
        m_gates->running.acquire(m_count);
    }
    // One release per task lets each blocked task return.
    ~PoolBlock() { m_gates->gate.release(m_count); }
    PoolBlock(const PoolBlock &) = delete;
    PoolBlock &operator=(const PoolBlock &) = delete;

private:
    struct Gates
    {
        QSemaphore running;
        QSemaphore gate;
    };
    // The number of tasks started, which is also how many releases the destructor gives.
    int m_count;
    // The semaphores are shared, so the tasks keep them alive past this object.
    std::shared_ptr<Gates> m_gates;
};

class ZTFaxExporterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two different 2200-row pages make up the fax that the tests share, both as bytes and as
        // fax.tif.
        m_pages = {faxPage(2200, 0), faxPage(2200, 1)};
        m_fax = ZTTIFFImage::TIFFRepresentationWithImages(m_pages);
        ASSERT_FALSE(m_fax.isEmpty());
        ASSERT_TRUE(writeFile(path("fax.tif"), m_fax));
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Runs an export to its end; the result, or nothing when none came.
    std::optional<bool> finish(const ZTImagingOperationPtr &operation, const std::optional<bool> &result)
    {
        if (operation)
            EXPECT_TRUE(ZTWaitUntil([&] { return result.has_value(); }));
        return result;
    }

    QTemporaryDir m_dir;
    QList<QImage> m_pages;
    QByteArray m_fax;
};

TEST_F(ZTFaxExporterTest, ATwoPageFaxBecomesATwoPagePDFOfTheSamePages)
{
    ZT_REQUIRE_TOOL("pdfinfo");
    ZT_REQUIRE_TOOL("pdftoppm");
    ZT_REQUIRE_TOOL("qpdf");
    ZT_REQUIRE_TOOL("pdfimages");
    const QString pdf = path("fax.pdf");
    QList<double> progress;
    std::optional<bool> result;
    const auto operation = ZTFaxExporter::exportPDF(pdf, m_fax, [&](double p) { progress << p; },
                                                    [&](bool ok) { result = ok; });
    ASSERT_EQ(finish(operation, result), true);
    // With two pages, progress comes once per page: 50 and then 100.
    EXPECT_EQ(progress, (QList<double>{50.0, 100.0}));

    const QString info = outputOf("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << qPrintable(info);
    // The page size in points equals the fax size in pixels.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+1728 x 2200 pts"))) << qPrintable(info);
    EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+" + QRegularExpression::escape(ZTPDFDocumentWriter::creator()) + "\\n")))
        << qPrintable(info);
    const auto check = ZTTestTools::runTool("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.output);
    const QString images = outputOf("pdfimages", {"-list", pdf});
    // Both pages must be embedded as 1-bit gray images of the full fax size.
    EXPECT_EQ(images.count(QRegularExpression("image\\s+1728\\s+2200\\s+gray\\s+1\\s+1\\s+image")), 2) << qPrintable(images);

    const QList<ZTTIFFImage> decoded = ZTTIFFImage::imagesWithData(m_fax);
    ASSERT_EQ(decoded.size(), 2);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        // Page numbers for rendering start at 1. Each rendered page may differ from the decoded
        // fax only where a neighbouring pixel explains it.
        EXPECT_EQ(mismatchesBeyondOnePixel(renderPage(pdf, p + 1, path("page")), decoded.at(p).image()), 0);
    }
}

TEST_F(ZTFaxExporterTest, PDFExportFromAFileReplacesTheOldPDF)
{
    const QString pdf = path("again.pdf");
    // A file already under the target name is overwritten by a PDF export.
    ASSERT_TRUE(writeFile(pdf, "old"));
    std::optional<bool> result;
    const auto operation = ZTFaxExporter::exportPDF(pdf, path("fax.tif"), {}, [&](bool ok) { result = ok; });
    ASSERT_EQ(finish(operation, result), true);
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF-"));
}

TEST_F(ZTFaxExporterTest, ExportsThatCannotStartAnswerAtOnce)
{
    struct Case
    {
        const char *name;
        std::function<ZTImagingOperationPtr(ZTResultCallback)> start;
    };
    // Eleven bytes that begin like a TIFF but hold no readable image.
    const QByteArray notATiff("II*\0garbage", 11);
    const Case cases[] = {
        {"PDF of no TIFF", [&](ZTResultCallback r) { return ZTFaxExporter::exportPDF(path("a.pdf"), notATiff, {}, r); }},
        {"PDF of a missing file", [&](ZTResultCallback r) { return ZTFaxExporter::exportPDF(path("a.pdf"), path("none.tif"), {}, r); }},
        {"PDF into a missing folder", [&](ZTResultCallback r) { return ZTFaxExporter::exportPDF(path("no/a.pdf"), m_fax, {}, r); }},
        {"TIFF of no TIFF", [&](ZTResultCallback r) { return ZTFaxExporter::exportTIFF(path("a.tif"), notATiff, {}, r); }},
        {"TIFF of empty data", [&](ZTResultCallback r) { return ZTFaxExporter::exportTIFF(path("a.tif"), QByteArray(), {}, r); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<bool> result;
        // Each case must fail before any work is queued, with a nullptr operation and a false
        // result already set.
        EXPECT_EQ(c.start([&](bool ok) { result = ok; }), nullptr);
        EXPECT_EQ(result, false);
    }
    // No failure may leave a file behind.
    EXPECT_FALSE(QFile::exists(path("a.pdf")));
    EXPECT_FALSE(QFile::exists(path("a.tif")));
}

TEST_F(ZTFaxExporterTest, AFaxAtFaxResolutionIsCopiedByteForByteUnderAFreeName)
{
    const QString target = path("export.tif");
    // A fax already at fax resolution is copied unchanged. Exporting it twice to the same target
    // puts the second copy under "(1)".
    for (const QString &expected : {target, path("export (1).tif")}) {
        SCOPED_TRACE(qPrintable(expected));
        std::optional<bool> result;
        const auto operation = ZTFaxExporter::exportTIFF(target, m_fax, {}, [&](bool ok) { result = ok; });
        ASSERT_EQ(finish(operation, result), true);
        EXPECT_EQ(readFile(expected), m_fax);
        // cmp is used only where it is installed, as a second byte-for-byte check.
        if (!ZTTestTools::toolPath("cmp").isEmpty())
            EXPECT_EQ(ZTTestTools::runTool("cmp", {path("fax.tif"), expected}).exitCode, 0);
    }
    std::optional<bool> result;
    // The same export from a file path takes the next free number, "(2)".
    const auto operation = ZTFaxExporter::exportTIFF(target, path("fax.tif"), {}, [&](bool ok) { result = ok; });
    ASSERT_EQ(finish(operation, result), true);
    EXPECT_EQ(readFile(path("export (2).tif")), m_fax);
    EXPECT_EQ(readFile(target), m_fax); // never replaced
}

TEST_F(ZTFaxExporterTest, ALowResolutionFaxIsEncodedAgainAtFaxResolution)
{
    const QList<QImage> halfHeight = {faxPage(1100, 2), faxPage(1100, 3)};
    // Pages of 1100 rows at 98 dpi describe the same height as 2200 rows at 196 dpi.
    const QByteArray source = lowResolutionFax(path("fine98.tif"), halfHeight, 98.0f);
    ASSERT_FALSE(source.isEmpty());
    const QString target = path("stretched.tif");
    // The target is taken, so the export must go to "(1)" and leave "taken" alone.
    ASSERT_TRUE(writeFile(target, "taken"));

    QList<double> progress;
    std::optional<bool> result;
    const auto operation = ZTFaxExporter::exportTIFF(target, path("fine98.tif"), [&](double p) { progress << p; },
                                                     [&](bool ok) { result = ok; });
    ASSERT_EQ(finish(operation, result), true);
    EXPECT_EQ(progress, (QList<double>{50.0, 100.0}));
    EXPECT_EQ(readFile(target), QByteArray("taken"));

    const QByteArray exported = readFile(path("stretched (1).tif"));
    ASSERT_FALSE(exported.isEmpty());
    // The bytes must differ from the source, because the pages are encoded again instead of
    // copied.
    EXPECT_NE(exported, source);
    const QList<ZTTIFFImage> before = ZTTIFFImage::imagesWithData(source);
    const QList<ZTTIFFImage> after = ZTTIFFImage::imagesWithData(exported);
    ASSERT_EQ(after.size(), 2);
    ASSERT_EQ(before.size(), 2);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(after.at(p).yResolution(), 196.0);
        EXPECT_EQ(after.at(p).xResolution(), 204.0);
        EXPECT_EQ(after.at(p).image().size(), QSize(1728, 2200));
        // Reading already gives the low-resolution pages stretched to 2200 rows, so the export
        // must hold exactly those pixels at 204 x 196 dpi.
        EXPECT_EQ(after.at(p).image(), before.at(p).image()); // the stretched page, unchanged
    }
}

TEST_F(ZTFaxExporterTest, ACancelledExportCallsNothingAndLeavesNoFax)
{
    // A low-resolution source would need re-encoding, yet the export is cancelled before it can
    // start.
    const QByteArray source = lowResolutionFax(path("low.tif"), {faxPage(1100, 0), faxPage(1100, 1)}, 98.0f);
    ASSERT_TRUE(writeFile(path("old.pdf"), "old"));
    int calls = 0;
    QList<ZTImagingOperationPtr> operations;
    {
        PoolHold hold; // nothing starts before it is cancelled
        operations << ZTFaxExporter::exportTIFF(path("cancelled.tif"), source, [&](double) { ++calls; }, [&](bool) { ++calls; })
                   << ZTFaxExporter::exportPDF(path("old.pdf"), source, [&](double) { ++calls; }, [&](bool) { ++calls; });
        for (const auto &operation : operations) {
            ASSERT_NE(operation, nullptr);
            operation->cancel();
        }
    }
    for (const auto &operation : operations)
        operation->waitForFinished();
    // Callbacks that were posted back to this thread are run here, so a late callback would still
    // be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(QFile::exists(path("cancelled.tif")));
    // The existing PDF keeps its old content after a cancelled export.
    EXPECT_EQ(readFile(path("old.pdf")), QByteArray("old"));
}

TEST_F(ZTFaxExporterTest, AnExportTakesItsNameOnlyWhenComplete)
{
    // One source needs re-encoding and the other is copied, so both ways of writing are covered.
    const QByteArray low = lowResolutionFax(path("low.tif"), {faxPage(1100, 0), faxPage(1100, 1)}, 98.0f);
    ASSERT_FALSE(low.isEmpty());
    const struct
    {
        const char *name;
        QByteArray source;
        QString target;
    } cases[] = {
        {"encoded again", low, path("encoded.tif")},
        {"copied", m_fax, path("copied.tif")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<bool> result;
        ZTImagingOperationPtr operation;
        {
            PoolBlock block; // the export waits in the queue meanwhile
            operation = ZTFaxExporter::exportTIFF(c.target, c.source, {}, [&](bool ok) { result = ok; });
            ASSERT_NE(operation, nullptr);
            // Nothing under the final name while the file is not complete:
            // a crash now would leave nothing there.
            EXPECT_FALSE(QFileInfo::exists(c.target));
        }
        ASSERT_EQ(finish(operation, result), true);
        // Once finished, the final file must hold both pages.
        EXPECT_EQ(ZTTIFFImage::pageCountWithTIFF(c.target), 2);
    }
    // No temporary file is left beside the exports.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"copied.tif", "encoded.tif", "fax.tif", "low.tif"}));
}

TEST_F(ZTFaxExporterTest, AFailedWriteLeavesNeitherTheFileNorItsTemporarySibling)
{
    std::optional<bool> result;
    // The folder does not exist, so the write fails, either at once or on the pool. finish handles
    // both.
    const auto operation = ZTFaxExporter::exportTIFF(path("gone/x.tif"), m_fax, {}, [&](bool ok) { result = ok; });
    EXPECT_EQ(finish(operation, result), false);
    // Only the fixture's fax may remain in the directory, with no temporary sibling and no created
    // folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"fax.tif"});
}

} // namespace
