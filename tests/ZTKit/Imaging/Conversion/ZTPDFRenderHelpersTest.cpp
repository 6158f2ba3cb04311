/*
 * Tests the out-of-process PDF rendering path. When a document has more pages than the in-process
 * limit, the converter spreads its pages over helper processes. Each helper reads a job frame and
 * streams packed gray pages back to a reader that checks them. The fixture needs both a real
 * helper and a fake one; the fake reads from environment variables, when it starts, how to
 * misbehave and where to write its process id. Program override, stall timeout and kept helpers
 * are process-wide, so TearDown ends kept helpers and resets the rest. The last tests check the
 * job frame and the page stream byte by byte with hand-built frames.
 */
#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Imaging/Conversion/ZTPDFRenderHelpers.h"
#include "Imaging/Conversion/ZTPDFRenderJob.h"
#include "Imaging/Conversion/ZTRenderedPageFormat.h"
#include "Imaging/Conversion/ZTRenderedPageReader.h"
#include "Imaging/Conversion/ZTRenderedPageWriter.h"
#include "Imaging/ZTTIFFImage.h"
#include "ZTConversionTestFiles.h"
#include "support/ZTTestTools.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <csignal>
#include <cerrno>

namespace {

// Paths to the two helper builds, fixed when the tests are compiled.
const QString kRealHelper = QStringLiteral(MEROVA_PDF_RENDER_PATH);
const QString kFakeHelper = QStringLiteral(MEROVA_FAKE_PDF_RENDER_PATH);

// A PDF of typed pages, portrait and landscape, with smoothed text and
// half-transparent colour, so that any difference in rendering shows.
bool writeMixedPDF(const QString &file, int pageCount)
{
    QPdfWriter writer(file);
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0) {
            // Pages 2, 5 and 8 (counting from 0) are landscape; the orientation is set before
            // newPage so it applies to the page that follows.
            writer.setPageOrientation(page % 3 == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
            writer.newPage();
        }
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
        for (int line = 0; line < 20; ++line)
            painter.drawText(QPointF(50, 60 + line * 16), QStringLiteral("Page %1, line %2: terms as agreed.")
                                                              .arg(page + 1)
                                                              .arg(line + 1));
        // The red block moves down 20 points and gains 20 in alpha on each page, so no two pages
        // render alike.
        painter.fillRect(QRectF(60, 400 + page * 20, 200, 60), QColor(200, 30, 30, 60 + page * 20));
        painter.setBrush(QColor(20, 80, 200));
        painter.drawEllipse(QRectF(300, 420, 150, 90));
    }
    return painter.end();
}

// What one asynchronous conversion reported on the main thread.
struct PDFRenderHelpersOutcome
{
    bool delivered = false;
    std::optional<ZTFaxPageList> pages;
};

class ZTPDFRenderHelpersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both helpers must be executable files, or the test stops here.
        ASSERT_TRUE(QFileInfo(kRealHelper).isExecutable());
        ASSERT_TRUE(QFileInfo(kFakeHelper).isExecutable());
    }

    void TearDown() override
    {
        // Ends helpers kept between documents and clears the override, the timeout and the
        // fake-helper environment, so the next test starts from the defaults.
        ZTPDFRenderHelpers::endKeptHelpers();
        ZTPDFRenderHelpers::setProgram(QString());
        ZTPDFRenderHelpers::setStallTimeoutMs(0);
        qunsetenv("MEROVA_FAKE_PDF_RENDER");
        qunsetenv("MEROVA_FAKE_PDF_RENDER_PIDS");
    }

    QString mixedPDF(int pageCount)
    {
        const QString file = dir.filePath(QStringLiteral("mixed-%1.pdf").arg(pageCount));
        EXPECT_TRUE(writeMixedPDF(file, pageCount));
        return file;
    }

    static ZTFaxPageList convert(const QString &file, const QString &password = QString())
    {
        return ZTFaxPageConverter::faxPagesFromPDF(file, password, 1, 0, {}, nullptr);
    }

    // Joins every page's encoded image into one multi-page TIFF, so whole conversions compare as
    // single byte arrays.
    static QByteArray faxTIFF(const ZTFaxPageList &pages)
    {
        QList<QByteArray> renderings;
        for (const ZTFaxPagePtr &page : pages)
            renderings.append(page->imageData());
        return ZTTIFFImage::TIFFRepresentationWithImageDatas(renderings);
    }

    // The program's own rendering of the file: no helper to be found.
    static ZTFaxPageList convertInProcess(const QString &file, const QString &password = QString())
    {
        // A path that cannot exist leaves the program override empty, so the conversion renders in
        // process.
        ZTPDFRenderHelpers::setProgram(QStringLiteral("/nonexistent/merova-pdf-render"));
        return convert(file, password);
    }

    // Helpers kept from earlier documents end first: a fake one reads how to
    // misbehave from its environment when it starts.
    static ZTFaxPageList convertWithHelper(const QString &helper, const QString &file,
                                           const QString &password = QString())
    {
        // Ending kept helpers first makes the conversion start fresh ones, which then read the
        // current environment.
        ZTPDFRenderHelpers::endKeptHelpers();
        ZTPDFRenderHelpers::setProgram(helper);
        return convert(file, password);
    }

    static QStringList startedHelpers(const QTemporaryDir &pids)
    {
        // One file per started helper, when the fake helper has been given this folder.
        return QDir(pids.path()).entryList(QDir::Files);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ZTPDFRenderHelpersTest, AProgramOverrideIsUsedOnlyWhenItIsAnExecutableFile)
{
    ZTPDFRenderHelpers::setProgram(kRealHelper);
    // A valid override reads back as its absolute path; a folder or a non-executable file reads
    // back empty.
    EXPECT_EQ(ZTPDFRenderHelpers::program(), QFileInfo(kRealHelper).absoluteFilePath());
    ZTPDFRenderHelpers::setProgram(dir.path());
    EXPECT_TRUE(ZTPDFRenderHelpers::program().isEmpty()) << "a folder";
    const QString plain = dir.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(ZTTestTools::writeFile(plain, "#!/bin/sh\n"));
    ZTPDFRenderHelpers::setProgram(plain);
    EXPECT_TRUE(ZTPDFRenderHelpers::program().isEmpty()) << "not executable";
}

TEST_F(ZTPDFRenderHelpersTest, SmallDocumentsStayInProcessAndLongOnesSpreadOverTheCores)
{
    // From 0 up to kMostPagesInProcess pages there are no helpers; above that there is at least
    // one, never more than kMostHelpers or the page count.
    for (int pages = 0; pages <= ZTPDFRenderHelpers::kMostPagesInProcess; ++pages)
        EXPECT_EQ(ZTPDFRenderHelpers::helperCount(pages), 0) << pages;
    for (int pages : {ZTPDFRenderHelpers::kMostPagesInProcess + 1, 36, 1000}) {
        const int helpers = ZTPDFRenderHelpers::helperCount(pages);
        EXPECT_GE(helpers, 1) << pages;
        EXPECT_LE(helpers, ZTPDFRenderHelpers::kMostHelpers) << pages;
        EXPECT_LE(helpers, pages) << pages;
    }
}

// The helpers' pages are the program's own, byte for byte: every rendering,
// the gray copy kept for editing, and the G3 file made of them.
TEST_F(ZTPDFRenderHelpersTest, HelpersGiveTheSamePagesAndFaxFileAsTheProgramItself)
{
    const QString file = mixedPDF(9);
    const ZTFaxPageList own = convertInProcess(file);
    const ZTFaxPageList helped = convertWithHelper(kRealHelper, file);
    ASSERT_EQ(own.size(), 9);
    ASSERT_EQ(helped.size(), own.size());
    for (qsizetype i = 0; i < own.size(); ++i) {
        SCOPED_TRACE(i);
        // Compared page by page: the encoded image, the frame and the packed gray copy the helper
        // produced.
        EXPECT_EQ(helped[i]->imageData(), own[i]->imageData());
        ASSERT_EQ(helped[i]->contents().size(), 1);
        const ZTFaxContentPtr mine = own[i]->contents().first();
        const ZTFaxContentPtr theirs = helped[i]->contents().first();
        EXPECT_EQ(theirs->frame(), mine->frame());
        EXPECT_TRUE(theirs->isGrayPacked());
        EXPECT_EQ(theirs->grayImage().image(), mine->grayImage().image());
    }
    const QByteArray tiff = faxTIFF(own);
    ASSERT_FALSE(tiff.isEmpty());
    EXPECT_EQ(faxTIFF(helped), tiff);
}

TEST_F(ZTPDFRenderHelpersTest, AnEncryptedDocumentReachesTheHelpersWithItsPassword)
{
    ZT_REQUIRE_TOOL("qpdf");
    const QString plain = mixedPDF(6);
    const QString locked = dir.filePath(QStringLiteral("locked.pdf"));
    const auto run = ZTTestTools::runTool(ZTTestTools::toolPath(QStringLiteral("qpdf")),
                                          {QStringLiteral("--encrypt"), QStringLiteral("s3cret"),
                                           QStringLiteral("owner"), QStringLiteral("256"), QStringLiteral("--"),
                                           plain, locked});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    // The in-process result with the right password is the reference the helpers must match; with
    // a wrong password there are no pages.
    const QByteArray own = faxTIFF(convertInProcess(locked, QStringLiteral("s3cret")));
    ASSERT_FALSE(own.isEmpty());
    EXPECT_EQ(faxTIFF(convertWithHelper(kRealHelper, locked, QStringLiteral("s3cret"))), own);
    EXPECT_TRUE(convertWithHelper(kRealHelper, locked, QStringLiteral("wrong")).isEmpty());
}

TEST_F(ZTPDFRenderHelpersTest, ASmallDocumentNeverStartsAHelper)
{
    // A helper that fails at once would fail any document it was asked for.
    qputenv("MEROVA_FAKE_PDF_RENDER", "exit");
    // With a helper that exits at once, kMostPagesInProcess pages still convert because no helper
    // starts, while one page more fails because a helper does start.
    const QString small = mixedPDF(ZTPDFRenderHelpers::kMostPagesInProcess);
    EXPECT_EQ(convertWithHelper(kFakeHelper, small).size(), ZTPDFRenderHelpers::kMostPagesInProcess);
    EXPECT_TRUE(convertWithHelper(kFakeHelper, mixedPDF(ZTPDFRenderHelpers::kMostPagesInProcess + 1)).isEmpty());
}

// A helper that fails fails the whole document, never a document with
// pages missing, and the conversion does not wait for it longer than it must.
TEST_F(ZTPDFRenderHelpersTest, AFaultyHelperFailsTheDocument)
{
    const QString file = mixedPDF(8);
    // A half-second stall timeout bounds the hanging mode, and every mode must fail the whole
    // document within 30 s.
    ZTPDFRenderHelpers::setStallTimeoutMs(500);
    for (const char *mode : {"exit", "garbage", "truncated", "crash", "wrongsize", "badspans", "hang"}) {
        SCOPED_TRACE(mode);
        qputenv("MEROVA_FAKE_PDF_RENDER", mode);
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(convertWithHelper(kFakeHelper, file).isEmpty());
        EXPECT_LT(timer.elapsed(), 30000);
    }
    // The same helper program rendering properly converts the document.
    ZTPDFRenderHelpers::setStallTimeoutMs(0);
    qputenv("MEROVA_FAKE_PDF_RENDER", "render");
    // With the stall timeout back at 0 and the render mode, the same fake helper gives all 8
    // pages.
    EXPECT_EQ(convertWithHelper(kFakeHelper, file).size(), 8);
}

TEST_F(ZTPDFRenderHelpersTest, CancellingTheConversionEndsItsHelpers)
{
    const QString file = mixedPDF(8);
    QTemporaryDir pids;
    qputenv("MEROVA_FAKE_PDF_RENDER", "hang");
    qputenv("MEROVA_FAKE_PDF_RENDER_PIDS", pids.path().toLocal8Bit());
    ZTPDFRenderHelpers::endKeptHelpers();
    ZTPDFRenderHelpers::setProgram(kFakeHelper);
    // The number of processes an 8-page document starts; the wait below holds until exactly that
    // many have written their ids.
    const int helpers = ZTPDFRenderHelpers::helperCount(8);

    PDFRenderHelpersOutcome outcome;
    const ZTImagingOperationPtr operation = ZTFaxPageConverter::convertFile(
        file, 1, 0, QString(), {}, [&outcome](const std::optional<ZTFaxPageList> &pages) {
            outcome.delivered = true;
            outcome.pages = pages;
        });
    ASSERT_TRUE(operation);
    ASSERT_TRUE(ZTWaitUntil([&] { return QDir(pids.path()).entryList(QDir::Files).size() == helpers; }, 20000));
    operation->cancel();
    operation->waitForFinished();
    for (const QString &pid : QDir(pids.path()).entryList(QDir::Files)) {
        errno = 0;
        // Signal 0 only probes: failing with ESRCH means no process has that id, so each helper
        // ended with the cancel.
        EXPECT_EQ(::kill(pid.toInt(), 0), -1) << "helper " << pid.toStdString() << " still runs";
        EXPECT_EQ(errno, ESRCH);
    }
    ZTWaitUntil([] { return false; }, 100);
    EXPECT_FALSE(outcome.delivered);
}

// Helpers stay for the next document (their start is paid once) and one
// that died while it waited is replaced without failing the document.
TEST_F(ZTPDFRenderHelpersTest, HelpersAreKeptForTheNextDocumentAndReplacedWhenTheyDie)
{
    const QString file = mixedPDF(8);
    // The in-process pages are the reference for every conversion below.
    const ZTFaxPageList own = convertInProcess(file);
    ASSERT_EQ(own.size(), 8);
    QTemporaryDir pids;
    qputenv("MEROVA_FAKE_PDF_RENDER", "render");
    qputenv("MEROVA_FAKE_PDF_RENDER_PIDS", pids.path().toLocal8Bit());
    const int helpers = ZTPDFRenderHelpers::helperCount(8);

    EXPECT_EQ(faxTIFF(convertWithHelper(kFakeHelper, file)), faxTIFF(own));
    const QStringList first = startedHelpers(pids);
    ASSERT_EQ(first.size(), helpers);
    // No new process for the second document.
    ZTPDFRenderHelpers::setProgram(kFakeHelper);
    // Setting the program without ending kept helpers lets this conversion reuse them, so no new
    // id files appear.
    EXPECT_EQ(faxTIFF(convert(file)), faxTIFF(own));
    EXPECT_EQ(startedHelpers(pids), first);

    for (const QString &pid : first)
        ::kill(pid.toInt(), SIGKILL);
    EXPECT_EQ(faxTIFF(convert(file)), faxTIFF(own));
    EXPECT_EQ(startedHelpers(pids).size(), 2 * helpers);
}

TEST_F(ZTPDFRenderHelpersTest, AKeptHelperThatRefusesADocumentServesTheNextOne)
{
    const QString file = mixedPDF(8);
    const QString other = mixedPDF(5);
    QTemporaryDir pids;
    qputenv("MEROVA_FAKE_PDF_RENDER", "render");
    qputenv("MEROVA_FAKE_PDF_RENDER_PIDS", pids.path().toLocal8Bit());
    ASSERT_EQ(convertWithHelper(kFakeHelper, file).size(), 8);
    const QStringList started = startedHelpers(pids);
    // Asked for a document that is not there, the helper says so and stays.
    // (With several helpers the first refusal stops the others.)
    ZTPDFRenderHelpers refused(kFakeHelper, dir.filePath(QStringLiteral("gone.pdf")), QString(),
                               QList<QSize>(8, QSize(10, 10)), 1, {});
    refused.start();
    EXPECT_FALSE(refused.finish());
    EXPECT_TRUE(refused.error().contains(QStringLiteral("could not render"))) << refused.error().toStdString();
    // The refusing helper stayed, so the next document converts with the same processes.
    EXPECT_EQ(convert(other).size(), 5);
    EXPECT_EQ(startedHelpers(pids), started);
}

TEST(ZTPDFRenderJobTest, AJobFrameReadsBackAndAFaultyOneIsRefused)
{
    ZTPDFRenderJob job;
    job.first = 2;
    job.stride = 3;
    job.pageCount = 9;
    job.path = QStringLiteral("/tmp/Vertrag \u00fcber -x.pdf");
    job.password = QStringLiteral("p\u00e4ss word\n");
    // By byte offset, little-endian: a 4-byte tag, the first page at 4, the stride at 8, the page
    // count at 12, the path length at 16 and the password length at 20, then the texts.
    const QByteArray frame = job.frame();
    ASSERT_FALSE(frame.isEmpty());
    {
        QBuffer input;
        // Two frames back to back must read as two equal jobs, followed by a clean end of input.
        input.setData(frame + frame);
        input.open(QIODevice::ReadOnly);
        for (int k = 0; k < 2; ++k) {
            ZTPDFRenderJob read;
            ASSERT_EQ(ZTPDFRenderJob::read(input, read), ZTPDFRenderJob::ReadResult::Job);
            EXPECT_EQ(read.first, 2);
            EXPECT_EQ(read.stride, 3);
            EXPECT_EQ(read.pageCount, 9);
            EXPECT_EQ(read.path, job.path);
            EXPECT_EQ(read.password, job.password);
        }
        ZTPDFRenderJob none;
        EXPECT_EQ(ZTPDFRenderJob::read(input, none), ZTPDFRenderJob::ReadResult::EndOfInput);
    }
    // Copy of the frame with one 32-bit field overwritten in little-endian order.
    const auto withNumber = [&](int at, std::uint32_t value) {
        QByteArray changed = frame;
        const std::uint32_t little = qToLittleEndian(value);
        changed.replace(at, 4, QByteArray(reinterpret_cast<const char *>(&little), 4));
        return changed;
    };
    // Each faulty frame differs from the good one in one respect: the tag, its length, a first
    // page not below the count, a zero stride or page count, an empty or overlong path, or an
    // overlong password.
    const struct
    {
        const char *what;
        QByteArray bytes;
    } faulty[] = {
        {"another tag", QByteArray("JOB2") + frame.mid(4)},
        {"cut in the head", frame.left(10)},
        {"cut in the texts", frame.chopped(1)},
        {"first page past the count", withNumber(4, 9)},
        {"no stride", withNumber(8, 0)},
        {"no pages", withNumber(12, 0)},
        {"no path", withNumber(16, 0)},
        {"a path longer than allowed", withNumber(16, ZTPDFRenderJob::kMostTextBytes + 1)},
        {"a password longer than allowed", withNumber(20, 0xFFFFFFFFu)},
    };
    for (const auto &entry : faulty) {
        SCOPED_TRACE(entry.what);
        QBuffer input;
        input.setData(entry.bytes);
        input.open(QIODevice::ReadOnly);
        ZTPDFRenderJob read;
        EXPECT_EQ(ZTPDFRenderJob::read(input, read), ZTPDFRenderJob::ReadResult::Faulty);
    }
    ZTPDFRenderJob unsendable = job;
    // The writer refuses the same faults: a first page equal to the count, or a password over the
    // limit, gives an empty frame.
    unsendable.first = 9;
    EXPECT_TRUE(unsendable.frame().isEmpty());
    unsendable = job;
    unsendable.password = QString(ZTPDFRenderJob::kMostTextBytes + 1, QLatin1Char('x'));
    EXPECT_TRUE(unsendable.frame().isEmpty());
}

// --- The helpers' stream

namespace {

// A 32-bit field in little-endian order, as the stream stores it.
QByteArray number(std::uint32_t value)
{
    const std::uint32_t little = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char *>(&little), sizeof little);
}

// A page frame is the 4-byte tag, the index, width, height and byte count, then the bytes; the
// count can be given apart from the bytes to fake a wrong length.
QByteArray pageFrame(std::uint32_t index, std::uint32_t width, std::uint32_t height, const QByteArray &bytes,
                     std::optional<std::uint32_t> count = std::nullopt)
{
    return QByteArray(ZTRenderedPageFormat::kPageTag, 4) + number(index) + number(width) + number(height)
        + number(count.value_or(std::uint32_t(bytes.size()))) + bytes;
}

// Copies all sizeof bytes of the header constant.
QByteArray header()
{
    return QByteArray(ZTRenderedPageFormat::kHeader, sizeof ZTRenderedPageFormat::kHeader);
}

// An end frame is its tag and the number of pages sent.
QByteArray endFrame(std::uint32_t count)
{
    return QByteArray(ZTRenderedPageFormat::kEndTag, 4) + number(count);
}

// A 4 x 3 gray picture with a dark pixel, packed.
QByteArray packedPicture()
{
    // pixels[5] is row 1, column 1 of a 4-wide buffer.
    ZTGrayBuffer gray(4, 3);
    gray.pixels[5] = 0;
    return ZTPackedGray::pack(gray)->data();
}

} // namespace

TEST(ZTRenderedPageReaderTest, ReadsWhatTheWriterWroteInAnyPieces)
{
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    ZTRenderedPageWriter writer(device);
    ZTGrayBuffer gray(4, 3);
    gray.pixels[5] = 0;
    ASSERT_TRUE(writer.writeHeader());
    // Page 1 carries the picture; page 3 gets an empty buffer, matching its empty expected size.
    ASSERT_TRUE(writer.writePage(1, gray));
    ASSERT_TRUE(writer.writePage(3, ZTGrayBuffer()));
    ASSERT_TRUE(writer.writeEnd(2));
    const QByteArray stream = device.data();

    // Feeding 1 byte, 7 bytes or the whole stream at a time must give the same two pages, since
    // frames may arrive split anywhere.
    for (const qsizetype piece : {qsizetype(1), qsizetype(7), stream.size()}) {
        SCOPED_TRACE(piece);
        // Asks for pages 1 and 3; sizes are indexed by page, so page 1 expects 4 × 3 and page 3 no
        // picture.
        ZTRenderedPageReader reader({1, 3}, {QSize(4, 3), QSize(4, 3), QSize(9, 9), QSize()});
        QList<ZTRenderedPageReader::Page> pages;
        for (qsizetype at = 0; at < stream.size(); at += piece) {
            ASSERT_TRUE(reader.feed(stream.mid(at, piece))) << reader.error().toStdString();
            pages += reader.takePages();
        }
        EXPECT_TRUE(reader.isComplete());
        ASSERT_EQ(pages.size(), 2);
        EXPECT_EQ(pages[0].index, 1);
        ASSERT_TRUE(pages[0].packed);
        EXPECT_EQ(pages[0].packed->unpack().pixels, gray.pixels);
        EXPECT_EQ(pages[1].index, 3);
        // A page written from an empty buffer arrives with no packed picture.
        EXPECT_FALSE(pages[1].packed);
    }
}

TEST(ZTRenderedPageReaderTest, RefusesAnythingButThePagesAskedFor)
{
    const QByteArray picture = packedPicture();
    const struct
    {
        const char *label;
        QByteArray stream;
    } cases[] = {
        {"another header", QByteArray("MRVRNDR2") + pageFrame(0, 4, 3, picture)},
        {"an unknown frame", header() + QByteArray("JUNK") + number(0)},
        {"a page not asked for", header() + pageFrame(1, 4, 3, picture)},
        {"pages out of order", header() + pageFrame(2, 9, 9, picture)},
        {"a wider page", header() + pageFrame(0, 5, 3, picture)},
        {"a taller page", header() + pageFrame(0, 4, 4, picture)},
        {"more bytes than the page can need", header() + pageFrame(0, 4, 3, QByteArray(), 1u << 30)},
        {"no bytes for a picture", header() + pageFrame(0, 4, 3, QByteArray())},
        {"a picture for a page without one", header() + pageFrame(0, 4, 3, picture) + pageFrame(1, 4, 3, picture)},
        {"the end too soon", header() + pageFrame(0, 4, 3, picture) + endFrame(1)},
        {"a wrong count at the end",
         header() + pageFrame(0, 4, 3, picture) + pageFrame(1, 0, 0, QByteArray()) + endFrame(3)},
        {"bytes after the end",
         header() + pageFrame(0, 4, 3, picture) + pageFrame(1, 0, 0, QByteArray()) + endFrame(2) + "x"},
    };
    for (const auto &c : cases) {
        // Every case asks for pages 0 and 1, page 0 a 4 × 3 picture and page 1 none; each stream
        // breaks one rule, such as order, size, byte count or the count at the end.
        ZTRenderedPageReader reader({0, 1}, {QSize(4, 3), QSize()});
        EXPECT_FALSE(reader.feed(c.stream)) << c.label;
        EXPECT_FALSE(reader.error().isEmpty()) << c.label;
        EXPECT_FALSE(reader.isComplete()) << c.label;
        // After a fault, even a valid end frame is refused.
        EXPECT_FALSE(reader.feed(endFrame(2))) << c.label << ": a faulty stream stays faulty";
    }

    // A stream cut short is not faulty yet, but not complete either.
    ZTRenderedPageReader reader({0, 1}, {QSize(4, 3), QSize()});
    // Two bytes short of a whole page frame: the bytes are accepted, but the page is held back
    // until it is complete.
    EXPECT_TRUE(reader.feed(header() + pageFrame(0, 4, 3, picture).chopped(2)));
    EXPECT_TRUE(reader.takePages().isEmpty());
    EXPECT_FALSE(reader.isComplete());
}

TEST(ZTRenderedPageReaderTest, AFailureInsteadOfPagesIsARefusalAndNothingElse)
{
    // A failure frame is the tag plus a 32-bit code, 8 bytes in all; 6 bytes leave it unfinished,
    // and the rest ends the stream with refusal 3.
    const QByteArray failure = QByteArray(ZTRenderedPageFormat::kFailTag, 4) + number(3);
    ZTRenderedPageReader refused({0}, {QSize(4, 3)});
    EXPECT_TRUE(refused.feed(failure.left(6))) << "not whole yet";
    EXPECT_FALSE(refused.feed(failure.mid(6)));
    EXPECT_EQ(refused.refusal(), 3);
    EXPECT_FALSE(refused.isComplete());

    ZTRenderedPageReader afterPages({0, 1}, {QSize(4, 3), QSize()});
    // A failure after a page, or one followed by extra bytes, is a fault whose refusal stays 0.
    EXPECT_FALSE(afterPages.feed(header() + pageFrame(0, 4, 3, packedPicture()) + failure));
    EXPECT_EQ(afterPages.refusal(), 0) << "a failure only stands for the whole answer";
    ZTRenderedPageReader trailing({0}, {QSize(4, 3)});
    EXPECT_FALSE(trailing.feed(failure + "x"));
    EXPECT_EQ(trailing.refusal(), 0);
}

TEST(ZTRenderedPageReaderTest, SpansThatDoNotCoverThePictureUnpackToNothing)
{
    // One span of 2 white and 3 copied pixels: 5 of the 12 pixels.
    const QByteArray spans = number(2) + number(3) + QByteArray(3, '\0');
    ZTRenderedPageReader reader({0}, {QSize(4, 3)});
    ASSERT_TRUE(reader.feed(header() + pageFrame(0, 4, 3, spans) + endFrame(1)));
    const QList<ZTRenderedPageReader::Page> pages = reader.takePages();
    ASSERT_EQ(pages.size(), 1);
    ASSERT_TRUE(pages[0].packed);
    EXPECT_TRUE(pages[0].packed->unpack().isNull());
}
