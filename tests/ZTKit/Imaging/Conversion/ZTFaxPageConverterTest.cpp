/*
 * Tests the fax page converter end to end. It covers choosing a converter from the file extension
 * and turning PDF, picture, TIFF and text files into fax pages on background threads. Progress and
 * results come back through callbacks on the main thread. The fixture starts each conversion with
 * two callbacks that record progress values and the delivered page list into an Outcome; convert()
 * then waits up to a minute for delivery. Files are written into a per-test temporary directory,
 * some of them by external tools. Several tests compare pages against a reference built another
 * way, and one measures the process's peak resident memory on Linux.
 */
#include "Imaging/Conversion/ZTFaxPageConverter.h"

#include "Expand/Text/ZTCharsetConverter.h"
#include "Imaging/Binarization/ZTDarknessLock.h"
#include "Imaging/ZTTIFFImage.h"
#include "ZTConversionTestFiles.h"
#include "support/ZTTestTools.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

using Kind = ZTFaxPageConverter::FileKind;

// What one asynchronous conversion reported on the main thread.
struct Outcome
{
    // Every fraction passed to the progress callback, in the order received.
    QList<double> progress;
    // Set by the finish callback even when it carries no pages, so a wait can tell a failure from
    // no answer yet.
    bool delivered = false;
    // No value when the converter reported failure; an empty list when it finished with no pages.
    std::optional<ZTFaxPageList> pages;
};

class ZTFaxPageConverterTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    // The lambdas capture outcome by reference, so it must outlive the conversion; the defaults of
    // total 1 and current 0 give the file the whole progress range.
    ZTImagingOperationPtr start(const QString &file, Outcome &outcome, qint64 total = 1, qint64 current = 0,
                                const QString &password = QStringLiteral(""))
    {
        return ZTFaxPageConverter::convertFile(
            file, total, current, password, [&outcome](double value) { outcome.progress.append(value); },
            [&outcome](const std::optional<ZTFaxPageList> &pages) {
                outcome.delivered = true;
                outcome.pages = pages;
            });
    }

    // The pages of a finished conversion; fails the test when none arrived.
    ZTFaxPageList convert(const QString &file, Outcome &outcome, qint64 total = 1, qint64 current = 0,
                          const QString &password = QStringLiteral(""))
    {
        const ZTImagingOperationPtr operation = start(file, outcome, total, current, password);
        EXPECT_TRUE(operation);
        // Sixty seconds bound the wait, so a stuck conversion fails the test instead of hanging
        // it.
        EXPECT_TRUE(ZTWaitUntil([&] { return outcome.delivered; }, 60000));
        EXPECT_TRUE(outcome.pages.has_value());
        // Falls back to an empty list on failure, so callers can go on checking sizes.
        return outcome.pages.value_or(ZTFaxPageList());
    }

    // The default size is A4 in points, 595 by 842.
    QString pdf(const QString &name, int pages, const QSizeF &points = QSizeF(595, 842))
    {
        EXPECT_TRUE(ZTConversionTestFiles::writePDF(path(name), pages, points));
        return path(name);
    }

    static QImage rendering(const ZTFaxPagePtr &page)
    {
        // Decodes the page's encoded image data and converts it to 8-bit gray, so pixels compare
        // by value.
        return QImage::fromData(page->imageData()).convertToFormat(QImage::Format_Grayscale8);
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

} // namespace

TEST_F(ZTFaxPageConverterTest, ChoosesTheConverterByExtensionIgnoringCase)
{
    // A name with no dot ("pdf") and an unknown extension both map to Unsupported; letter case
    // never matters.
    const struct
    {
        const char *name;
        Kind kind;
    } cases[] = {
        {"a.pdf", Kind::PDF},   {"a.PDF", Kind::PDF},     {"a.png", Kind::Picture}, {"a.JPeG", Kind::Picture},
        {"a.gif", Kind::Picture}, {"a.bmp", Kind::Picture}, {"a.webp", Kind::Picture}, {"a.heic", Kind::Picture},
        {"a.HEIC", Kind::Picture}, {"a.tif", Kind::TIFF}, {"a.TIFF", Kind::TIFF},     {"a.Txt", Kind::Text},
        {"a.doc", Kind::Unsupported}, {"pdf", Kind::Unsupported},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZTFaxPageConverter::fileKindWithPath(QString::fromLatin1(c.name)), c.kind) << c.name;
}

TEST_F(ZTFaxPageConverterTest, AMissingFileAnswersNullAtOnce)
{
    Outcome outcome;
    // A missing file gives no operation at all, and the finish callback has already run, with no
    // value, before start returns.
    EXPECT_FALSE(start(path(QStringLiteral("missing.pdf")), outcome));
    EXPECT_TRUE(outcome.delivered);
    EXPECT_FALSE(outcome.pages.has_value());
}

TEST_F(ZTFaxPageConverterTest, UnreadableOrUnsupportedFilesGiveNoPages)
{
    for (const char *name : {"broken.pdf", "broken.png", "broken.tif", "notes.doc", "empty.txt"}) {
        // Every type gets garbage content except the text file, which is empty; each must still
        // finish with a present but empty page list.
        const QByteArray content = QByteArray(name) == "empty.txt" ? QByteArray() : QByteArray("garbage bytes");
        ASSERT_TRUE(ZTTestTools::writeFile(path(QString::fromLatin1(name)), content));
        Outcome outcome;
        EXPECT_TRUE(convert(path(QString::fromLatin1(name)), outcome).isEmpty()) << name;
    }
}

TEST_F(ZTFaxPageConverterTest, APDFGivesAPagePerPageWithProgressInTenths)
{
    Outcome outcome;
    // Ten PDF pages give one progress report per page (0.1, 0.2 … 1.0), and each page renders at
    // the full 1728 × 2200 fax size with a single content.
    const ZTFaxPageList pages = convert(pdf(QStringLiteral("ten.pdf"), 10), outcome);
    ASSERT_EQ(pages.size(), 10);
    ASSERT_EQ(outcome.progress.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(outcome.progress[i], (i + 1) / 10.0, 1e-9);
    for (const ZTFaxPagePtr &page : pages) {
        EXPECT_EQ(rendering(page).size(), QSize(1728, 2200));
        ASSERT_EQ(page->contents().size(), 1);
    }
}

TEST_F(ZTFaxPageConverterTest, PortraitAndLandscapePagesFillThePageHeightAndLandscapeIsTurnedClockwise)
{
    for (const QSizeF points : {QSizeF(595, 842), QSizeF(842, 595)}) {
        Outcome outcome;
        const ZTFaxPageList pages = convert(pdf(QStringLiteral("a4.pdf"), 1, points), outcome);
        ASSERT_EQ(pages.size(), 1);
        const QRectF frame = pages.first()->contents().first()->frame();
        // Both orientations fill the 2200-pixel height: A4's 595/842 times 2200 is about 1554
        // wide, centred in 1728 as (1728 − 1554) / 2 = 87.
        EXPECT_EQ(frame, QRectF(87, 0, 1554, 2200));

        // The black square sits in the top-left corner of the document page;
        // a landscape page turned clockwise brings it to the top right.
        const QImage page = rendering(pages.first());
        const bool landscape = points.width() > points.height();
        // Probes 120 pixels in from the frame edges: the expected top corner must be dark, the
        // other top corner white, and the same column near the bottom white.
        const int markX = landscape ? int(frame.right()) - 120 : int(frame.left()) + 120;
        const int clearX = landscape ? int(frame.left()) + 120 : int(frame.right()) - 120;
        EXPECT_EQ(qGray(page.pixel(markX, 120)), 0) << (landscape ? "landscape" : "portrait");
        EXPECT_EQ(qGray(page.pixel(clearX, 120)), 255);
        EXPECT_EQ(qGray(page.pixel(markX, 2080)), 255);
    }
}

// Pages are made on several threads and without a paper canvas; each must
// still be its own page, exactly as if painted on white and converted as a
// picture (half-transparent colour and smoothed text included).
TEST_F(ZTFaxPageConverterTest, PDFPagesComeInOrderAndMatchTheirPaintingOnWhitePaper)
{
    constexpr int kPages = 6;
    const QString file = path(QStringLiteral("mixed.pdf"));
    {
        QPdfWriter writer(file);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int page = 0; page < kPages; ++page) {
            if (page > 0)
                writer.newPage();
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
            painter.drawText(QPointF(60, 80), QStringLiteral("Page %1").arg(page + 1));
            // A block whose place tells the pages apart.
            painter.fillRect(QRectF(60, 120 + page * 100, 200, 60), QColor(200, 30, 30, 90 + page * 30));
            painter.setBrush(QColor(20, 80, 200));
            painter.drawEllipse(QRectF(300, 600, 150, 90));
        }
    }
    // Converts synchronously with no progress callback; each reference page is the same PDF page
    // rendered at the frame size, painted on opaque white, and turned into a fax page as a
    // picture.
    const ZTFaxPageList pages = ZTFaxPageConverter::faxPagesFromPDF(file, QString(), 1, 0, {}, nullptr);
    ASSERT_EQ(pages.size(), kPages);

    QPdfDocument document;
    ASSERT_EQ(document.load(file), QPdfDocument::Error::None);
    for (int i = 0; i < kPages; ++i) {
        SCOPED_TRACE(i);
        const QImage rendered = document.render(i, QSize(1554, 2200));
        QImage paper(rendered.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        // Drawing the possibly transparent rendering over white gives the paper that the converted
        // page must match.
        QPainter(&paper).drawImage(0, 0, rendered);
        const ZTFaxPagePtr expected =
            ZTFaxPageConverter::faxPageWithResource(ZTImage(paper), ZTBinaryType::TextPriority, false, false);
        ASSERT_TRUE(expected);
        EXPECT_EQ(rendering(pages[i]), rendering(expected));

        // The page keeps its gray copy packed and binarises it afresh as a
        // page that never packed it does.
        ASSERT_EQ(pages[i]->contents().size(), 1);
        EXPECT_TRUE(pages[i]->contents().first()->isGrayPacked());
        const ZTFaxPagePtr unpacked = ZTFaxPage::create();
        unpacked->setSize(QSize(ZTTIFFImage::kFaxPageWidth, ZTTIFFImage::kFaxPageHeight));
        unpacked->addContent(ZTFaxContent::contentWithResource(ZTImage(paper), false, false));
        // The converted page and a page built from the same paper are both binarised again with
        // PhotoPriority; the results must be equal, and the freshly built page never holds a
        // packed gray copy.
        for (const ZTFaxPagePtr &page : {pages[i], unpacked}) {
            page->setBinaryType(ZTBinaryType::PhotoPriority);
            page->syncThreadBinary();
        }
        EXPECT_FALSE(unpacked->contents().first()->isGrayPacked());
        EXPECT_EQ(rendering(pages[i]), rendering(unpacked));
    }
}

TEST_F(ZTFaxPageConverterTest, AnEncryptedPDFOpensWithItsPasswordOnly)
{
    ZT_REQUIRE_TOOL("qpdf");
    const QString plain = pdf(QStringLiteral("plain.pdf"), 2);
    const QString locked = path(QStringLiteral("locked.pdf"));
    const auto run = ZTTestTools::runTool(ZTTestTools::toolPath(QStringLiteral("qpdf")),
                                          {QStringLiteral("--encrypt"), QStringLiteral("s3cret"),
                                           QStringLiteral("owner"), QStringLiteral("256"), QStringLiteral("--"),
                                           plain, locked});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();

    // The file is encrypted by qpdf with a user password, so it opens only with that password; a
    // wrong or empty one gives no pages.
    const struct
    {
        const char *password;
        qsizetype pages;
    } cases[] = {{"s3cret", 2}, {"wrong", 0}, {"", 0}};
    for (const auto &c : cases) {
        Outcome outcome;
        EXPECT_EQ(convert(locked, outcome, 1, 0, QString::fromLatin1(c.password)).size(), c.pages) << c.password;
    }
}

TEST_F(ZTFaxPageConverterTest, ProgressIsTheFilesShareOfSeveralFiles)
{
    const QString file = pdf(QStringLiteral("two.pdf"), 2);
    // Each file owns 1/total of the range starting at current/total, and its pages split that
    // share; e.g. total 4, current 1 starts at 0.25 with a share of 0.25, so two pages report
    // 0.375 and 0.5.
    const struct
    {
        qint64 total;
        qint64 current;
        QList<double> expected;
    } cases[] = {
        {0, 0, {0.5, 1.0}},              // no total counts as one file
        {4, 1, {0.375, 0.5}},            // the second of four files
        {3, 5, {2.0 / 3 + 1.0 / 6, 1.0}}, // past the end counts as the last file
    };
    for (const auto &c : cases) {
        Outcome outcome;
        EXPECT_EQ(convert(file, outcome, c.total, c.current).size(), 2);
        ASSERT_EQ(outcome.progress.size(), c.expected.size());
        for (qsizetype i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(outcome.progress[i], c.expected[i], 1e-9) << c.total << "/" << c.current;
    }
}

TEST_F(ZTFaxPageConverterTest, ACancelledConversionDeliversNothing)
{
    Outcome outcome;
    const ZTImagingOperationPtr operation = start(pdf(QStringLiteral("ten.pdf"), 10), outcome);
    ASSERT_TRUE(operation);
    // Cancels before any page is delivered, then waits for the worker to end.
    operation->cancel();
    operation->waitForFinished();
    // A 100 ms wait on a predicate that never holds lets any queued main-thread callback run, so
    // the checks below see anything that would have been delivered.
    ZTWaitUntil([] { return false; }, 100);
    EXPECT_FALSE(outcome.delivered);
    EXPECT_TRUE(outcome.progress.isEmpty());
}

TEST_F(ZTFaxPageConverterTest, TextFilesBecomeTextPagesInTheirEncoding)
{
    const QString chinese = QStringLiteral("传真测试\n第二行");
    // GB18030 bytes with no byte order mark: the converter must settle on the encoding itself to
    // recover the exact text.
    ASSERT_TRUE(ZTTestTools::writeFile(path(QStringLiteral("gb.txt")), ZTCharsetConverter::encode(chinese, "GB18030")));
    Outcome outcome;
    const ZTFaxPageList pages = convert(path(QStringLiteral("gb.txt")), outcome);
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages.first()->markup().size(), 1);
    const ZTFaxContentPtr text = pages.first()->markup().first();
    EXPECT_EQ(text->contentType(), quint64(ZTFaxContent::Text));
    EXPECT_EQ(text->text().toPlainText(), chinese);
    // The text frame keeps 208-pixel side margins and 260-pixel top and bottom margins: 1728 − 2 ×
    // 208 = 1312 and 2200 − 2 × 260 = 1680.
    EXPECT_EQ(text->frame(), QRectF(208, 260, 1312, 1680));
    EXPECT_FALSE(pages.first()->imageData().isEmpty());
    EXPECT_EQ(outcome.progress, QList<double>{1.0});

    QStringList lines;
    // Two hundred lines overflow one page, so several pages come out with one progress report
    // each, the last being 1.
    for (int i = 0; i < 200; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    ASSERT_TRUE(ZTTestTools::writeFile(path(QStringLiteral("long.txt")), lines.join(QLatin1Char('\n')).toUtf8()));
    Outcome longOutcome;
    const ZTFaxPageList longPages = convert(path(QStringLiteral("long.txt")), longOutcome);
    ASSERT_GT(longPages.size(), 1);
    EXPECT_EQ(longOutcome.progress.size(), longPages.size());
    EXPECT_NEAR(longOutcome.progress.last(), 1.0, 1e-9);
}

TEST_F(ZTFaxPageConverterTest, ATIFFFileGivesAPagePerDirectoryScaledToThePageWidth)
{
    // Two half-size 864 × 1100 pictures and one full-size picture; each directory becomes a page
    // whose content is scaled to the 1728 width, and the first of three reports is 1/3.
    const QList<QImage> images = {ZTConversionTestFiles::barPicture(864, 1100), ZTConversionTestFiles::barPicture(864, 1100),
                                  ZTConversionTestFiles::barPicture(1728, 2200)};
    ASSERT_TRUE(ZTTIFFImage::createTIFFWithImages(images, path(QStringLiteral("three.tif"))));
    Outcome outcome;
    const ZTFaxPageList pages = convert(path(QStringLiteral("three.tif")), outcome);
    ASSERT_EQ(pages.size(), 3);
    for (const ZTFaxPagePtr &page : pages)
        EXPECT_EQ(page->contents().first()->frame().width(), 1728);
    ASSERT_EQ(outcome.progress.size(), 3);
    EXPECT_NEAR(outcome.progress.first(), 1.0 / 3, 1e-9);
}

TEST_F(ZTFaxPageConverterTest, TIFFDataConvertsDirectoryByDirectory)
{
    const QByteArray data = ZTTIFFImage::TIFFRepresentationWithImages(
        {ZTConversionTestFiles::barPicture(1728, 2200), ZTConversionTestFiles::barPicture(1728, 2200)});
    QList<double> progress;
    std::optional<ZTFaxPageList> result;
    // Takes bytes rather than a path and hands a plain list to its finish callback; two
    // directories report 0.5 and then 1.0, and neither page is damaged.
    ZTFaxPageConverter::convertTIFF(
        data, [&](double value) { progress.append(value); }, [&](const ZTFaxPageList &pages) { result = pages; });
    ASSERT_TRUE(ZTWaitUntil([&] { return result.has_value(); }, 60000));
    EXPECT_EQ(result->size(), 2);
    EXPECT_EQ(progress, (QList<double>{0.5, 1.0}));
    for (const ZTFaxPagePtr &page : *result)
        EXPECT_FALSE(page->isDamaged());

    std::optional<ZTFaxPageList> none;
    // Bytes that are not a TIFF still finish, with an empty list, and an empty progress callback
    // is accepted.
    ZTFaxPageConverter::convertTIFF(QByteArray("no tiff"), {}, [&](const ZTFaxPageList &pages) { none = pages; });
    ASSERT_TRUE(ZTWaitUntil([&] { return none.has_value(); }));
    EXPECT_TRUE(none->isEmpty());
}

TEST_F(ZTFaxPageConverterTest, AUTF16TextFileIsReadByItsByteOrderMark)
{
    const QString text = QStringLiteral("Fax cover note\n传真");
    for (const char *charset : {"UTF-16LE", "UTF-16BE"}) {
        SCOPED_TRACE(charset);
        // FF FE marks little-endian and FE FF big-endian; each file is that mark followed by the
        // text in the matching byte order.
        const QByteArray mark = QByteArray(charset) == "UTF-16LE" ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        const QString file = path(QStringLiteral("%1.txt").arg(QLatin1String(charset)));
        ASSERT_TRUE(ZTTestTools::writeFile(file, mark + ZTCharsetConverter::encode(text, charset)));
        Outcome outcome;
        const ZTFaxPageList pages = convert(file, outcome);
        ASSERT_EQ(pages.size(), 1);
        ASSERT_EQ(pages.first()->markup().size(), 1);
        EXPECT_EQ(pages.first()->markup().first()->text().toPlainText(), text);
    }
}

// A TIFF page whose strip the file cuts short: what decoded is kept and the
// page says it is damaged.
TEST_F(ZTFaxPageConverterTest, ADamagedTIFFPageIsKeptAndMarked)
{
    const QByteArray whole = ZTTIFFImage::TIFFRepresentationWithImages(
        {ZTConversionTestFiles::barPicture(1728, 2200), ZTConversionTestFiles::barPicture(1728, 2200)});
    // The writer puts each page's strip before its directory: the second
    // page's directory stays whole when the first strip loses its end. The
    // first page's strip is zeroed from its middle on instead, which the
    // decoder meets as a broken strip.
    ZTTIFFHandle handle = ZTTIFFImage::TIFFReadHandleWithData(whole);
    ASSERT_TRUE(handle);
    // Reads the byte position and length of the first page's first strip, then closes the handle
    // before the data is changed.
    const std::uint64_t offset = TIFFGetStrileOffset(handle.tiff(), 0);
    const std::uint64_t count = TIFFGetStrileByteCount(handle.tiff(), 0);
    handle.close();
    QByteArray damaged = whole;
    // Zeroes the second half of the strip with the same number of bytes, so the file length and
    // every later offset stay put; e.g. a 1000-byte strip keeps its first 500 bytes and zeroes the
    // other 500.
    damaged.replace(qsizetype(offset + count / 2), qsizetype(count - count / 2), QByteArray(qsizetype(count - count / 2), '\0'));
    ASSERT_TRUE(ZTTestTools::writeFile(path(QStringLiteral("damaged.tif")), damaged));

    Outcome outcome;
    const ZTFaxPageList pages = convert(path(QStringLiteral("damaged.tif")), outcome);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0]->isDamaged());
    EXPECT_FALSE(pages[1]->isDamaged());

    std::optional<ZTFaxPageList> fromData;
    // The same bytes through the in-memory path must mark the same page as damaged.
    ZTFaxPageConverter::convertTIFF(damaged, {}, [&](const ZTFaxPageList &list) { fromData = list; });
    ASSERT_TRUE(ZTWaitUntil([&] { return fromData.has_value(); }, 60000));
    ASSERT_EQ(fromData->size(), 2);
    EXPECT_TRUE(fromData->at(0)->isDamaged());
    EXPECT_FALSE(fromData->at(1)->isDamaged());
}

namespace {

// Peak resident memory of this process (VmHWM) in MiB; 0 when unknown.
double peakResidentMiB()
{
    // A Linux proc file; where it cannot be opened the caller gets 0 and treats the figure as
    // unknown.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Starts a new peak: the kernel resets VmHWM to the current resident size.
bool resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing "5" to clear_refs asks the Linux kernel to reset the peak; success needs exactly
    // that one byte written.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace

TEST_F(ZTFaxPageConverterTest, ALongTIFFIsConvertedAFewPagesAtATime)
{
    // 150 blank fine pages: a small file that is 570 MB as 8-bit gray.
    constexpr int kPages = 150;
    // 1728 × 2200 bytes is about 3.6 MiB per decoded page, and 150 pages come to roughly 570 MB,
    // while the compressed file must stay under 2 MiB.
    QImage blank(ZTTIFFImage::kFaxPageWidth, ZTTIFFImage::kFaxPageHeight, QImage::Format_Grayscale8);
    blank.fill(255);
    ZTTIFFHandle writer = ZTTIFFHandle::createData();
    for (int page = 0; page < kPages; ++page)
        ASSERT_TRUE(ZTTIFFImage::writeImage(blank, writer, page, kPages));
    writer.close();
    ASSERT_LT(writer.data().size(), 2 * 1024 * 1024);
    ASSERT_TRUE(ZTTestTools::writeFile(path(QStringLiteral("long.tif")), writer.data()));
    // Releases the blank picture so its memory is not part of the measured peak.
    blank = QImage();

    // Skips rather than fails where the peak cannot be reset or read.
    if (!resetPeakResident() || peakResidentMiB() <= 0)
        GTEST_SKIP() << "this kernel does not reset the peak resident size";
    const double before = peakResidentMiB();
    Outcome outcome;
    const ZTFaxPageList pages = convert(path(QStringLiteral("long.tif")), outcome);
    // Growth of the peak during the conversion, also recorded as a test property in the report.
    const double added = peakResidentMiB() - before;
    RecordProperty("added_peak_MiB", int(added));
    EXPECT_EQ(pages.size(), kPages);
    EXPECT_EQ(outcome.progress.size(), kPages);
    // The pages made stay in memory (about 1 MiB each), the decoded pages
    // (3.8 MiB each) must not: decoding every page first held them all at
    // once, over 570 MiB more.
    EXPECT_LT(added, 360.0) << added << " MiB more at the peak";
}

TEST_F(ZTFaxPageConverterTest, PicturesFromTheDebianToolsConvert)
{
    const QString png = path(QStringLiteral("bar.png"));
    ASSERT_TRUE(ZTConversionTestFiles::barPicture().save(png));
    const struct
    {
        const char *tool;
        const char *output;
        QStringList arguments;
    } cases[] = {
        {"cwebp", "bar.webp", {QStringLiteral("-quiet"), png, QStringLiteral("-o"), path(QStringLiteral("bar.webp"))}},
        {"heif-enc", "bar.HEIC", {QStringLiteral("-o"), path(QStringLiteral("bar.HEIC")), png}},
    };
    for (const auto &c : cases) {
        const QString tool = ZTTestTools::toolPath(QString::fromLatin1(c.tool));
        // A missing tool is recorded as a failure and the next case is tried, rather than skipping
        // the whole test.
        if (tool.isEmpty()) {
            ADD_FAILURE() << c.tool << " is not installed (scripts/setup installs it)";
            continue;
        }
        const auto run = ZTTestTools::runTool(tool, c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        Outcome outcome;
        // The 400 × 300 picture scaled to 1712 wide is 1284 high, centred vertically as (2200 −
        // 1284) / 2 = 458.
        const ZTFaxPageList pages = convert(path(QString::fromLatin1(c.output)), outcome);
        ASSERT_EQ(pages.size(), 1) << c.output;
        // Scaled to the page width, then kept inside the 8-pixel insets.
        EXPECT_EQ(pages.first()->contents().first()->frame(), QRectF(8, 458, 1712, 1284)) << c.output;
        // A picture reports progress once, with the value 0.
        EXPECT_EQ(outcome.progress, QList<double>{0.0});
    }
}

TEST_F(ZTFaxPageConverterTest, PicturePagesTakeTheLockedBinaryType)
{
    const ZTImage picture(ZTConversionTestFiles::barPicture());
    // With no lock the requested type is kept; while the darkness lock holds InkSaving, that type
    // overrides the request.
    EXPECT_EQ(ZTFaxPageConverter::faxPageWithResource(picture, ZTBinaryType::PhotoPriority, true, false)->binaryType(),
              ZTBinaryType::PhotoPriority);
    ZTDarknessLock::lock(ZTBinaryType::InkSaving, 0.4);
    const ZTFaxPagePtr locked = ZTFaxPageConverter::faxPageWithResource(picture, ZTBinaryType::PhotoPriority, true, false);
    // Unlocked right after, so the lock does not reach later tests.
    ZTDarknessLock::unlock();
    EXPECT_EQ(locked->binaryType(), ZTBinaryType::InkSaving);
    // Bytes that decode to no picture give a null page.
    EXPECT_FALSE(ZTFaxPageConverter::faxPageWithResource(QByteArray("no picture")));
}
