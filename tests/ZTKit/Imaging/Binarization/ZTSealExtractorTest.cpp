/*
 * Tests turning gray and colour pictures into seal and mask images, and fusing such an overlay
 * onto a gray page. In every seal and mask image each pixel must be either opaque black ink or
 * fully clear. A shared helper counts the ink and checks that rule at the same time. Another
 * helper paints one filled rectangle on a ground colour, so each test knows exactly where ink
 * should appear. The darkness test changes the process-wide lock and unlocks it before and after,
 * so later tests see the unlocked state.
 */
#include "Imaging/Binarization/ZTBinaryFusion.h"
#include "Imaging/Binarization/ZTDarknessLock.h"
#include "Imaging/Binarization/ZTSealExtractor.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace {

// Counts ink and checks every pixel is either opaque black or fully clear.
int inkCount(const ZTImage &sealImage)
{
    const QImage &seal = sealImage.image();
    int ink = 0;
    for (int y = 0; y < seal.height(); ++y) {
        for (int x = 0; x < seal.width(); ++x) {
            const QRgb p = seal.pixel(x, y);
            // Any pixel that is neither opaque black nor of zero alpha fails the test and reports
            // its coordinates; only fully opaque pixels add to the count.
            EXPECT_TRUE(p == 0xff000000 || qAlpha(p) == 0) << x << "," << y;
            ink += qAlpha(p) == 255;
        }
    }
    return ink;
}

// Fills the whole picture with the ground colour, then paints only the inked rectangle over it, so
// every pixel outside the rectangle keeps the ground exactly.
QImage stamp(QSize size, QRect inked, QColor ground, QColor ink)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(ground);
    QPainter painter(&image);
    painter.fillRect(inked, ink);
    return image;
}

TEST(ZTSealExtractorTest, CuttingTheEdgeLeavesOnlyTheMiddle)
{
    struct Case
    {
        int side;
        bool cut;
        int ink;
    };
    // An all-black gray buffer (value 0) becomes ink everywhere unless it is cut: uncut 60 gives
    // 60 × 60 = 3600 ink pixels, cut 100 keeps rows and columns 40 through 60 inclusive for 21 ×
    // 21 = 441, and cut 60 keeps none.
    const Case cases[] = {
        {60, true, 0},
        {60, false, 60 * 60},
        {100, true, 21 * 21}, // 40 .. 60 in both directions
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.side);
        const ZTImage seal = ZTSealExtractor::sealImageWithGrayImagePtr(ZTGrayBuffer(c.side, c.side, 0), c.cut);
        // The seal always keeps the buffer's size, whatever was cut away.
        ASSERT_EQ(seal.image().size(), QSize(c.side, c.side));
        EXPECT_EQ(inkCount(seal), c.ink);
    }
    // An empty gray buffer gives a null image rather than an empty one.
    EXPECT_TRUE(ZTSealExtractor::sealImageWithGrayImagePtr(ZTGrayBuffer(), false).isNull());
}

TEST(ZTSealExtractorTest, StampsBecomeBlackInkOnAClearGround)
{
    const QRect inked(50, 50, 40, 6); // a stroke: Sauvola hollows out wide solid areas
    const QImage redOnWhite = stamp({140, 120}, inked, Qt::white, QColor(220, 0, 0));
    // Both binarizers must agree on three probes: the stroke's centre is ink, and points well
    // outside it, near opposite corners, are clear.
    for (bool sauvola : {true, false}) {
        SCOPED_TRACE(sauvola);
        const QImage seal = ZTSealExtractor::createSealImage(redOnWhite, sauvola, true).image();
        EXPECT_EQ(qAlpha(seal.pixel(inked.center())), 255);
        EXPECT_EQ(qAlpha(seal.pixel(10, 10)), 0);
        EXPECT_EQ(qAlpha(seal.pixel(120, 100)), 0);
        EXPECT_GT(inkCount(ZTImage(seal)), 0);
    }

    // A scan's ground is rarely pure white; a transparent ground is paper.
    for (QColor ground : {QColor(235, 230, 220), QColor(0, 0, 0, 0)}) {
        // Dark blue on an off-white or a transparent ground must give ink at exactly the 40 × 6 =
        // 240 stroke pixels and nowhere else.
        const ZTImage mask = ZTSealExtractor::maskImageFromImage(stamp({140, 120}, inked, ground, QColor(20, 20, 120)),
                                                                ZTBinaryType::TextPriority);
        EXPECT_EQ(inkCount(mask), inked.width() * inked.height());
    }
}

TEST(ZTSealExtractorTest, MaskFollowsTheLockedDarkness)
{
    // A uniform gray square of value 150 on white: with no lock, TextPriority finds ink in it.
    const QImage light = stamp({80, 80}, QRect(20, 20, 40, 40), Qt::white, QColor(150, 150, 150));
    ZTDarknessLock::unlock();
    EXPECT_GT(inkCount(ZTSealExtractor::maskImageFromImage(light, ZTBinaryType::TextPriority)), 0);
    ZTDarknessLock::lock(ZTBinaryType::TextPriority, 0.2); // threshold 51: the gray is too light
    EXPECT_EQ(inkCount(ZTSealExtractor::maskImageFromImage(light, ZTBinaryType::TextPriority)), 0);
    // Unlocking again leaves the shared lock as the other tests expect it.
    ZTDarknessLock::unlock();

    // An empty picture and a binary type value outside the enumerators both give a null mask.
    EXPECT_TRUE(ZTSealExtractor::maskImageFromImage(QImage(), ZTBinaryType::TextPriority).isNull());
    EXPECT_TRUE(ZTSealExtractor::maskImageFromImage(light, ZTBinaryType(5)).isNull());
}

TEST(ZTBinaryFusionTest, OverlayDecidesWhereOpaqueAndThePageShowsThrough)
{
    // A one-row page against four overlay pixels: opaque overlay pixels set the result, dark as 0
    // and white as 255, while alpha 0 or 126 lets the page show, so pixel 2 stays 0 and the page's
    // 126 at pixel 3 comes out as 0.
    QImage page(4, 1, QImage::Format_Grayscale8);
    const uchar pageRow[] = {0, 255, 0, 126};
    std::copy(pageRow, pageRow + 4, page.scanLine(0));
    QImage overlay(4, 1, QImage::Format_ARGB32);
    overlay.setPixel(0, 0, qRgba(255, 255, 255, 255)); // opaque white over black
    overlay.setPixel(1, 0, qRgba(30, 30, 30, 255)); // opaque dark over white
    overlay.setPixel(2, 0, qRgba(255, 255, 255, 0)); // clear: page shows
    overlay.setPixel(3, 0, qRgba(255, 255, 255, 126)); // mostly clear: page shows
    const QImage fused = ZTBinaryFusion::fuseBinaryImage(ZTTIFFImage(page), overlay).image();
    ASSERT_EQ(fused.format(), QImage::Format_Grayscale8);
    const uchar *row = fused.constScanLine(0);
    EXPECT_EQ(std::vector<uchar>(row, row + 4), (std::vector<uchar>{255, 0, 0, 0}));

    // A null overlay, or one 5 pixels wide against the 4-pixel page, leaves the page untouched,
    // including the index set on it.
    for (const QImage &other : {QImage(), QImage(5, 1, QImage::Format_ARGB32)}) {
        ZTTIFFImage decoded(page);
        decoded.setIndex(3);
        const ZTTIFFImage unchanged = ZTBinaryFusion::fuseBinaryImage(decoded, other);
        EXPECT_EQ(unchanged.image(), page);
        EXPECT_EQ(unchanged.index(), 3);
    }
}

} // namespace
