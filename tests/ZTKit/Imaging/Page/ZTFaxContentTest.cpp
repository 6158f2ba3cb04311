/*
 * Exercises ZTFaxContent, the page element that holds a picture, stamp, text or drawn stroke. The
 * tests cover rotation and frame geometry, per-tool line widths kept in ZTUserDefaults, building
 * pictures from bytes, images, gray buffers or packed gray, and the per-type black-and-white
 * cache. FakePage stands in for the owning page, so a test can seed and read the contrast value of
 * each binary type. ZTDarknessLock is global, so fixtures clear it before and after each test.
 * Drawing tests paint onto white canvases and probe single pixels.
 */
#include "Imaging/Page/ZTFaxContent.h"

#include "Foundation/ZTUserDefaults.h"
#include "Imaging/Binarization/ZTBinarization.h"
#include "Imaging/Binarization/ZTGrayConverter.h"
#include "Imaging/Binarization/ZTDarknessLock.h"
#include "Imaging/ZTTIFFImage.h"
#include "Model/Seal/ZTSealModel.h"
#include "ZTPageTestPictures.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QMap>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// A page that remembers the contrast values it was given.
class FakePage : public ZTFaxContentPage
{
public:
    // Always TextPriority here, because no test assigns it.
    ZTBinaryType type = ZTBinaryType::TextPriority;
    // Keyed by the enum's int value. A missing key makes contrastValue return nullopt, which the
    // element treats as "no value on the page" and fills with its computed default.
    QMap<int, double> values;

    ZTBinaryType binaryType() const override { return type; }
    std::optional<double> contrastValue(ZTBinaryType t) const override
    {
        const auto it = values.constFind(int(t));
        return it == values.constEnd() ? std::nullopt : std::optional<double>(*it);
    }
    void setContrastValue(ZTBinaryType t, double value) override { values.insert(int(t), value); }
};

// Builds a stroke element. The tool decides how the points are drawn and whether they define the
// frame.
ZTFaxContentPtr graffiti(quint64 tool, QList<QPointF> points, double width = 4)
{
    auto content = std::make_shared<ZTFaxContent>();
    content->setContentType(ZTFaxContent::Graffiti);
    content->setGraffitiType(tool);
    content->setPoints(points);
    content->setLineWidth(width);
    return content;
}

QImage whiteCanvas(int width, int height)
{
    QImage canvas(width, height, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    return canvas;
}

// Below 64 counts as black. This is stricter than the 127 threshold, so smoothed grey edge pixels
// do not count as ink.
bool isBlack(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 64;
}

} // namespace

// --- Geometry

TEST(ZTFaxContentTest, RotationIsBroughtIntoOneTurnAndSnapsToQuarterTurns)
{
    struct Case
    {
        double set;
        double stored;
        double drawn;
    };
    // A set value is stored wrapped into one turn. The drawn angle snaps to the nearest quarter
    // turn when it is close enough. For example, 1.55 is 0.021 from pi/2 and 3.1 is 0.042 from pi,
    // so both snap, while pi/2 + 0.06 does not, which puts the tolerance between 0.042 and 0.06.
    // The value 6.25 is 0.033 short of 2 pi and draws as 0.
    const Case cases[] = {
        {7.0, 7.0 - 2 * kPi, 7.0 - 2 * kPi}, // above one turn: one turn off
        {-0.5, 2 * kPi - 0.5, 2 * kPi - 0.5},
        {1.55, 1.55, kPi / 2},
        {0.04, 0.04, 0},
        {6.25, 6.25, 0}, // just short of a full turn
        {1.0, 1.0, 1.0},
        {3.1, 3.1, kPi},
        {4.7, 4.7, 3 * kPi / 2},
        {kPi / 2 + 0.06, kPi / 2 + 0.06, kPi / 2 + 0.06}, // outside the snap
    };
    // Each case uses a fresh element, so no earlier rotation carries over.
    for (const Case &c : cases) {
        ZTFaxContent content;
        content.setRotation(c.set);
        EXPECT_NEAR(content.rotation(), c.stored, 1e-12) << c.set;
        EXPECT_NEAR(content.adjustRotation(), c.drawn, 1e-12) << c.set;
    }
}

TEST(ZTFaxContentTest, ShapeFramesComeFromTheirFirstTwoPoints)
{
    struct Case
    {
        quint64 tool;
        QList<QPointF> points;
        QRectF frame;
    };
    const QRectF stored(1, 2, 3, 4);
    // Rectangle and Oval take the first point as origin and the second minus the first as size. So
    // (100,100) to (50,80) gives width -50 and height -20, a third point is ignored, and a single
    // point gives a null rect. Other tools keep whatever setFrame stored.
    const Case cases[] = {
        {ZTFaxContent::Rectangle, {{100, 100}, {50, 80}}, QRectF(100, 100, -50, -20)},
        {ZTFaxContent::Oval, {{10, 20}, {110, 70}, {500, 500}}, QRectF(10, 20, 100, 50)},
        {ZTFaxContent::Rectangle, {{10, 20}}, QRectF()},
        {ZTFaxContent::Freehand, {{10, 20}, {30, 40}}, stored}, // other tools keep their frame
        {ZTFaxContent::Line, {{10, 20}, {30, 40}}, stored},
    };
    for (const Case &c : cases) {
        auto content = graffiti(c.tool, c.points);
        content->setFrame(stored);
        EXPECT_EQ(content->frame(), c.frame) << c.tool;
        // The copy must give the same derived frame, so the frame is not only cached on the
        // original.
        EXPECT_EQ(content->copy()->frame(), c.frame) << c.tool;
    }
}

// --- Drawing tool defaults

class ZTFaxContentDefaultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ZTUserDefaults persists between tests, so the stored widths of tools 0 to 4 and the
        // last-used tool are removed to start from the built-in defaults.
        for (quint64 tool = 0; tool <= 4; ++tool)
            ZTUserDefaults::removeValue(QStringLiteral("ZT_GRAFFITI_TYPE_%1").arg(tool));
        ZTUserDefaults::removeValue(QStringLiteral("ZT_GRAFFITI_LAST_USED_TYPE"));
    }
};

TEST_F(ZTFaxContentDefaultsTest, LineWidthsDefaultPerToolAndRoundTrip)
{
    EXPECT_EQ(ZTFaxContent::getGraffitiLineWidthForType(ZTFaxContent::Freehand), 1.0);
    EXPECT_EQ(ZTFaxContent::getGraffitiLineWidthForType(ZTFaxContent::Oval), 1.0);
    EXPECT_EQ(ZTFaxContent::getGraffitiLineWidthForType(ZTFaxContent::Eraser), 10.0);

    // A width of 0 is expected to be ignored, so the eraser keeps its default of 10.
    ZTFaxContent::saveGraffitiLineWidth(0, ZTFaxContent::Eraser);
    EXPECT_EQ(ZTFaxContent::getGraffitiLineWidthForType(ZTFaxContent::Eraser), 10.0);

    ZTFaxContent::saveGraffitiLineWidth(3.5, ZTFaxContent::Line);
    EXPECT_EQ(ZTFaxContent::getGraffitiLineWidthForType(ZTFaxContent::Line), 3.5);
    // The key carries the tool's number, so Line is stored under the suffix 1. The saved width of
    // one tool leaves Freehand at its default.
    EXPECT_EQ(ZTUserDefaults::value(QStringLiteral("ZT_GRAFFITI_TYPE_1")).toDouble(), 3.5);
    EXPECT_EQ(ZTFaxContent::getGraffitiLineWidthForType(ZTFaxContent::Freehand), 1.0);
}

TEST_F(ZTFaxContentDefaultsTest, LastUsedToolReadsBackOnlyWhenKnown)
{
    EXPECT_EQ(ZTFaxContent::getGraffitiLastUsedType(), 0u);
    ZTFaxContent::saveGraffitiLastUsedType(ZTFaxContent::Oval);
    EXPECT_EQ(ZTFaxContent::getGraffitiLastUsedType(), 3u);
    // 7 is no known tool and reads back as 0, as does a stored value that is not a number.
    ZTFaxContent::saveGraffitiLastUsedType(7);
    EXPECT_EQ(ZTFaxContent::getGraffitiLastUsedType(), 0u);
    ZTUserDefaults::setValue(QStringLiteral("ZT_GRAFFITI_LAST_USED_TYPE"), QStringLiteral("pen"));
    EXPECT_EQ(ZTFaxContent::getGraffitiLastUsedType(), 0u);
}

// --- Pictures

TEST(ZTFaxContentTest, PictureIsPlacedOnThePageWithABitmapOfItsFrame)
{
    const QByteArray png = ZTImagePNGData(ZTImage(rampPicture(432, 200)));
    struct Case
    {
        bool fill;
        bool inset;
        QRectF frame;
    };
    // The picture is 432 x 200. Filled, it is scaled by 1728 / 432 = 4 to 1728 x 800 and centred
    // at y = (2200 - 800) / 2 = 700. At its own size it is centred at x = (1728 - 432) / 2 = 648
    // and y = (2200 - 200) / 2 = 1000.
    const Case cases[] = {
        {true, false, QRectF(0, 700, 1728, 800)},   // scaled to the page width, centred
        {false, false, QRectF(648, 1000, 432, 200)}, // own size, centred
    };
    for (const Case &c : cases) {
        const ZTFaxContentPtr content = ZTFaxContent::contentWithResource(png, c.fill, c.inset);
        ASSERT_TRUE(content);
        EXPECT_EQ(content->contentType(), ZTFaxContent::Picture);
        EXPECT_EQ(content->frame(), c.frame);
        // The gray image keeps the source size, while the resized bitmap takes the frame's size in
        // whole pixels.
        EXPECT_EQ(content->grayImage().realSize(), QSizeF(432, 200));
        EXPECT_EQ(content->resizedBitmap().width, int(c.frame.width()));
        EXPECT_EQ(content->resizedBitmap().height, int(c.frame.height()));
    }
}

TEST(ZTFaxContentTest, ResourcesThatAreNoPictureGiveNoElement)
{
    // Bytes that are not an image, empty bytes and a null ZTImage are all expected to give a null
    // element.
    EXPECT_FALSE(ZTFaxContent::contentWithResource(QByteArray("not a picture"), true, true));
    EXPECT_FALSE(ZTFaxContent::contentWithResource(QByteArray(), true, true));
    EXPECT_FALSE(ZTFaxContent::contentWithResource(ZTImage(), true, true));
}

TEST(ZTFaxContentTest, PictureIsMadeOnAWorkerAndDeliveredOnTheMainThread)
{
    bool called = false;
    ZTFaxContentPtr received;
    QThread *thread = nullptr;
    // With a callback, the element is built on a worker. The test waits until the callback has
    // run, then checks that it ran on the application's main thread.
    const auto operation = ZTFaxContent::contentWithResource(ZTImage(rampPicture(100, 50)), false, false,
                                                             [&](ZTFaxContentPtr content) {
                                                                 called = true;
                                                                 received = content;
                                                                 thread = QThread::currentThread();
                                                             });
    ASSERT_TRUE(ZTWaitUntil([&] { return called; }));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->frame().size(), QSizeF(100, 50));
    EXPECT_EQ(thread, QCoreApplication::instance()->thread());

    // Resetting the flag lets the second wait see only the second callback. Undecodable bytes
    // still call back, but with a null element.
    called = false;
    ZTFaxContent::contentWithResource(QByteArray("junk"), false, false, [&](ZTFaxContentPtr content) {
        called = true;
        received = content;
    });
    ASSERT_TRUE(ZTWaitUntil([&] { return called; }));
    EXPECT_FALSE(received);
}

class ZTFaxContentPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Any darkness lock left over would override the page's values, so it is cleared before
        // the picture is made.
        ZTDarknessLock::unlock();
        content = ZTFaxContent::contentWithResource(ZTImage(rampPicture(200, 100)), false, false);
        ASSERT_TRUE(content);
        page = std::make_shared<FakePage>();
        // Attaching the page is what lets binaryImageWithType read and store contrast values
        // through FakePage.
        content->setFaxPage(page);
    }
    void TearDown() override { ZTDarknessLock::unlock(); }

    ZTFaxContentPtr content;
    std::shared_ptr<FakePage> page;
};

TEST_F(ZTFaxContentPictureTest, BlackAndWhitePicturesAreCachedPerTypeWithThePagesContrast)
{
    page->values.insert(int(ZTBinaryType::TextPriority), 0.5);
    const ZTImage first = content->binaryImageWithType(ZTBinaryType::TextPriority);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.realSize(), QSizeF(200, 100));
    // Threshold 127 on a left-to-right ramp: the left half black.
    EXPECT_TRUE(isBlack(first.image(), 50, 50));
    EXPECT_FALSE(isBlack(first.image(), 150, 50));
    // Only the one type asked for is cached.
    EXPECT_EQ(content->binaryImageMap().size(), 1);

    // Cached: a changed page value does not change a picture already made.
    page->values.insert(int(ZTBinaryType::TextPriority), 0.9);
    EXPECT_EQ(content->binaryImageWithType(ZTBinaryType::TextPriority).image(), first.image());

    // A type the page has no value for gets the computed default, kept in the page.
    ASSERT_FALSE(content->binaryImageWithType(ZTBinaryType::InkSaving).isNull());
    ASSERT_TRUE(page->values.contains(int(ZTBinaryType::InkSaving)));
    EXPECT_DOUBLE_EQ(page->values.value(int(ZTBinaryType::InkSaving)),
                     content->defaultContrastValueWithType(ZTBinaryType::InkSaving));

    // Clearing the cache makes the next request binarise again, this time with the page's 0.9. At
    // x = 150, three quarters along the ramp, the pixel is then dark.
    content->removeBinaryImages();
    EXPECT_TRUE(content->binaryImageMap().isEmpty());
    const ZTImage redone = content->binaryImageWithType(ZTBinaryType::TextPriority);
    EXPECT_TRUE(isBlack(redone.image(), 150, 50)); // now with 0.9: most of the ramp is black
}

TEST_F(ZTFaxContentPictureTest, AResizedFrameGivesTheNextPictureTheNewSize)
{
    page->values.insert(int(ZTBinaryType::TextPriority), 0.5);
    ASSERT_FALSE(content->binaryImageWithType(ZTBinaryType::TextPriority).isNull());

    // A 400.7 x 50.2 frame is expected to give a 400 x 50 bitmap, with the fractions dropped.
    // PhotoPriority has no cached picture yet, so it is made at that size and its default contrast
    // is written to the page.
    content->setFrame(QRectF(10, 10, 400.7, 50.2));
    const ZTImage larger = content->binaryImageWithType(ZTBinaryType::PhotoPriority);
    ASSERT_FALSE(larger.isNull());
    EXPECT_EQ(larger.realSize(), QSizeF(400, 50));
    EXPECT_EQ(content->resizedBitmap().width, 400);
    EXPECT_EQ(content->resizedBitmap().height, 50);
    EXPECT_TRUE(page->values.contains(int(ZTBinaryType::PhotoPriority)));
}

TEST_F(ZTFaxContentPictureTest, TheLockedDarknessWinsOverThePagesValue)
{
    page->values.insert(int(ZTBinaryType::TextPriority), 0.1); // nearly all white
    // The lock's 0.9 is used for the picture but not written back, so the page keeps 0.1.
    ZTDarknessLock::lock(ZTBinaryType::TextPriority, 0.9);
    const ZTImage picture = content->binaryImageWithType(ZTBinaryType::TextPriority);
    EXPECT_TRUE(isBlack(picture.image(), 150, 50));
    EXPECT_EQ(page->values.value(int(ZTBinaryType::TextPriority)), 0.1);
}

TEST_F(ZTFaxContentPictureTest, FailedResamplingKeepsThePreviousBitmap)
{
    const int width = content->resizedBitmap().width;
    // Resizing to a width under one pixel or to 100000 x 100000 is expected to fail and leave the
    // earlier bitmap in place.
    EXPECT_FALSE(content->resize(QSizeF(0.5, 10)));
    EXPECT_FALSE(content->resize(QSizeF(100000, 100000)));
    EXPECT_EQ(content->resizedBitmap().width, width);

    // An element that has no picture can neither resample nor binarise.
    ZTFaxContent empty;
    EXPECT_FALSE(empty.resize(QSizeF(10, 10)));
    EXPECT_TRUE(empty.binaryImageWithType(ZTBinaryType::TextPriority).isNull());
}

TEST_F(ZTFaxContentPictureTest, DrawsItsBlackAndWhitePictureForThePagesType)
{
    page->values.insert(int(ZTBinaryType::TextPriority), 0.5);
    // Moving the frame to (20,30) at the picture's own size shifts the ramp, so 50 pixels in is
    // dark and 150 pixels in is light.
    content->setFrame(QRectF(20, 30, 200, 100));
    QImage canvas = whiteCanvas(300, 200);
    {
        QPainter painter(&canvas);
        content->draw(painter);
    }
    EXPECT_TRUE(isBlack(canvas, 20 + 50, 30 + 50));
    EXPECT_FALSE(isBlack(canvas, 20 + 150, 30 + 50));
    EXPECT_FALSE(isBlack(canvas, 10, 10)); // outside the frame
}

TEST_F(ZTFaxContentPictureTest, CopiesShareCachesButNotThePage)
{
    content->binaryImageWithType(ZTBinaryType::TextPriority);
    content->setTitle(QStringLiteral("scan"));
    const ZTFaxContentPtr copy = content->copy();
    EXPECT_EQ(copy->title(), QStringLiteral("scan"));
    // The same address shows that the copy shares the resampled bitmap object itself. The
    // binary-image map, by contrast, is the copy's own: clearing it leaves the original's entry in
    // place.
    EXPECT_EQ(&copy->resizedBitmap(), &content->resizedBitmap());
    EXPECT_EQ(copy->binaryImageMap().size(), 1);
    EXPECT_FALSE(copy->faxPage());

    copy->removeBinaryImages();
    EXPECT_EQ(content->binaryImageMap().size(), 1);
}

TEST(ZTFaxContentTest, PackedGrayPicturesGiveTheSamePictures)
{
    constexpr ZTBinaryType kTypes[] = {ZTBinaryType::TextPriority, ZTBinaryType::PhotoPriority,
                                       ZTBinaryType::InkSaving};
    const struct
    {
        const char *name;
        bool fill; // true: resampled to the page width, so the bitmap is a second picture
    } cases[] = {{"placed at its own size", false}, {"scaled to the page", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ZTDarknessLock::unlock();
        const ZTImage picture(rampPicture(300, 120));
        const ZTFaxContentPtr plain = ZTFaxContent::contentWithResource(picture, c.fill, false);
        const ZTFaxContentPtr packed = ZTFaxContent::contentWithResource(picture, c.fill, false);
        ASSERT_TRUE(plain && packed);
        const auto plainPage = std::make_shared<FakePage>();
        const auto packedPage = std::make_shared<FakePage>();
        plain->setFaxPage(plainPage);
        packed->setFaxPage(packedPage);

        // Packing replaces the gray pictures with a packed form. Every binary type must still give
        // identical pictures and choose identical contrast values.
        packed->packGrayPictures();
        EXPECT_TRUE(packed->isGrayPacked());
        for (const ZTBinaryType type : kTypes)
            EXPECT_EQ(packed->binaryImageWithType(type).image(), plain->binaryImageWithType(type).image());
        EXPECT_EQ(packedPage->values, plainPage->values);
        EXPECT_TRUE(packed->isGrayPacked()) << "a new binarisation keeps the element packed";

        const ZTFaxContentPtr copy = packed->copy();
        // A copy of a packed element must yield the same gray picture and resampled pixels as one
        // that was never packed.
        EXPECT_EQ(copy->grayImage().image(), plain->grayImage().image());
        EXPECT_EQ(copy->resizedBitmap().pixels, plain->resizedBitmap().pixels);

        // A new frame resamples from the unpacked gray picture.
        for (const ZTFaxContentPtr &content : {plain, packed}) {
            content->setFrame(QRectF(4, 4, 150, 61));
            content->removeBinaryImages();
        }
        EXPECT_EQ(packed->binaryImageWithType(ZTBinaryType::PhotoPriority).image(),
                  plain->binaryImageWithType(ZTBinaryType::PhotoPriority).image());
        EXPECT_TRUE(packed->isGrayPacked());
        EXPECT_EQ(packed->resizedBitmap().width, 150);
        // Resampling reads from the gray picture, which keeps its 300 x 120 size while the bitmap
        // takes the new frame's 150 pixels.
        EXPECT_EQ(packed->grayImage().realSize(), QSizeF(300, 120));
    }
}

// A rendered document page arrives packed: the element made from the packed
// form is the element made from the pixels, and text binarises without
// unpacking it.
TEST(ZTFaxContentTest, AnElementMadeFromAPackedPictureIsTheElementOfItsPixels)
{
    // The lock is global, and a leftover value would make both elements binarise alike even if
    // packing changed the result.
    ZTDarknessLock::unlock();
    for (const bool fill : {false, true}) {
        SCOPED_TRACE(fill ? "scaled to the page" : "placed at its own size");
        // A ramp with a white band: white runs and every gray level.
        QImage picture = rampPicture(300, 120);
        // Rows 50 to 82 become white, so the packed form has long white runs to encode next to
        // every ramp level.
        QPainter(&picture).fillRect(QRect(0, 50, 300, 33), Qt::white);
        const ZTGrayBuffer pixels = ZTGrayConverter::grayWithImageBitmap(picture);
        const ZTFaxContentPtr plain =
            ZTFaxContent::contentWithGray(std::make_shared<const ZTGrayBuffer>(pixels), fill, false);
        const ZTFaxContentPtr packed = ZTFaxContent::contentWithPackedGray(ZTPackedGray::pack(pixels), fill, false);
        ASSERT_TRUE(plain && packed);
        EXPECT_EQ(packed->frame(), plain->frame());
        const auto plainPage = std::make_shared<FakePage>();
        const auto packedPage = std::make_shared<FakePage>();
        plain->setFaxPage(plainPage);
        packed->setFaxPage(packedPage);
        EXPECT_EQ(packed->binaryImageWithType(ZTBinaryType::TextPriority).image(),
                  plain->binaryImageWithType(ZTBinaryType::TextPriority).image());
        EXPECT_EQ(packedPage->values, plainPage->values) << "the same darkness chosen";
        // Only the unscaled element is checked for staying packed. A filled one is resampled to
        // the page width, so its bitmap is a separate picture.
        if (!fill) {
            EXPECT_TRUE(packed->isGrayPacked()) << "text binarised from the packed picture";
        }
        EXPECT_EQ(packed->binaryImageWithType(ZTBinaryType::InkSaving).image(),
                  plain->binaryImageWithType(ZTBinaryType::InkSaving).image());
        EXPECT_EQ(packed->grayImage().image(), plain->grayImage().image());
    }
    // Spans that do not cover the picture make no element.
    ZTGrayBuffer small(4, 2);
    const auto whole = ZTPackedGray::pack(small);
    // The 4 x 2 data is read as if it were 4 x 3. fromData accepts it, but the spans miss the
    // third row, so no element may be made from it. A null pointer is rejected too.
    const auto cut = ZTPackedGray::fromData(4, 3, whole->data());
    ASSERT_TRUE(cut);
    EXPECT_FALSE(ZTFaxContent::contentWithPackedGray(cut, false, false));
    EXPECT_FALSE(ZTFaxContent::contentWithPackedGray(nullptr, false, false));
}

// --- Other elements

TEST(ZTFaxContentTest, LooksByType)
{
    auto drawing = graffiti(ZTFaxContent::Freehand, {{0, 0}, {10, 10}});
    // A stroke has no binary image of its own.
    EXPECT_TRUE(drawing->binaryImage().isNull());

    ZTSealModel seal(ZTImage(rampPicture(30, 20)));
    // A stamp takes its frame from the seal, 30 x 20 at the origin, cannot be resized, and uses
    // the seal image unchanged as its binary image.
    const ZTFaxContentPtr stamp = ZTFaxContent::contentWithSeal(seal.image(), seal.frame());
    EXPECT_EQ(stamp->contentType(), ZTFaxContent::Stamp);
    EXPECT_TRUE(stamp->isUnresizabled());
    EXPECT_EQ(stamp->frame(), QRectF(0, 0, 30, 20));
    EXPECT_EQ(stamp->binaryImage().image(), seal.image().image());
    const ZTFaxContentPtr noSeal = ZTFaxContent::contentWithSeal(ZTImage(), QRectF());
    EXPECT_EQ(noSeal->frame(), QRectF());
    EXPECT_TRUE(noSeal->binaryImage().isNull());

    ZTFaxContent text;
    text.setContentType(ZTFaxContent::Text);
    text.setText(QTextDocumentFragment::fromPlainText(QStringLiteral("Urgent")));
    text.setFrame(QRectF(100, 100, 400, 100));
    // Text in a 400 x 100 frame is expected to preview at 160 x 40, which is 0.4 of the frame. The
    // mask then returns that same kept image.
    const ZTImage preview = text.binaryImage();
    EXPECT_EQ(preview.realSize(), QSizeF(160, 40));
    EXPECT_EQ(text.maskImage().image(), preview.image()); // kept
}

namespace ZTFaxContentTextThreads {
// qInstallMessageHandler takes a plain function pointer, which cannot capture anything, so the
// warnings land in a namespace-level list.
QStringList warnings;
void collect(QtMsgType, const QMessageLogContext &, const QString &message) { warnings.append(message); }
} // namespace ZTFaxContentTextThreads

// Pages are drawn on workers: the text a screen made must be drawn there
// without building anything inside the screen thread's document.
TEST(ZTFaxContentTest, TextMadeOnTheMainThreadIsDrawnOnAWorker)
{
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("Call back before noon"));
    ZTFaxContent text;
    text.setContentType(ZTFaxContent::Text);
    text.setText(QTextDocumentFragment(&document));
    text.setFrame(QRectF(0, 0, 400, 100));

    ZTFaxContentTextThreads::warnings.clear();
    // The previous handler is restored only after the worker is joined, so warnings raised on that
    // thread are still collected.
    const QtMessageHandler previous = qInstallMessageHandler(&ZTFaxContentTextThreads::collect);
    QImage canvas(400, 100, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    // drawText runs on a thread other than the one that owns the QTextDocument. Any Qt warning
    // about this, such as a cross-thread parent, lands in the list.
    QThread *worker = QThread::create([&] {
        QPainter painter(&canvas);
        text.drawText(painter);
    });
    worker->start();
    worker->wait();
    delete worker;
    qInstallMessageHandler(previous);

    EXPECT_TRUE(ZTFaxContentTextThreads::warnings.isEmpty()) << ZTFaxContentTextThreads::warnings.join('\n').toStdString();
    QImage blank(canvas.size(), canvas.format());
    blank.fill(Qt::white);
    EXPECT_NE(canvas, blank) << "the text is drawn";
}

TEST(ZTFaxContentTest, GraffitiStrokesByTool)
{
    struct Case
    {
        quint64 tool;
        QList<QPointF> points;
        QPoint inked;
        QPoint blank;
    };
    // The rectangle is given bottom-right first. Its left edge at x = 20 must still be inked, and
    // only the outline is drawn, so the centre stays white. The oval fills the 20 to 80 box, so
    // its top touches (50,20).
    const Case cases[] = {
        {ZTFaxContent::Freehand, {{10, 50}, {90, 50}}, {50, 50}, {50, 20}},
        {ZTFaxContent::Rectangle, {{80, 80}, {20, 20}}, {20, 50}, {50, 50}}, // drawn up and left
        {ZTFaxContent::Oval, {{20, 20}, {80, 80}}, {50, 20}, {50, 50}},
    };
    for (const Case &c : cases) {
        QImage canvas = whiteCanvas(100, 100);
        {
            QPainter painter(&canvas);
            graffiti(c.tool, c.points)->draw(painter);
        }
        EXPECT_TRUE(isBlack(canvas, c.inked.x(), c.inked.y())) << c.tool;
        EXPECT_FALSE(isBlack(canvas, c.blank.x(), c.blank.y())) << c.tool;
    }

    QImage canvas(100, 100, QImage::Format_ARGB32);
    // On a black canvas, a 10-wide eraser stroke along y = 50 paints pure white there but leaves y
    // = 20 black.
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        graffiti(ZTFaxContent::Eraser, {{10, 50}, {90, 50}}, 10)->draw(painter);
    }
    EXPECT_EQ(canvas.pixel(50, 50), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(50, 20), qRgb(0, 0, 0));
}

TEST(ZTFaxContentTest, QuarterTurnedStampsSwapTheirExtentAboutTheCentre)
{
    QImage ink(60, 20, QImage::Format_ARGB32);
    ink.fill(Qt::black);
    ZTSealModel seal{ZTImage(ink)};
    const ZTFaxContentPtr stamp = ZTFaxContent::contentWithSeal(seal.image(), seal.frame());
    stamp->setFrame(QRectF(20, 40, 60, 20)); // centre (50, 50)
    // pi/2 + 0.03 lies within the quarter-turn snap, so the 60 x 20 block is drawn as 20 x 60
    // about (50,50). That covers y 20 to 80 at x = 50, but no longer x = 25.
    stamp->setRotation(kPi / 2 + 0.03);

    QImage canvas = whiteCanvas(100, 100);
    {
        QPainter painter(&canvas);
        stamp->draw(painter);
    }
    EXPECT_TRUE(isBlack(canvas, 50, 25));  // above the centre: inked once turned
    EXPECT_FALSE(isBlack(canvas, 25, 50)); // left of the centre: no longer inked
}

TEST(ZTFaxContentTest, ScaledGraffitiCopies)
{
    auto drawing = graffiti(ZTFaxContent::Oval, {{10, 20}, {30, 60}}, 2);
    // Scaling halves the points (10,20),(30,60) to (5,10),(15,30) and halves the width from 2 to
    // 1. The oval's frame is then rebuilt from the scaled points as 10 x 20.
    const ZTFaxContentPtr scaled = drawing->copyGraffitiWithScale(0.5);
    EXPECT_EQ(scaled->contentType(), ZTFaxContent::Graffiti);
    EXPECT_EQ(scaled->graffitiType(), ZTFaxContent::Oval);
    EXPECT_EQ(scaled->points(), (QList<QPointF>{{5, 10}, {15, 30}}));
    EXPECT_EQ(scaled->lineWidth(), 1.0);
    EXPECT_EQ(scaled->frame(), QRectF(5, 10, 10, 20));

    const ZTFaxContentPtr picture = ZTFaxContent::contentWithResource(ZTImage(rampPicture(20, 10)), false, false);
    ASSERT_TRUE(picture);
    // Scaling a picture is expected to give a bare picture element with no gray image, no bitmap
    // and a null frame.
    const ZTFaxContentPtr empty = picture->copyGraffitiWithScale(2);
    EXPECT_EQ(empty->contentType(), ZTFaxContent::Picture);
    EXPECT_TRUE(empty->grayImage().isNull());
    EXPECT_TRUE(empty->resizedBitmap().isNull());
    EXPECT_EQ(empty->frame(), QRectF());
}
