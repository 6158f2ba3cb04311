/*
 * Tests that ZTGrayScaler::shrink averages each target pixel over the source area it covers. It
 * must return a null buffer when the target grows or has a zero side, and when the source is empty
 * or not gray. Its page thumbnail must stay within rounding of Qt's smooth scaling. Small rows
 * built with rowOf are compared exactly, while the page drawn by typedPage goes through
 * ZTTIFFImage::thumbnailWithImage and is compared pixel by pixel.
 */
#include "Imaging/ZTGrayScaler.h"

#include "Imaging/ZTTIFFImage.h"

#include <gtest/gtest.h>
#include <QFont>
#include <QPainter>
#include <cstdlib>
#include <vector>

namespace {

// Wraps the values as a one-row buffer whose width is the vector length, so replacing the pixels
// keeps width times height consistent.
ZTGrayBuffer rowOf(const std::vector<std::uint8_t> &values)
{
    ZTGrayBuffer buffer(int(values.size()), 1);
    buffer.pixels = values;
    return buffer;
}

// A page of typed lines and a framed table, anti-aliased as a PDF renders it.
QImage typedPage()
{
    QImage page(1728, 2200, QImage::Format_Grayscale8);
    page.fill(255);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    painter.setFont(font);
    for (int line = 0; line < 60; ++line)
        painter.drawText(QPointF(120, 200 + line * 30), QStringLiteral("%1. Every fax page is delivered in full.").arg(line));
    // The half-pixel offsets centre each one-pixel edge on a pixel row, so the anti-aliased frame
    // is not split across two rows.
    for (int row = 0; row < 6; ++row)
        painter.drawRect(QRectF(120.5, 2000.5 + row * 25, 1400, 25));
    return page;
}

} // namespace

TEST(ZTGrayScalerTest, EachNewPixelIsTheMeanOfTheAreaItCovers)
{
    const struct
    {
        const char *name;
        std::vector<std::uint8_t> from;
        std::vector<std::uint8_t> to;
    } cases[] = {
        {"halved", {0, 100, 200, 255}, {50, 228}},
        {"same size", {7, 9, 11}, {7, 9, 11}},
        // Three into two: the middle pixel is shared half and half.
        {"three into two", {0, 90, 180}, {30, 150}},
        {"rounded to nearest", {0, 1}, {1}},
        {"one pixel", {10, 20, 30, 40, 50}, {30}},
    };
    // Worked means: halved gives (0+100)/2 = 50 and (200+255)/2 = 227.5, rounded to 228. Three
    // into two weighs each target over 1.5 sources, giving (0 + 90*0.5)/1.5 = 30 and (90*0.5 +
    // 180)/1.5 = 150. The pair {0, 1} averages 0.5, which rounds up to 1.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ZTGrayBuffer shrunk = ZTGrayScaler::shrink(rowOf(c.from), QSize(int(c.to.size()), 1));
        EXPECT_EQ(shrunk.pixels, c.to);
    }

    // Rows and columns alike: a 2 x 2 block becomes its mean.
    ZTGrayBuffer block(2, 2);
    // (0 + 60 + 120 + 255) / 4 = 108.75, which rounds to 109.
    block.pixels = {0, 60, 120, 255};
    EXPECT_EQ(ZTGrayScaler::shrink(block, QSize(1, 1)).pixels, std::vector<std::uint8_t>{109});
}

TEST(ZTGrayScalerTest, OnlyShrinksGrayPictures)
{
    const ZTGrayBuffer gray(10, 10, 128);
    // A target larger in either direction gives a null buffer instead of an enlargement.
    EXPECT_TRUE(ZTGrayScaler::shrink(gray, QSize(11, 5)).isNull());
    EXPECT_TRUE(ZTGrayScaler::shrink(gray, QSize(5, 11)).isNull());
    EXPECT_TRUE(ZTGrayScaler::shrink(gray, QSize(0, 5)).isNull());
    EXPECT_TRUE(ZTGrayScaler::shrink(ZTGrayBuffer(), QSize(1, 1)).isNull());
    // An RGB32 QImage is refused even at a shrinking size.
    EXPECT_TRUE(ZTGrayScaler::shrink(QImage(10, 10, QImage::Format_RGB32), QSize(5, 5)).isNull());

    // Padded rows of a gray image are skipped, not read as pixels.
    QImage padded(3, 2, QImage::Format_Grayscale8);
    padded.fill(40);
    // Grayscale8 rows are aligned to 32 bits, and this assertion makes sure the 3-pixel rows
    // really carry padding bytes for shrink to step over.
    ASSERT_GT(padded.bytesPerLine(), 3);
    EXPECT_EQ(ZTGrayScaler::shrink(padded, QSize(1, 1)).pixels, std::vector<std::uint8_t>{40});
}

TEST(ZTGrayScalerTest, PageThumbnailIsCloseToQtsSmoothScaling)
{
    const QImage page = typedPage();
    const QImage thumbnail = ZTTIFFImage::thumbnailWithImage(page, 160);
    const QImage smooth = page.convertToFormat(QImage::Format_RGB32)
                              .scaled(thumbnail.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The exact value of 2200 * 160 / 1728 is about 203.7, and integer division gives a height of
    // 203, so the thumbnail keeps the page's aspect at a width of 160.
    ASSERT_EQ(thumbnail.size(), QSize(160, 2200 * 160 / 1728));
    EXPECT_EQ(thumbnail.format(), smooth.format());
    long long total = 0;
    int largest = 0;
    for (int y = 0; y < thumbnail.height(); ++y)
        for (int x = 0; x < thumbnail.width(); ++x) {
            const int difference = std::abs(qGray(thumbnail.pixel(x, y)) - qGray(smooth.pixel(x, y)));
            total += difference;
            largest = std::max(largest, difference);
        }
    const double mean = double(total) / (thumbnail.width() * thumbnail.height());
    // Both are area averages; they differ only in rounding.
    EXPECT_LT(mean, 0.5);
    // No single pixel may differ by more than two levels, which bounds the rounding gap along
    // anti-aliased text edges.
    EXPECT_LE(largest, 2);
}
