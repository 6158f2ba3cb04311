/*
 * Tests the PDF creator, which writes a list of images as pages of a PDF. Its plain call returns
 * success, and its queued call reports progress and a result through callbacks and can be
 * cancelled. Page size and picture placement are checked by rendering pages and comparing them
 * with expected images. Lossless embedding is checked by listing the embedded images. Failures
 * must write nothing and answer at once.
 */
#include "Imaging/PDF/ZTPDFCreator.h"
#include "Imaging/PDF/ZTPDFDocumentWriter.h"
#include "ZTPDFTestTools.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace ZTPDFTestTools;

// Black and white like a fax page: bars, a diagonal and a one-pixel grid.
QImage faxLikePage(QSize size, int seed)
{
    QImage page(size, QImage::Format_Grayscale8);
    page.fill(255);
    QPainter painter(&page);
    for (int y = 40 + seed * 7; y < size.height() - 40; y += 55)
        painter.fillRect(60, y, size.width() - 120 - (y % 300), 18, Qt::black);
    painter.end();
    // A diagonal of single black pixels runs from the top left, as long as the shorter side.
    for (int i = 0; i < std::min(size.width(), size.height()); ++i)
        page.scanLine(i)[i] = 0;
    // Every sixteenth pixel of the last row is black, so losing or shifting the bottom row would
    // show.
    for (int x = 0; x < size.width(); x += 16)
        page.scanLine(size.height() - 1)[x] = 0;
    return page;
}

QString pdfInfo(const QString &pdf)
{
    return outputOf(QStringLiteral("pdfinfo"), {pdf});
}

class ZTPDFCreatorTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(ZTPDFCreatorTest, PagesTakeTheLargestSizeAndPicturesSitLowerLeft)
{
    ZT_REQUIRE_TOOL("pdfinfo");
    ZT_REQUIRE_TOOL("pdftoppm");
    const QImage tall = faxLikePage({300, 500}, 1);
    const QImage wide = faxLikePage({400, 200}, 2);
    const QString pdf = path("pictures.pdf");
    // A 300x500 page and a 400x200 page give every page a 400x500 size: the largest width and the
    // largest height.
    ASSERT_TRUE(ZTPDFCreator::createPDFWithImages({tall, wide}, pdf));

    const QString info = pdfInfo(pdf);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << qPrintable(info);
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+400 x 500 pts"))) << qPrintable(info);
    EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+" + QRegularExpression::escape(ZTPDFDocumentWriter::creator()))))
        << qPrintable(info);

    const QImage second = renderPage(pdf, 2, path("second"));
    ASSERT_EQ(second.size(), QSize(400, 500));
    auto lowerLeftOnPage = [](const QImage &picture, int raised = 0) {
        QImage page(400, 500, QImage::Format_Grayscale8);
        page.fill(255);
        // Each picture is drawn at the lower left: the 200-row picture starts at row 300 of the
        // 500-row page. raised moves it up by that many rows.
        QPainter(&page).drawImage(0, 500 - picture.height() - raised, picture);
        return page;
    };
    EXPECT_EQ(mismatchesBeyondOnePixel(renderPage(pdf, 1, path("first")), lowerLeftOnPage(tall)), 0);
    EXPECT_EQ(mismatchesBeyondOnePixel(second, lowerLeftOnPage(wide)), 0);
    // The comparison does notice a picture a few pixels off.
    EXPECT_GT(mismatchesBeyondOnePixel(second, lowerLeftOnPage(wide, 3)), 0);
}

TEST_F(ZTPDFCreatorTest, PicturesAreEmbeddedWithoutLoss)
{
    ZT_REQUIRE_TOOL("pdfimages");
    ZT_REQUIRE_TOOL("qpdf");
    // A gray ramp whose value equals x covers all 256 levels, so any lossy compression would
    // change it.
    QImage gray(256, 64, QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x)
            gray.scanLine(y)[x] = uchar(x);
    QImage colour(120, 80, QImage::Format_RGB32);
    colour.fill(QColor(200, 40, 90));
    const QString pdf = path("kinds.pdf");
    ASSERT_TRUE(ZTPDFCreator::createPDFWithImages({faxLikePage({1728, 2200}, 0), gray, colour}, pdf));

    const auto check = ZTTestTools::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.output);

    const QString list = outputOf(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // No picture may be stored as JPEG.
    EXPECT_FALSE(list.contains(QStringLiteral("jpeg"))) << qPrintable(list);
    // Page 1 (black and white) goes in as 1 bit; the others as flate-compressed
    // samples (this Qt writes gray pictures as RGB, still exact).
    EXPECT_TRUE(list.contains(QRegularExpression("\\n\\s+1\\s+\\d+\\s+image\\s+1728\\s+2200\\s+gray\\s+1\\s+1\\s+image")))
        << qPrintable(list);
    EXPECT_TRUE(list.contains(QRegularExpression("\\n\\s+2\\s+\\d+\\s+image\\s+256\\s+64\\s+(gray|rgb)\\s+[13]\\s+8\\s+image")))
        << qPrintable(list);
    EXPECT_TRUE(list.contains(QRegularExpression("\\n\\s+3\\s+\\d+\\s+image\\s+120\\s+80\\s+rgb\\s+3\\s+8\\s+image")))
        << qPrintable(list);
}

TEST_F(ZTPDFCreatorTest, FailuresWriteNothing)
{
    const QImage page = faxLikePage({100, 100}, 0);
    // An empty list, an empty path and a missing folder each fail, and none of them creates the
    // file.
    EXPECT_FALSE(ZTPDFCreator::createPDFWithImages({}, path("none.pdf")));
    EXPECT_FALSE(ZTPDFCreator::createPDFWithImages({page}, QString()));
    EXPECT_FALSE(ZTPDFCreator::createPDFWithImages({page}, path("missing/folder/x.pdf")));
    EXPECT_FALSE(QFile::exists(path("none.pdf")));

    bool called = false, answer = true;
    // The queued form with no images returns nullptr and calls the result callback before
    // returning.
    EXPECT_EQ(ZTPDFCreator::createPDF({}, path("none.pdf"), {}, [&](bool ok) { called = true; answer = ok; }), nullptr);
    EXPECT_TRUE(called); // at once, on this thread
    EXPECT_FALSE(answer);
}

TEST_F(ZTPDFCreatorTest, OperationReportsProgressThenTheResult)
{
    const QString pdf = path("async.pdf");
    // An existing file at the target must be replaced by the finished PDF.
    ASSERT_TRUE(writeFile(pdf, "old"));

    QList<double> progress;
    std::optional<bool> result;
    const auto operation = ZTPDFCreator::createPDF({faxLikePage({200, 300}, 0), faxLikePage({200, 300}, 1)}, pdf,
                                                   [&](double percent) { progress << percent; },
                                                   [&](bool ok) { result = ok; });
    ASSERT_NE(operation, nullptr);
    ASSERT_TRUE(ZTWaitUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    // With two pages, progress comes once per page: 50 and then 100.
    EXPECT_EQ(progress, (QList<double>{50.0, 100.0}));
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF-")); // replaced

    std::optional<bool> plain;
    // The plain call with a result callback runs queued too, so the test waits for its answer.
    ZTPDFCreator::createPDFWithImages({faxLikePage({50, 50}, 0)}, path("plain.pdf"), [&](bool ok) { plain = ok; });
    ASSERT_TRUE(ZTWaitUntil([&] { return plain.has_value(); }));
    EXPECT_TRUE(*plain);
}

TEST_F(ZTPDFCreatorTest, ACancelledOperationCallsNothingAndKeepsTheOldFile)
{
    const QString pdf = path("cancelled.pdf");
    ASSERT_TRUE(writeFile(pdf, "old"));

    int calls = 0;
    ZTImagingOperationPtr operation;
    {
        PoolHold hold;
        operation = ZTPDFCreator::createPDF({faxLikePage({300, 300}, 0)}, pdf, [&](double) { ++calls; }, [&](bool) { ++calls; });
        ASSERT_NE(operation, nullptr);
        // The operation is cancelled while the pool is held, before it has started.
        operation->cancel();
    }
    operation->waitForFinished();
    // Callbacks posted back to this thread run here, so a late callback would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
    // The old file keeps its content after a cancelled operation.
    EXPECT_EQ(readFile(pdf), QByteArray("old"));
}

} // namespace
