/*
 * Tests ZTImage, which is built from and hands out a QImage, across its measures, creation,
 * redrawing, tinting and PNG and JPEG encoding. Helpers build small fixed pictures: a 2 x 2
 * quadrant image with one clear pixel, and seeded opaque noise. Pixels are read back through
 * pixel(), so results do not depend on the format each operation stores. Identity of a result is
 * checked with QImage::cacheKey, where an equal key means the same unmodified image data came
 * back. The imageNamed test replaces the global images search path and restores it at the end.
 */
#include "Imaging/ZTImage.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <cmath>
#include <numbers>

namespace {

// 2 x 2: red, green / blue, clear.
QImage quadrants()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 255, 0, 255));
    image.setPixel(0, 1, qRgba(0, 0, 255, 255));
    image.setPixel(1, 1, qRgba(0, 0, 0, 0));
    return image;
}

QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The generator is seeded, so the noise is the same on each run, and OR-ing in 0xFF000000
    // makes every pixel opaque, which keeps alpha out of comparisons.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    return image;
}

QRgb pixel(const ZTImage &image, int x, int y)
{
    // Converting to ARGB32 first gives every format, gray and mono included, the same
    // unpremultiplied reading.
    return image.image().convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

// --- Measures

struct FitCase
{
    QSizeF size;
    double maxWidth;
    double maxHeight;
    QSizeF expected;
};

// Each size is scaled down with its aspect kept and is never scaled up. In the narrowed case, 3000
// x 1000 halves to 1500 x 500 to meet the width, then 400 / 500 brings it to 1200 x 400. A zero
// side in the size or in the box gives 0 x 0.
const FitCase kFitCases[] = {
    {{3000, 1000}, 1500, 1500, {1500, 500}},
    {{1000, 3000}, 1500, 1500, {500, 1500}},
    {{100, 100}, 1500, 1500, {100, 100}},      // never enlarged
    {{3000, 1000}, 1500, 400, {1200, 400}},    // narrowed, then still too tall
    {{1728, 2200}, 1728, 2200, {1728, 2200}},
    {{0, 100}, 1500, 1500, {0, 0}},
    {{100, 0}, 1500, 1500, {0, 0}},
    {{100, 100}, 0, 1500, {0, 0}},
    {{100, 100}, 1500, 0, {0, 0}},
};

TEST(ZTImageTest, GetContentSizeFitsIntoTheBox)
{
    for (const FitCase &c : kFitCases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " into " << c.maxWidth << "x"
                                        << c.maxHeight);
        EXPECT_EQ(ZTImage::getContentSize(c.size, c.maxWidth, c.maxHeight), c.expected);
    }
}

TEST(ZTImageTest, AnglesConvertBothWays)
{
    EXPECT_DOUBLE_EQ(ZTImage::degreesToRadians(180), std::numbers::pi);
    EXPECT_DOUBLE_EQ(ZTImage::radiansToDegrees(std::numbers::pi / 2), 90);
}

TEST(ZTImageTest, BackingScaleIsReadOffscreenAndOnWorkers)
{
    const double scale = ZTImage::backingScaleFactor();
    EXPECT_TRUE(std::isfinite(scale));
    EXPECT_GE(scale, 1.0);
    // px2pt divides by the backing scale, so 10 * scale pixels are 10 points, and the rect
    // conversion divides every edge the same way.
    EXPECT_DOUBLE_EQ(ZTImage::px2pt(10 * scale), 10);
    EXPECT_EQ(ZTImage::convertPixelRectToPointRect(QRectF(2 * scale, 4 * scale, 6 * scale, 8 * scale)),
              QRectF(2, 4, 6, 8));

    // A worker never reads the screen list; it gets what the GUI thread saw.
    const double onWorker = QtConcurrent::run([] { return ZTImage::backingScaleFactor(); }).result();
    EXPECT_DOUBLE_EQ(onWorker, scale);
}

// --- Creation

TEST(ZTImageTest, ImageWithSizeHandsTheWholeClearCanvasToTheHandler)
{
    // A null handler, or a size with a zero side, gives a null image rather than a blank one.
    EXPECT_TRUE(ZTImage::imageWithSize(QSize(4, 4), {}).isNull());
    EXPECT_TRUE(ZTImage::imageWithSize(QSize(0, 4), [](QPainter &, const QRectF &) {}).isNull());

    QRectF handed;
    const ZTImage image = ZTImage::imageWithSize(QSize(4, 3), [&](QPainter &painter, const QRectF &rect) {
        handed = rect;
        painter.fillRect(QRect(0, 0, 2, 1), Qt::red);
    });
    ASSERT_FALSE(image.isNull());
    // The handler receives the whole 4 x 3 canvas at the origin, and the device pixel ratio is
    // checked below to be 1.
    EXPECT_EQ(handed, QRectF(0, 0, 4, 3));
    EXPECT_EQ(image.realSize(), QSizeF(4, 3));
    EXPECT_EQ(pixel(image, 1, 0), qRgba(255, 0, 0, 255)); // origin top left
    // The corner the handler did not paint stays fully transparent, which shows the canvas starts
    // clear.
    EXPECT_EQ(qAlpha(pixel(image, 3, 2)), 0);
    EXPECT_EQ(image.image().devicePixelRatio(), 1.0);
}

TEST(ZTImageTest, HasAlphaChannelOnlyForColourWithAlpha)
{
    const struct
    {
        QImage::Format format;
        bool alpha;
    } cases[] = {
        {QImage::Format_ARGB32, true},   {QImage::Format_ARGB32_Premultiplied, true},
        {QImage::Format_RGBA8888, true}, {QImage::Format_RGB32, false},
        {QImage::Format_Grayscale8, false}, {QImage::Format_Mono, false},
        {QImage::Format_Alpha8, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.format));
        // Alpha8 holds alpha but no colour, and it is expected to report no alpha channel.
        EXPECT_EQ(ZTImage(QImage(2, 2, c.format)).hasAlphaChannel(), c.alpha);
    }
}

TEST(ZTImageTest, ImageNamedSearchesTheImagesPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(quadrants().save(dir.filePath(QStringLiteral("tick.png"))));
    const QStringList saved = QDir::searchPaths(QStringLiteral("images"));
    // The saved list is put back at the end, so other tests see the images path as it was.
    QDir::setSearchPaths(QStringLiteral("images"), {dir.path()});

    // A bare name finds tick.png without its extension, and the full file name and an absolute
    // path work as well.
    EXPECT_EQ(ZTImage::imageNamed(QStringLiteral("tick")).realSize(), QSizeF(2, 2));
    EXPECT_FALSE(ZTImage::imageNamed(QStringLiteral("tick.png")).isNull());
    EXPECT_FALSE(ZTImage::imageNamed(dir.filePath(QStringLiteral("tick.png"))).isNull());
    EXPECT_TRUE(ZTImage::imageNamed(QStringLiteral("missing")).isNull());
    EXPECT_TRUE(ZTImage::imageNamed(QString()).isNull());

    const ZTImage tinted = ZTImage::imageNamed(QStringLiteral("tick"), Qt::white);
    // Tinting white recolours the opaque red pixel and leaves the clear pixel clear.
    EXPECT_EQ(pixel(tinted, 0, 0), qRgba(255, 255, 255, 255));
    EXPECT_EQ(qAlpha(pixel(tinted, 1, 1)), 0);

    QDir::setSearchPaths(QStringLiteral("images"), saved);
}

// --- Redrawing

TEST(ZTImageTest, RedrawReturnsTheReceiverWhenNothingMoves)
{
    const ZTImage image(quadrants());
    const qint64 key = image.image().cacheKey();
    // A matching cacheKey means the receiver's own image came back, not a redrawn copy.
    EXPECT_EQ(image.convertToSize(QSize(2, 2)).image().cacheKey(), key);
    EXPECT_EQ(image.copyWithSize(QSize(2, 2)).image().cacheKey(), key);
    // The canvas size is not compared: a rect at the origin of the own size
    // keeps the image even for a larger canvas.
    EXPECT_EQ(image.convertToSize(QSize(8, 8), QRectF(0, 0, 2, 2), Qt::white).image().cacheKey(), key);

    // A different size does redraw, into a new image of the requested size.
    const ZTImage larger = image.convertToSize(QSize(6, 4));
    EXPECT_EQ(larger.realSize(), QSizeF(6, 4));
    EXPECT_NE(larger.image().cacheKey(), key);
}

TEST(ZTImageTest, CanvasRedrawPlacesTheImageOnTheGround)
{
    const ZTImage image(quadrants());
    // The 2 x 2 image is drawn into the rect at (1, 2) on a 4 x 4 white canvas, so its pixels land
    // at x 1..2 and y 2..3, and the rest shows the ground.
    const ZTImage onWhite = image.convertToSize(QSize(4, 4), QRectF(1, 2, 2, 2), Qt::white);
    ASSERT_EQ(onWhite.realSize(), QSizeF(4, 4));
    EXPECT_EQ(pixel(onWhite, 0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(pixel(onWhite, 1, 2), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(onWhite, 2, 2), qRgb(0, 255, 0));
    EXPECT_EQ(pixel(onWhite, 1, 3), qRgb(0, 0, 255));
    EXPECT_EQ(pixel(onWhite, 2, 3), qRgb(255, 255, 255)); // the clear quadrant shows the ground
    EXPECT_EQ(pixel(onWhite, 3, 3), qRgb(255, 255, 255));

    // An invalid QColor leaves the ground transparent.
    const ZTImage clear = image.convertToSize(QSize(4, 4), QRectF(1, 2, 2, 2), QColor());
    EXPECT_EQ(qAlpha(pixel(clear, 0, 0)), 0);
    EXPECT_EQ(pixel(clear, 1, 2), qRgb(255, 0, 0));

    // Stretched over a fresh canvas, even at the image's own size.
    const ZTImage same = ZTImage::imageResize(image, QSize(2, 2));
    EXPECT_NE(same.image().cacheKey(), image.image().cacheKey());
    EXPECT_EQ(pixel(same, 0, 1), qRgb(0, 0, 255));
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    const ZTImage resized = ZTImage::imageResize(ZTImage(red), QSize(5, 3));
    EXPECT_EQ(resized.realSize(), QSizeF(5, 3));
    // A single-colour opaque image keeps that colour out to the far corner when stretched to 5 x
    // 3.
    EXPECT_EQ(pixel(resized, 4, 2), qRgb(255, 0, 0));

    // A null image, or a canvas with a zero side, yields a null result.
    EXPECT_TRUE(ZTImage().convertToSize(QSize(4, 4), QRectF(1, 1, 2, 2), Qt::white).isNull());
    EXPECT_TRUE(image.canvasWithSize(QSize(0, 4), QRectF(0, 0, 2, 2), Qt::white).isNull());
}

// --- Tinting

TEST(ZTImageTest, MaskColorFillsTheShapeAtItsAlpha)
{
    QImage shape(3, 1, QImage::Format_ARGB32);
    shape.setPixel(0, 0, qRgba(0, 0, 0, 255));
    shape.setPixel(1, 0, qRgba(0, 0, 0, 128));
    shape.setPixel(2, 0, qRgba(0, 0, 0, 0));
    const ZTImage image(shape);

    const ZTImage tinted = image.maskColor(QColor(0, 0, 255));
    ASSERT_EQ(tinted.realSize(), QSizeF(3, 1));
    EXPECT_EQ(pixel(tinted, 0, 0), qRgba(0, 0, 255, 255));
    // The tolerances allow rounding of the half alpha by one level and of blue by two.
    const QRgb half = pixel(tinted, 1, 0);
    EXPECT_NEAR(qAlpha(half), 128, 1);
    EXPECT_NEAR(qBlue(half), 255, 2);
    EXPECT_EQ(qRed(half), 0);
    EXPECT_EQ(qAlpha(pixel(tinted, 2, 0)), 0);

    // A translucent colour multiplies with the shape.
    EXPECT_NEAR(qAlpha(pixel(image.maskColor(QColor(255, 0, 0, 128)), 0, 0)), 128, 1);

    // An invalid colour returns the receiver itself, with the same cacheKey.
    EXPECT_EQ(image.maskColor(QColor()).image().cacheKey(), image.image().cacheKey());
}

// --- Data

TEST(ZTImageTest, PNGDataKeepsEveryPixel)
{
    QImage gray(3, 2, QImage::Format_Grayscale8);
    for (int i = 0; i < 6; ++i)
        gray.bits()[(i / 3) * gray.bytesPerLine() + i % 3] = uchar(i * 50);
    QImage mono(9, 2, QImage::Format_Mono);
    // Every pixel is index 1 except the one at (4, 1), and the 9-pixel width leaves a partly used
    // last byte in each row.
    mono.fill(1);
    mono.setPixel(4, 1, 0);
    const QImage cases[] = {quadrants(), noise(5, 4), gray, mono};
    for (const QImage &source : cases) {
        SCOPED_TRACE(int(source.format()));
        const QByteArray png = ZTImagePNGData(ZTImage(source));
        ASSERT_TRUE(png.startsWith("\x89PNG"));
        // ZTImagePNGRepresentation must give exactly the same bytes as ZTImagePNGData.
        EXPECT_EQ(png, ZTImagePNGRepresentation(ZTImage(source)));
        const QImage decoded = QImage::fromData(png, "PNG");
        // Both sides are converted to ARGB32, so the round trip must keep every pixel whatever
        // format the decoder picks.
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32), source.convertToFormat(QImage::Format_ARGB32));
    }
    // A null image encodes to a null array, not to an empty PNG.
    EXPECT_TRUE(ZTImagePNGData(ZTImage()).isNull());
}

TEST(ZTImageTest, JPEGFactorTradesSizeForQuality)
{
    // Random noise barely compresses, so the quality factor shows up clearly in the byte count.
    const ZTImage photo(noise(64, 64));
    const QByteArray best = ZTImageJPEGData(photo, 1.0);
    const QByteArray half = ZTImageJPEGRepresentation(photo, 0.5);
    ASSERT_FALSE(best.isEmpty());
    ASSERT_FALSE(half.isEmpty());
    EXPECT_GT(best.size(), half.size());
    // The lower quality still decodes to the full 64 x 64.
    EXPECT_EQ(QImage::fromData(half, "JPEG").size(), QSize(64, 64));
    EXPECT_TRUE(ZTImageJPEGData(ZTImage(), 0.5).isNull());
}

} // namespace
