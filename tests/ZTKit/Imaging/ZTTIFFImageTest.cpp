/*
 * Tests ZTTIFFImage end to end. The fax TIFF it writes is checked with libtiff's command-line
 * tools where they are installed, and files from those tools and from hand-built tag lists are
 * decoded. Its resolution handling, binarisation on write, page numbering, asynchronous decoding
 * with cancellation, thumbnail records and page placement are checked too. Three random binary
 * pages at fax size and their TIFF encoding are built once for the suite and only read by the
 * tests, while each test gets its own temporary directory. Asynchronous answers are awaited with
 * ZTWaitUntil for up to kWaitMs.
 */
#include "Imaging/ZTTIFFImage.h"

#include "ZTTIFFTestFiles.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

using namespace ZTTIFFTest;

namespace {

// Upper bound on each wait for an asynchronous answer, in milliseconds.
constexpr int kWaitMs = 20000;

class ZTTIFFImageTest : public ::testing::Test
{
protected:
    // Built once before the first test and deleted after the last, so the three 1728 x 2200 pages
    // are encoded a single time for the whole suite.
    static void SetUpTestSuite()
    {
        s_pages = new QList<QImage>;
        for (std::uint32_t seed = 1; seed <= 3; ++seed)
            s_pages->append(binaryPage(ZTTIFFImage::kFaxPageWidth, ZTTIFFImage::kFaxPageHeight, seed));
        s_fax = new QByteArray(ZTTIFFImage::TIFFRepresentationWithImages(*s_pages));
    }
    static void TearDownTestSuite()
    {
        delete s_pages;
        delete s_fax;
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // EXPECT rather than ASSERT, as gtest allows ASSERT only in functions returning void; after a
    // failed write the path is still returned and the test fails later.
    QString writeFax(const QString &name = QStringLiteral("fax.tif")) const
    {
        const QString file = path(name);
        EXPECT_TRUE(writeFile(file, *s_fax));
        return file;
    }
    // The first page as a raw single-strip G3 1-D stream, as a fax modem
    // delivers it.
    QByteArray rawG3Strip(const QString &tiffcp) const
    {
        const QString g3 = path(QStringLiteral("g3-1d.tif"));
        // Any failure on the way (a tiffcp error, no readable output, more than one strip, a short
        // read) gives an empty array, which the caller asserts against.
        if (runTool(tiffcp, {QStringLiteral("-c"), QStringLiteral("g3:1d"), writeFax(), g3}).exitCode != 0)
            return {};
        ZTTIFFHandle handle = ZTTIFFImage::TIFFReadHandleWithFilePath(g3);
        if (!handle || TIFFNumberOfStrips(handle.tiff()) != 1)
            return {};
        QByteArray raw(qsizetype(TIFFRawStripSize(handle.tiff(), 0)), '\0');
        if (TIFFReadRawStrip(handle.tiff(), 0, raw.data(), raw.size()) != raw.size())
            return {};
        return raw;
    }

    static QList<QImage> *s_pages;
    static QByteArray *s_fax;
    QTemporaryDir m_dir;
};

QList<QImage> *ZTTIFFImageTest::s_pages = nullptr;
QByteArray *ZTTIFFImageTest::s_fax = nullptr;

// Declares the tool's path as a local and skips the rest of the test when toolPath finds nothing,
// so these checks run only where libtiff's tools are installed.
#define REQUIRE_TOOL(variable, name)                                  \
    const QString variable = toolPath(QStringLiteral(name));          \
    if (variable.isEmpty())                                           \
        GTEST_SKIP() << name " is not installed (libtiff-tools)";

// --- What other fax software sees in our files

TEST_F(ZTTIFFImageTest, EveryWrittenPageIsAFineG3FaxPageForTiffinfo)
{
    REQUIRE_TOOL(tiffinfo, "tiffinfo");
    const ToolResult info = runTool(tiffinfo, {writeFax()});
    ASSERT_EQ(info.exitCode, 0) << info.output.constData();

    // The text is split at each directory heading; mid(1) drops whatever tiffinfo prints before
    // the first one, leaving one entry per page.
    const QStringList directories =
        QString::fromUtf8(info.output).split(QStringLiteral("TIFF Directory at offset")).mid(1);
    ASSERT_EQ(directories.size(), 3) << info.output.constData();
    for (int page = 0; page < 3; ++page) {
        const QString &text = directories.at(page);
        SCOPED_TRACE(text.toStdString());
        for (const char *expected : {"Subfile Type: multi-page document", "Image Width: 1728 Image Length: 2200",
                                     "Resolution: 204, 196 pixels/inch", "Bits/Sample: 1",
                                     "Compression Scheme: CCITT Group 3", "Photometric Interpretation: min-is-white",
                                     "Rows/Strip: 2200", "2-d encoding"})
            EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
        // Each page names its own place out of 3, for example "Page Number: 2-3" on the second.
        EXPECT_TRUE(text.contains(QStringLiteral("Page Number: %1-3").arg(page + 1)));
    }
}

TEST_F(ZTTIFFImageTest, TiffinfoDecodesEveryStripAndTiffcpCopiesTheFile)
{
    REQUIRE_TOOL(tiffinfo, "tiffinfo");
    REQUIRE_TOOL(tiffcp, "tiffcp");
    const QString fax = writeFax();

    const ToolResult decoded = runTool(tiffinfo, {QStringLiteral("-D"), fax});
    EXPECT_EQ(decoded.exitCode, 0);
    // "rror" matches both "Error" and "error" in the decoding output.
    EXPECT_FALSE(decoded.output.contains("rror")) << decoded.output.left(2000).constData();

    const QString copy = path(QStringLiteral("copy.tif"));
    const ToolResult copied = runTool(tiffcp, {fax, copy});
    ASSERT_EQ(copied.exitCode, 0) << copied.output.constData();
    // tiffcp rewrites the file its own way, yet the copy must decode to the original pages pixel
    // for pixel.
    const QList<ZTTIFFImage> pages = ZTTIFFImage::imagesWithContentsOfFile(copy);
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(firstDifference(pages[i].image(), s_pages->at(i)), -1) << "page " << i;
}

// --- Reading what other fax software writes

TEST_F(ZTTIFFImageTest, DecodesEveryFaxCodingThatTiffcpWrites)
{
    REQUIRE_TOOL(tiffcp, "tiffcp");
    const QString fax = writeFax();
    for (const char *coding : {"g3:1d", "g3:2d", "g3:1d:fill", "g4", "none"}) {
        SCOPED_TRACE(coding);
        // Colons are replaced, so "g3:1d:fill" is written to recoded-g3-1d-fill.tif.
        const QString out = path(QStringLiteral("recoded-%1.tif").arg(QString::fromLatin1(coding).replace(':', '-')));
        const ToolResult run = runTool(tiffcp, {QStringLiteral("-c"), QString::fromLatin1(coding), fax, out});
        ASSERT_EQ(run.exitCode, 0) << run.output.constData();

        const QList<ZTTIFFImage> pages = ZTTIFFImage::imagesWithData(readFile(out));
        ASSERT_EQ(pages.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(firstDifference(pages[i].image(), s_pages->at(i)), -1) << "page " << i;
    }
}

TEST_F(ZTTIFFImageTest, LowResolutionFaxComesOutAtDoubleHeight)
{
    REQUIRE_TOOL(tiffcp, "tiffcp");
    REQUIRE_TOOL(fax2tiff, "fax2tiff");
    // The first page's raw G3 1-D stream, rewrapped by fax2tiff at 98 lines per inch, makes a
    // standard-resolution page of 2200 coded rows.
    const QByteArray raw = rawG3Strip(tiffcp);
    ASSERT_FALSE(raw.isEmpty());
    const QString rawPath = path(QStringLiteral("page.g3"));
    ASSERT_TRUE(writeFile(rawPath, raw));
    const QString low = path(QStringLiteral("low.tif"));
    const ToolResult run = runTool(fax2tiff, {QStringLiteral("-M"), QStringLiteral("-R"), QStringLiteral("98"),
                                              QStringLiteral("-o"), low, rawPath});
    ASSERT_EQ(run.exitCode, 0) << run.output.constData();

    const QByteArray data = readFile(low);
    const QList<ZTTIFFImage> pages = ZTTIFFImage::imagesWithData(data);
    ASSERT_EQ(pages.size(), 1);
    const ZTTIFFImage &page = pages.first();
    // 2200 rows at 98 dpi come out as 4400 with every row twice. height() and the page size report
    // the stretched height, while yResolution stays the file's 98.
    EXPECT_EQ(page.image().size(), QSize(1728, 4400));
    EXPECT_EQ(page.height(), 4400);
    EXPECT_EQ(page.yResolution(), 98);
    EXPECT_EQ(firstDifference(page.image(), repeatedRows(s_pages->first(), 2)), -1);
    EXPECT_EQ(ZTTIFFImage::pageSizesWithTIFFData(data), QList<QSizeF>{QSizeF(1728, 4400)});

    ZTTIFFHandle handle = ZTTIFFImage::TIFFReadHandleWithData(data);
    // The check answers false for 98 dpi, while the writer's 204 x 196 files answer true further
    // down.
    EXPECT_FALSE(ZTTIFFImage::isFaxResoulutionWithTIFFHandle(handle));
}

// Only a fax page at standard resolution (about 204 x 98 dpi, however the
// file states it) has its rows doubled; resolutions are read in dots per inch.
TEST_F(ZTTIFFImageTest, OnlyStandardFaxResolutionIsStretched)
{
    constexpr std::uint32_t kInch = RESUNIT_INCH, kCentimetre = RESUNIT_CENTIMETER, kNone = RESUNIT_NONE;
    // Centimetre values are multiplied by 2.54: 80 px/cm is 203.2 dpi, 38.5 is 97.79 and 77 is
    // 195.58. Standard cases double the 10 rows to 20, and the fine, photo, 65-line and
    // no-resolution cases keep 10.
    const struct
    {
        const char *name;
        std::vector<std::uint32_t> x, y; // rationals; empty: no tag
        std::uint32_t unit;
        int height;
        double xDpi, yDpi;
    } cases[] = {
        {"fine fax", {204, 1}, {196, 1}, kInch, 10, 204, 196},
        {"standard fax", {204, 1}, {98, 1}, kInch, 20, 204, 98},
        {"standard fax, 200 x 100", {200, 1}, {100, 1}, kInch, 20, 200, 100},
        {"standard fax in pixels per centimetre (80 x 38.5)", {80, 1}, {385, 10}, kCentimetre, 20, 203.2, 97.79},
        {"fine fax in pixels per centimetre", {80, 1}, {77, 1}, kCentimetre, 10, 203.2, 195.58},
        {"72 dpi photo", {72, 1}, {72, 1}, kInch, 10, 72, 72},
        {"96 dpi picture", {96, 1}, {96, 1}, kInch, 10, 96, 96},
        {"65 lines per inch", {204, 1}, {65, 1}, kInch, 10, 204, 65},
        {"no resolution", {}, {}, kInch, 10, 0, 0},
        {"no unit: a ratio only", {204, 1}, {98, 1}, kNone, 20, 204, 98},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Field> fields{
            {TIFFTAG_IMAGEWIDTH, TIFF_LONG, {8}},
            {TIFFTAG_IMAGELENGTH, TIFF_LONG, {10}},
            {TIFFTAG_BITSPERSAMPLE, TIFF_SHORT, {8}},
            {TIFFTAG_COMPRESSION, TIFF_SHORT, {COMPRESSION_NONE}},
            {TIFFTAG_PHOTOMETRIC, TIFF_SHORT, {PHOTOMETRIC_MINISBLACK}},
            {TIFFTAG_ROWSPERSTRIP, TIFF_LONG, {10}},
            {TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG, {80}},
            {TIFFTAG_RESOLUTIONUNIT, TIFF_SHORT, {c.unit}},
        };
        // An empty rational leaves its tag out of the file, which reads back as 0 dpi.
        if (!c.x.empty())
            fields.push_back({TIFFTAG_XRESOLUTION, TIFF_RATIONAL, c.x});
        if (!c.y.empty())
            fields.push_back({TIFFTAG_YRESOLUTION, TIFF_RATIONAL, c.y});
        // 80 bytes of 0x80 fill the 8 x 10 page with mid-gray.
        const QByteArray file = buildTIFF(fields, QByteArray(80, '\x80'));
        const ZTTIFFImage page = ZTTIFFImage::imageFromTIFFData(file, 0);
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page.image().size(), QSize(8, c.height));
        EXPECT_EQ(page.height(), c.height);
        EXPECT_NEAR(page.xResolution(), c.xDpi, 0.01);
        EXPECT_NEAR(page.yResolution(), c.yDpi, 0.01);
        EXPECT_FALSE(page.isDamaged());
        EXPECT_EQ(ZTTIFFImage::pageSizesWithTIFFData(file), QList<QSizeF>{QSizeF(8, c.height)});
    }
}

// Files laid out in every other way a bilevel page can be stored, built by
// hand, decode to the same pixels as a fax page.
TEST_F(ZTTIFFImageTest, OtherPixelLayoutsDecodeToTheSamePage)
{
    // 61 pixels pack into 8 bytes a row with the last 3 bits unused, so row padding is exercised.
    const QImage page = binaryPage(61, 23, 9);   // odd width: padded rows
    // setIsBlack picks what a set bit means: true for min-is-white, where 1 is black, and false
    // for min-is-black, where 1 is white.
    const auto packed = [&](bool setIsBlack) {
        QByteArray bits;
        for (int y = 0; y < page.height(); ++y) {
            QByteArray row((page.width() + 7) / 8, '\0');
            for (int x = 0; x < page.width(); ++x)
                if ((page.pixel(x, y) == qRgb(0, 0, 0)) == setIsBlack)
                    row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
            bits.append(row);
        }
        return bits;
    };
    // bottomUp stores the last row first, matching ORIENTATION_BOTLEFT, so the decoder must flip
    // it back.
    const auto gray = [&](bool bottomUp) {
        QByteArray bytes;
        for (int y = 0; y < page.height(); ++y) {
            const int source = bottomUp ? page.height() - 1 - y : y;
            bytes.append(reinterpret_cast<const char *>(page.constScanLine(source)), page.width());
        }
        return bytes;
    };
    const auto fields = [&](std::uint32_t bits, std::uint32_t photometric, std::uint32_t orientation, qsizetype bytes) {
        return std::vector<Field>{
            {TIFFTAG_IMAGEWIDTH, TIFF_LONG, {std::uint32_t(page.width())}},
            {TIFFTAG_IMAGELENGTH, TIFF_LONG, {std::uint32_t(page.height())}},
            {TIFFTAG_BITSPERSAMPLE, TIFF_SHORT, {bits}},
            {TIFFTAG_COMPRESSION, TIFF_SHORT, {COMPRESSION_NONE}},
            {TIFFTAG_PHOTOMETRIC, TIFF_SHORT, {photometric}},
            {TIFFTAG_ORIENTATION, TIFF_SHORT, {orientation}},
            {TIFFTAG_ROWSPERSTRIP, TIFF_LONG, {std::uint32_t(page.height())}},
            {TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG, {std::uint32_t(bytes)}},
        };
    };
    const struct
    {
        const char *name;
        QByteArray file;
    } cases[] = {
        {"1-bit min-is-white", buildTIFF(fields(1, PHOTOMETRIC_MINISWHITE, 1, packed(true).size()), packed(true))},
        {"1-bit min-is-black", buildTIFF(fields(1, PHOTOMETRIC_MINISBLACK, 1, packed(false).size()), packed(false))},
        {"8-bit gray", buildTIFF(fields(8, PHOTOMETRIC_MINISBLACK, 1, gray(false).size()), gray(false))},
        {"8-bit gray bottom-up", buildTIFF(fields(8, PHOTOMETRIC_MINISBLACK, ORIENTATION_BOTLEFT, gray(true).size()),
                                           gray(true))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ZTTIFFImage decoded = ZTTIFFImage::imageFromTIFFData(c.file, 0);
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(firstDifference(decoded.image(), page), -1);
    }
}

// --- Writing

TEST_F(ZTTIFFImageTest, RoundTripKeepsBinarisedPixelsOfEveryImageLayout)
{
    // Grays on both sides of the threshold, in rows whose stride is padded.
    QImage gray(1001, 40, QImage::Format_Grayscale8);
    // Values (7x + 31y) mod 256 give grays on both sides of the threshold. A 1001-byte gray row is
    // padded to the next multiple of 4, 1004, which the assert below confirms.
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x)
            gray.scanLine(y)[x] = uchar((x * 7 + y * 31) % 256);
    ASSERT_GT(gray.bytesPerLine(), gray.width());

    const struct
    {
        const char *name;
        QImage image;
    } cases[] = {
        {"gray, padded rows", gray},
        {"RGB32", gray.convertToFormat(QImage::Format_RGB32)},
        {"ARGB32 premultiplied", gray.convertToFormat(QImage::Format_ARGB32_Premultiplied)},
        {"RGB888, padded rows", gray.convertToFormat(QImage::Format_RGB888)},
        {"gray 16-bit", gray.convertToFormat(QImage::Format_Grayscale16)},
        {"full fax page", s_pages->first()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray tiff = ZTTIFFImage::TIFFRepresentationWithImages({c.image});
        const QList<ZTTIFFImage> pages = ZTTIFFImage::imagesWithData(tiff);
        ASSERT_EQ(pages.size(), 1);
        // Conversions keep gray's size, so they are compared with the thresholded gray itself;
        // only the full fax page, of another size, is compared with its own thresholding.
        EXPECT_EQ(firstDifference(pages.first().image(), thresholded(gray.size() == c.image.size() ? gray : c.image)),
                  -1);
    }
}

TEST_F(ZTTIFFImageTest, LuminanceBelow127IsWrittenBlack)
{
    const struct
    {
        QRgb colour;
        uchar written;
    } cases[] = {
        {qRgb(126, 126, 126), 0},
        {qRgb(127, 127, 127), 255},
        {qRgb(255, 110, 0), 255},   // 0.3 R + 0.59 G + 0.11 B = 141
        {qRgb(0, 110, 255), 0},     // 92: the weights are not swapped
    };
    // One pixel per case, in a single row, so decoded column x answers case x.
    QImage image(int(std::size(cases)), 1, QImage::Format_RGB32);
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, 0, cases[x].colour);
    const QImage decoded = ZTTIFFImage::imageFromTIFFData(ZTTIFFImage::TIFFRepresentationWithImages({image}), 0).image();
    ASSERT_EQ(decoded.size(), image.size());
    for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(decoded.constScanLine(0)[x], cases[x].written) << "case " << x;
}

TEST_F(ZTTIFFImageTest, PagesAreNumberedByWhatWasWrittenOutOfTheInputCount)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(binaryPage(80, 60, 4).save(&buffer, "PNG"));

    // The middle entry is not an image and writes no page. The total stays the input count, 3,
    // while the written pages are numbered 1 and 2.
    const QByteArray tiff = ZTTIFFImage::TIFFRepresentationWithImageDatas({png, QByteArray("not an image"), png});
    ZTTIFFHandle handle = ZTTIFFImage::TIFFReadHandleWithData(tiff);
    ASSERT_EQ(TIFFNumberOfDirectories(handle.tiff()), 2u);
    for (std::uint16_t page = 0; page < 2; ++page) {
        ASSERT_TRUE(TIFFSetDirectory(handle.tiff(), page));
        std::uint16_t number = 0, total = 0;
        ASSERT_TRUE(TIFFGetField(handle.tiff(), TIFFTAG_PAGENUMBER, &number, &total));
        EXPECT_EQ(number, page + 1);
        EXPECT_EQ(total, 3);
    }

    // When no input gives a page, the result is a null array.
    EXPECT_TRUE(ZTTIFFImage::TIFFRepresentationWithImageDatas({QByteArray("junk"), QByteArray()}).isNull());
    EXPECT_TRUE(ZTTIFFImage::TIFFRepresentationWithImages({QImage()}).isNull());
}

TEST_F(ZTTIFFImageTest, OneBitPicturesAreWrittenAsTheirColoursSay)
{
    // Odd width, so the last byte of every row has spare bits Qt leaves as
    // they happen to be.
    const QImage page = binaryPage(1001, 50, 5);
    QImage mono = page.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    QImage inverted = mono;
    // Swapping the colour table and inverting the bits gives the same picture with black at index
    // 0.
    inverted.setColorTable({mono.color(1), mono.color(0)});
    inverted.invertPixels();
    QImage tinted = mono;
    tinted.setColorTable({qRgb(200, 220, 255), qRgb(90, 0, 40)});
    QImage allBlack = mono;
    allBlack.setColorTable({qRgb(0, 0, 0), qRgb(10, 10, 10)});
    // 1001 / 8 = 125, and byte 125 holds pixel 1000 in its top bit; OR-ing 0x7F sets the seven
    // bits after it. Writing through scanLine detaches mono from the copies taken above, so
    // inverted, tinted and allBlack keep their rows as converted.
    for (int y = 0; y < mono.height(); ++y)
        mono.scanLine(y)[mono.width() / 8] |= 0x7F;

    const struct
    {
        const char *name;
        QImage image;
    } cases[] = {
        {"1-bit, black index 1, dirty row ends", mono},
        {"1-bit, black index 0", inverted},
        {"1-bit, least significant bit first", mono.convertToFormat(QImage::Format_MonoLSB)},
        {"1-bit, coloured table", tinted},
        {"1-bit, both colours dark", allBlack},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage colour = c.image.convertToFormat(QImage::Format_ARGB32);
        // Each 1-bit layout must give the very same file bytes as its ARGB32 conversion, so only
        // the colours its table gives matter.
        EXPECT_EQ(ZTTIFFImage::TIFFRepresentationWithImages({c.image}),
                  ZTTIFFImage::TIFFRepresentationWithImages({colour}));
    }
}

TEST_F(ZTTIFFImageTest, ManyPagesKeepTheirOrder)
{
    // More pages than are decoded at once, with pictures that are left out.
    QList<QByteArray> datas;
    QList<QImage> expected;
    for (std::uint32_t seed = 1; seed <= 23; ++seed) {
        // Seeds 7, 14 and 21 become junk, leaving 20 pages out of 23 inputs, and the decoded order
        // must match the expected list.
        if (seed % 7 == 0) {
            datas.append(QByteArray("not an image"));
            continue;
        }
        const QImage page = binaryPage(120, 90, seed);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(page.save(&buffer, "PNG"));
        datas.append(png);
        expected.append(page);
    }
    const QList<ZTTIFFImage> pages = ZTTIFFImage::imagesWithData(ZTTIFFImage::TIFFRepresentationWithImageDatas(datas));
    ASSERT_EQ(pages.size(), expected.size());
    for (qsizetype i = 0; i < pages.size(); ++i)
        EXPECT_EQ(firstDifference(pages[i].image(), thresholded(expected[i])), -1) << "page " << i;
}

TEST_F(ZTTIFFImageTest, WriterRefusesHandlesNotOpenForWriting)
{
    ZTTIFFHandle reader = ZTTIFFImage::TIFFReadHandleWithData(*s_fax);
    // A read handle and a default, empty handle are both refused.
    EXPECT_FALSE(ZTTIFFImage::writeImage(s_pages->first(), reader, 0, 1));
    ZTTIFFHandle none;
    EXPECT_FALSE(ZTTIFFImage::writeImage(s_pages->first(), none, 0, 1));
}

TEST_F(ZTTIFFImageTest, FileWriterReplacesOnlyWithACompleteFax)
{
    const QString file = path(QStringLiteral("out.tif"));
    ASSERT_TRUE(writeFile(file, "previous content"));

    // Two null images make no fax, and the earlier file content must survive untouched.
    EXPECT_FALSE(ZTTIFFImage::createTIFFWithImages({QImage(), QImage()}, file));
    EXPECT_EQ(readFile(file), QByteArray("previous content"));

    std::optional<bool> answer;
    // With a completion callback the write finishes later; the callback must run on the main
    // thread, and the file must then equal the suite's in-memory fax byte for byte.
    ZTTIFFImage::createTIFFWithImages(*s_pages, file, [&](bool success) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        answer = success;
    });
    ASSERT_TRUE(ZTWaitUntil([&] { return answer.has_value(); }, kWaitMs));
    EXPECT_TRUE(*answer);
    EXPECT_EQ(ZTTIFFImage::pageCountWithTIFF(file), 3);
    EXPECT_EQ(readFile(file), *s_fax);
}

// --- Reading

TEST_F(ZTTIFFImageTest, DecodedPagesCarryTheirPlaceAndResolution)
{
    const QString file = writeFax();
    EXPECT_EQ(ZTTIFFImage::pageCountWithTIFF(file), 3);
    EXPECT_EQ(ZTTIFFImage::pageCountWithTIFFData(*s_fax), 3);

    // Index 2 is the third page; indices 3 and -1 lie past either end and give a null image.
    const ZTTIFFImage page = ZTTIFFImage::imageFromTIFF(file, 2);
    EXPECT_EQ(page.index(), 2);
    EXPECT_EQ(page.width(), 1728);
    EXPECT_EQ(page.height(), 2200);
    EXPECT_EQ(page.xResolution(), 204);
    EXPECT_EQ(page.yResolution(), 196);
    EXPECT_EQ(page.image().format(), QImage::Format_Grayscale8);
    EXPECT_EQ(page.image().devicePixelRatio(), 1.0);
    EXPECT_EQ(firstDifference(page.image(), s_pages->at(2)), -1);

    EXPECT_TRUE(ZTTIFFImage::imageFromTIFFData(*s_fax, 3).isNull());
    EXPECT_TRUE(ZTTIFFImage::imageFromTIFFData(*s_fax, -1).isNull());
}

TEST_F(ZTTIFFImageTest, MaxCountLimitsTheLeadingPages)
{
    const struct
    {
        int maxCount;
        qsizetype pages;
    } cases[] = {{0, 3}, {-4, 3}, {1, 1}, {2, 2}, {3, 3}, {9, 3}};
    for (const auto &c : cases) {
        const QList<ZTTIFFImage> pages = ZTTIFFImage::imagesWithData(*s_fax, c.maxCount);
        ASSERT_EQ(pages.size(), c.pages) << "maxCount " << c.maxCount;
        for (qsizetype i = 0; i < pages.size(); ++i)
            EXPECT_EQ(pages[i].index(), i);
    }
}

TEST_F(ZTTIFFImageTest, PageSizesAndMediaBoxComeFromTheTags)
{
    const QByteArray tiff = ZTTIFFImage::TIFFRepresentationWithImages({QImage(300, 900, QImage::Format_Grayscale8),
                                                                       QImage(1200, 100, QImage::Format_Grayscale8)});
    EXPECT_EQ(ZTTIFFImage::pageSizesWithTIFFData(tiff), (QList<QSizeF>{QSizeF(300, 900), QSizeF(1200, 100)}));
    ZTTIFFHandle handle = ZTTIFFImage::TIFFReadHandleWithData(tiff);
    // The media box takes the greatest width and the greatest height, here from different pages:
    // 1200 from the second and 900 from the first.
    EXPECT_EQ(ZTTIFFImage::mediaBoxSizeWithTIFFHandle(handle), QSizeF(1200, 900));
    EXPECT_TRUE(ZTTIFFImage::isFaxResoulutionWithTIFFHandle(handle));

    ZTTIFFHandle none;
    // A default handle gives a 0 x 0 box, and a missing file gives no sizes.
    EXPECT_EQ(ZTTIFFImage::mediaBoxSizeWithTIFFHandle(none), QSizeF(0, 0));
    EXPECT_TRUE(ZTTIFFImage::pageSizesWithTIFF(path(QStringLiteral("missing.tif"))).isEmpty());
}

TEST_F(ZTTIFFImageTest, NothingToOpenGivesNoHandle)
{
    const QString empty = path(QStringLiteral("empty.tif"));
    ASSERT_TRUE(writeFile(empty, QByteArray()));
    EXPECT_TRUE(ZTTIFFImage::TIFFReadHandleWithData(QByteArray()).isNull());
    // The little-endian TIFF signature followed by junk is still refused.
    EXPECT_TRUE(ZTTIFFImage::TIFFReadHandleWithData(QByteArray("II*\0garbage", 11)).isNull());
    EXPECT_TRUE(ZTTIFFImage::TIFFReadHandleWithFilePath(path(QStringLiteral("missing.tif"))).isNull());
    EXPECT_TRUE(ZTTIFFImage::TIFFHandleWithFilePath(path(QStringLiteral("missing.tif")), false, true).isNull());
    // An existing but empty file opens to no handle either.
    EXPECT_TRUE(ZTTIFFImage::TIFFReadHandleWithFilePath(empty).isNull());
    EXPECT_TRUE(ZTTIFFImage::imagesWithContentsOfFile(path(QStringLiteral("missing.tif"))).isEmpty());
    EXPECT_EQ(ZTTIFFImage::pageCountWithTIFFData(QByteArray("plain text")), 0);
}

TEST_F(ZTTIFFImageTest, BitmapBytesAreBlueGreenRedAlpha)
{
    const struct
    {
        const char *name;
        QImage::Format format;
        QColor colour;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"opaque", QImage::Format_RGB888, QColor(10, 20, 30), {30, 20, 10, 255}},
        {"half transparent, premultiplied", QImage::Format_ARGB32, QColor(200, 100, 50, 128), {25, 50, 100, 128}},
    };
    // The ARGB32 case comes out premultiplied: 200, 100 and 50 scaled by 128 / 255 give about 100,
    // 50 and 25, stored blue first, and the tolerance of 1 absorbs rounding.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(3, 2, c.format);
        image.fill(c.colour);
        std::vector<std::uint8_t> data;
        int width = 0, height = 0;
        ASSERT_TRUE(ZTTIFFImage::getImageData(image, data, width, height));
        EXPECT_EQ(width, 3);
        EXPECT_EQ(height, 2);
        // 3 x 2 pixels at 4 bytes each is 24 bytes; bytes 20 to 23 are the last pixel.
        ASSERT_EQ(data.size(), 24u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(data[20 + i], c.bytes[i], 1) << "byte " << i;
    }
    std::vector<std::uint8_t> data;
    int width = 0, height = 0;
    EXPECT_FALSE(ZTTIFFImage::getImageData(QImage(), data, width, height));
}

// --- Asynchronous decoding

TEST_F(ZTTIFFImageTest, AsyncDecodeReportsEachPageThenTheResultOnTheMainThread)
{
    QList<double> percents;
    QList<int> done;
    std::optional<QList<ZTTIFFImage>> result;
    QVariant info;
    QThread *mainThread = QCoreApplication::instance()->thread();

    // Progress comes once per decoded page with the count done, the total, and 100 * done / total
    // percent: 33.3, 66.7 and 100 for three pages. The result callback gets the input back as
    // userInfo: the data here, and the path for decodeTIFF below.
    const ZTImagingOperationPtr operation = ZTTIFFImage::decodeTIFFData(
        *s_fax,
        [&](int pages, int count, double percent) {
            EXPECT_EQ(QThread::currentThread(), mainThread);
            EXPECT_EQ(count, 3);
            done << pages;
            percents << percent;
        },
        [&](const QVariant &userInfo, const QList<ZTTIFFImage> &pages) {
            EXPECT_EQ(QThread::currentThread(), mainThread);
            info = userInfo;
            result = pages;
        });
    ASSERT_TRUE(operation);
    ASSERT_TRUE(ZTWaitUntil([&] { return result.has_value(); }, kWaitMs));
    EXPECT_EQ(done, (QList<int>{1, 2, 3}));
    ASSERT_EQ(percents.size(), 3);
    EXPECT_NEAR(percents[0], 100.0 / 3, 1e-9);
    EXPECT_EQ(percents[2], 100.0);
    EXPECT_EQ(info.toByteArray(), *s_fax);
    ASSERT_EQ(result->size(), 3);
    EXPECT_EQ(firstDifference(result->at(1).image(), s_pages->at(1)), -1);

    std::optional<QString> decodedPath;
    const QString file = writeFax();
    // A null progress callback is allowed; only the result is reported.
    ZTTIFFImage::decodeTIFF(file, nullptr, [&](const QVariant &userInfo, const QList<ZTTIFFImage> &pages) {
        decodedPath = userInfo.toString();
        EXPECT_EQ(pages.size(), 3);
    });
    ASSERT_TRUE(ZTWaitUntil([&] { return decodedPath.has_value(); }, kWaitMs));
    EXPECT_EQ(*decodedPath, file);
}

TEST_F(ZTTIFFImageTest, AsyncDecodeOfNothingAnswersAtOnce)
{
    bool answered = false;
    // Data with no pages starts no operation: the result callback runs with empty pages before
    // decodeTIFFData returns, so answered is already set.
    const ZTImagingOperationPtr operation =
        ZTTIFFImage::decodeTIFFData(QByteArray("junk"), nullptr, [&](const QVariant &userInfo, const QList<ZTTIFFImage> &pages) {
            answered = true;
            EXPECT_EQ(userInfo.toByteArray(), QByteArray("junk"));
            EXPECT_TRUE(pages.isEmpty());
        });
    EXPECT_FALSE(operation);
    EXPECT_TRUE(answered);
}

TEST_F(ZTTIFFImageTest, CancelledDecodeReportsNothingMore)
{
    // Cancelled before the work starts, and from the first progress report,
    // when later reports may already be queued.
    for (const bool cancelAtOnce : {true, false}) {
        SCOPED_TRACE(cancelAtOnce ? "at once" : "from the first report");
        int progressReports = 0;
        int results = 0;
        ZTImagingOperationPtr operation;
        operation = ZTTIFFImage::decodeTIFFData(
            *s_fax,
            [&](int, int, double) {
                ++progressReports;
                operation->cancel();
            },
            [&](const QVariant &, const QList<ZTTIFFImage> &) { ++results; });
        ASSERT_TRUE(operation);
        if (cancelAtOnce)
            operation->cancel();
        operation->waitForFinished();
        // The condition never holds, so this only spends 100 ms, giving any report already queued
        // time to be delivered before the counts are checked.
        ZTWaitUntil([] { return false; }, 100);
        // Cancelled at once there is no report at all; cancelled from the first report there is
        // that one report and nothing after it; in neither case is there a result.
        EXPECT_EQ(progressReports, cancelAtOnce ? 0 : 1);
        EXPECT_EQ(results, 0);
    }
}

TEST_F(ZTTIFFImageTest, FileDecodeReportsPathAndPagesOnTheMainThread)
{
    const QString file = writeFax();
    std::optional<QList<ZTTIFFImage>> pages;
    ZTTIFFImage::decodeImagesWithTIFFPath(file, [&](const QString &decoded, const QList<ZTTIFFImage> &result) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        EXPECT_EQ(decoded, file);
        pages = result;
    });
    ASSERT_TRUE(ZTWaitUntil([&] { return pages.has_value(); }, kWaitMs));
    EXPECT_EQ(pages->size(), 3);
}

// --- Thumbnails

TEST_F(ZTTIFFImageTest, ThumbnailFileHoldsOneJPEGPerPage)
{
    QList<QByteArray> list;
    // Each record is a 4-byte little-endian length followed by that many JPEG bytes, one record
    // per page, as the length check below shows; list receives the JPEGs alone.
    const QByteArray records = ZTTIFFImage::thumbnailsDataFromTIFFData(*s_fax, 0, &list);
    ASSERT_EQ(list.size(), 3);

    const QString file = path(QStringLiteral("fax.thum"));
    ASSERT_TRUE(writeFile(file, records));
    EXPECT_EQ(ZTTIFFImage::getThumbnailsDatasWithFile(file), list);
    for (const QByteArray &jpeg : list) {
        // Every record must be a JPEG, starting with the FF D8 start-of-image marker.
        EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
        // 200 wide, 200 x 2200 / 1728 high.
        EXPECT_EQ(QImage::fromData(jpeg, "JPEG").size(), QSize(200, 254));
    }
    EXPECT_EQ(qFromLittleEndian<quint32>(records.constData()), quint32(list.first().size()));

    // Limited to 2 pages, the records are two 4-byte lengths plus the first two JPEGs.
    EXPECT_EQ(ZTTIFFImage::thumbnailsDataFromTIFFData(*s_fax, 2, nullptr).size(),
              qsizetype(8 + list[0].size() + list[1].size()));
    // Data that is not a TIFF gives a null array.
    EXPECT_TRUE(ZTTIFFImage::thumbnailsDataFromTIFFData(QByteArray("junk"), 0, nullptr).isNull());
    EXPECT_EQ(ZTTIFFImage::thumbnailsFromTIFF(writeFax(), 2).size(), 2);
}

TEST_F(ZTTIFFImageTest, ThumbnailFileWithACutLastRecordGivesTheWholeRecordsOnly)
{
    QList<QByteArray> list;
    const QByteArray records = ZTTIFFImage::thumbnailsDataFromTIFFData(*s_fax, 0, &list);
    ASSERT_EQ(list.size(), 3);
    // Offset of the last record's 4-byte length field.
    const qsizetype lastStart = records.size() - list[2].size() - 4;

    const struct
    {
        const char *name;
        qsizetype size;
        qsizetype records;
    } cases[] = {
        {"whole file", records.size(), 3},
        {"last JPEG one byte short", records.size() - 1, 2},
        {"last length cut", lastStart + 2, 2},
        {"only the first length", 4, 0},
        {"empty", 0, 0},
    };
    // A record counts only when its length and all its JPEG bytes are present. One byte short of
    // the end, or half of the last length field, leaves 2; the first length alone leaves none.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("cut.thum"));
        ASSERT_TRUE(writeFile(file, records.left(c.size)));
        EXPECT_EQ(ZTTIFFImage::getThumbnailsDatasWithFile(file), list.mid(0, c.records));
    }
    EXPECT_TRUE(ZTTIFFImage::getThumbnailsDatasWithFile(path(QStringLiteral("missing.thum"))).isEmpty());
}

// --- Page placement

TEST_F(ZTTIFFImageTest, ContentRectCentresShrinksAndFillsWidth)
{
    const struct
    {
        const char *name;
        double width, height;
        bool fill;
        double inset;
        QRect rect;
    } cases[] = {
        {"small, as is", 1000, 1000, false, 0, QRect(364, 600, 1000, 1000)},
        {"filled to width, cut by the insets", 1000, 1000, true, 8, QRect(8, 244, 1712, 1712)},
        {"page-sized with insets", 1728, 2200, true, 8, QRect(8, 10, 1712, 2179)},
        {"tall, shrunk to the height", 500, 4400, false, 0, QRect(739, 0, 250, 2200)},
        {"zero width counts as no height", 0, 500, true, 0, QRect(0, 1100, 1728, 0)},
        {"fractional insets are floored", 1000, 1000, true, 8.9, QRect(8, 244, 1712, 1712)},
    };
    // On the 1728 x 2200 page, 1000 x 1000 unfilled is centred at ((1728 - 1000) / 2, (2200 -
    // 1000) / 2) = (364, 600). Filled with insets of 8 it becomes 1712 square at y = (2200 - 1712)
    // / 2 = 244. A page-sized picture becomes 1712 x 2179 at y = 10, and 500 x 4400 halves to 250
    // x 2200, centred at x = 739.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QRect rect;
        QSize faxSize;
        ZTTIFFImage::getFaxContentRect(&rect, &faxSize, c.width, c.height, c.fill, c.inset, c.inset, c.inset, c.inset);
        EXPECT_EQ(rect, c.rect);
        EXPECT_EQ(faxSize, QSize(1728, 2200));
    }
    QRect filled;
    // The picture overload doubles 864 x 100 to the full width, 1728 x 200, centred at y = (2200 -
    // 200) / 2 = 1000.
    ZTTIFFImage::getFaxContentRect(&filled, nullptr, QImage(864, 100, QImage::Format_RGB32), false);
    EXPECT_EQ(filled, QRect(0, 1000, 1728, 200));
}

TEST_F(ZTTIFFImageTest, FaxSizeImageIsAlwaysAWhitePage)
{
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const struct
    {
        bool inset;
        QPoint inside;
        QPoint outside;
    } cases[] = {
        {true, QPoint(864, 1100), QPoint(700, 1100)},   // centred
        {false, QPoint(50, 25), QPoint(864, 1100)},     // top left corner
    };
    // With the inset the picture is centred, covering (864, 1100) but not x 700; without it the
    // picture sits at the top left, covering (50, 25) and leaving the centre white.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inset ? "with inset" : "without inset");
        const QImage page = ZTTIFFImage::createFaxSizeImage(picture, c.inset);
        ASSERT_EQ(page.size(), QSize(1728, 2200));
        EXPECT_EQ(page.pixel(c.inside), qRgb(0, 0, 0));
        EXPECT_EQ(page.pixel(c.outside), qRgb(255, 255, 255));
    }
    QImage wide(3456, 100, QImage::Format_RGB32);
    wide.fill(Qt::black);
    const QImage scaled = ZTTIFFImage::createFaxSizeImage(wide, true);
    // A picture twice the page width is scaled down to fit; column 4 stays white as margin while
    // column 10 is black.
    EXPECT_EQ(scaled.pixel(10, 1100), qRgb(0, 0, 0));
    EXPECT_EQ(scaled.pixel(4, 1100), qRgb(255, 255, 255));
}

} // namespace
