/*
 * Tests ZTFaxPageBinarizer, which places a picture on a 1728 by 2200 page at 204 by 196 dpi and
 * binarizes it into a Grayscale8 ZTTIFFImage. crossPicture supplies a 1000-pixel white square with
 * a black cross. expectFaxPage checks the page's format, size and resolution, black at the content
 * centre, white inside the picture's corner and white paper outside it. Both fill modes and both
 * binarizationImage overloads are covered, along with null pages for an empty picture or an
 * unknown type.
 */
#include "Imaging/Binarization/ZTDarknessLock.h"
#include "Imaging/Binarization/ZTFaxPageBinarizer.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace {

// A square picture with a cross of pen strokes through its centre.
QImage crossPicture()
{
    QImage picture(1000, 1000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The strokes cover columns and rows 497 to 502, so the centre pixel at 500,500 is black.
    painter.fillRect(497, 100, 6, 800, Qt::black);
    painter.fillRect(100, 497, 800, 6, Qt::black);
    return picture;
}

int grayAt(const ZTTIFFImage &page, int x, int y)
{
    // For Format_Grayscale8, each byte in a scan line is one pixel's gray value.
    return page.image().constScanLine(y)[x];
}

void expectFaxPage(const ZTTIFFImage &page, const QRect &content)
{
    ASSERT_EQ(page.image().format(), QImage::Format_Grayscale8);
    ASSERT_EQ(page.image().size(), QSize(1728, 2200));
    EXPECT_EQ(page.width(), 1728);
    EXPECT_EQ(page.height(), 2200);
    EXPECT_EQ(page.xResolution(), 204);
    EXPECT_EQ(page.yResolution(), 196);
    EXPECT_EQ(grayAt(page, content.center().x(), content.center().y()), 0); // the cross
    EXPECT_EQ(grayAt(page, content.left() + 5, content.top() + 5), 255); // the picture's own white
    // It samples 4,4 when the content leaves paper above it, and otherwise a bottom-row pixel.
    EXPECT_EQ(grayAt(page, 4, content.top() > 10 ? 4 : 2199), 255); // paper outside it
}

TEST(ZTFaxPageBinarizerTest, PicturesArePlacedAndBinarisedOnWhitePaper)
{
    // With true, the picture is scaled into 1712 pixels with an 8-pixel margin on each side; with
    // false, it spans the full 1728 width. Both are centred vertically: (2200−1712)/2 = 244 and
    // (2200−1728)/2 = 236.
    expectFaxPage(ZTFaxPageBinarizer::createBinaryImageWithImage(crossPicture(), true), QRect(8, 244, 1712, 1712));
    expectFaxPage(ZTFaxPageBinarizer::createBinaryImageWithImage(crossPicture(), false), QRect(0, 236, 1728, 1728));

    QRect rect;
    QSize faxSize;
    // This overload also reports the content rect and the page size through its pointers.
    const ZTTIFFImage withK = ZTFaxPageBinarizer::binarizationImage(crossPicture(), true, &rect, &faxSize, 0.3);
    EXPECT_EQ(rect, QRect(8, 244, 1712, 1712));
    EXPECT_EQ(faxSize, QSize(1728, 2200));
    expectFaxPage(withK, rect);

    EXPECT_TRUE(ZTFaxPageBinarizer::createBinaryImageWithImage(QImage()).isNull());
}

TEST(ZTFaxPageBinarizerTest, ByTypeWithoutFillTheDefaultContrastIsHandedBack)
{
    ZTDarknessLock::unlock();
    struct Case
    {
        ZTBinaryType type;
        double contrast;
    };
    const Case cases[] = {{ZTBinaryType::PhotoPriority, 0.5}, {ZTBinaryType::InkSaving, 0.1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.type));
        QRect rect;
        QSize faxSize;
        // It starts at -1, so the check below proves the call wrote the type's default into it.
        double contrast = -1;
        const ZTTIFFImage page =
            ZTFaxPageBinarizer::binarizationImage(crossPicture(), c.type, &rect, &faxSize, &contrast, false, false);
        // Without filling, the picture keeps its 1000-pixel size and is centred: (1728−1000)/2 =
        // 364 and (2200−1000)/2 = 600.
        EXPECT_EQ(rect, QRect(364, 600, 1000, 1000)); // centred at its own size
        EXPECT_DOUBLE_EQ(contrast, c.contrast);
        expectFaxPage(page, rect);
    }
    double contrast = 0;
    // An unknown type gives a null page even with both flags set.
    EXPECT_TRUE(ZTFaxPageBinarizer::binarizationImage(crossPicture(), ZTBinaryType(9), nullptr, nullptr, &contrast,
                                                      true, true)
                    .isNull());
    EXPECT_TRUE(ZTFaxPageBinarizer::binarizationImage(QImage(), ZTBinaryType::TextPriority, nullptr, nullptr, nullptr,
                                                      true, true)
                    .isNull());
}

} // namespace
