/*
 * Tests of ZTImageViewer on three levels. First come the layout functions of ZTImageViewerLayout:
 * frames for static and dynamic columns, page size limits, the current page, rotation, zoom steps
 * and recentring. Then come the widget at 420 by 600, in static mode through setImages and in
 * dynamic mode through setDynamicLoad with a decoder that counts calls per page, and zoom by wheel
 * and pinch. Last is ZTImageViewerCell painting pages at several scales and turns. viewerTestPage
 * draws a bar from y 100 with height 8 times (index + 1), so a test can tell which page a cell
 * holds.
 */
#include "FaxViewer/ZTImageViewer.h"
#include "FaxViewer/ZTImageViewerCell.h"
#include "FaxViewer/ZTImageViewerFrame.h"

#include "ZTFaxViewerTestPages.h"
#include "support/ZTTestCaseName.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsView>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QWheelEvent>
#include <cmath>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <set>

using namespace ZTImageViewerLayout;

// --- Pure layout

TEST(ZTImageViewerLayoutTest, StaticAndDynamicColumns)
{
    QList<ZTImageViewerFrame> frames;
    QList<int> indexes;
    // Static: h = image h / w x W (not W - 20), not rounded; empty images get no record.
    double y = staticFrames({QSizeF(100, 200), QSizeF(0, 0), QSizeF(200, 100)}, 420, frames, &indexes);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].rect(), QRectF(10, 10, 400, 840));
    EXPECT_EQ(frames[1].rect(), QRectF(10, 860, 400, 210));
    EXPECT_EQ(indexes, (QList<int>{0, 2}));
    EXPECT_DOUBLE_EQ(y, 1080);
    // Dynamic: ceil(h / w x (W - 20)).
    y = dynamicFrames({QSizeF(3, 1), QSizeF(-1, 5), QSizeF(1728, 2200)}, 420, frames, &indexes);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].rect(), QRectF(10, 10, 400, 134));
    EXPECT_EQ(frames[1].rect(), QRectF(10, 154, 400, 510));
    EXPECT_DOUBLE_EQ(y, 674);
    // Nothing: y stays 10.
    EXPECT_DOUBLE_EQ(staticFrames({}, 420, frames), 10);
}

TEST(ZTImageViewerLayoutTest, PageSizeCaps)
{
    const struct
    {
        QSizeF size;
        bool shown;
    } cases[] = {
        {{1728, 2200}, true}, {{0, 10}, false},      {{10, 0}, false},       {{10001, 10}, false},
        {{10, 30001}, false}, {{10000, 6401}, false}, {{10000, 6400}, true}, {{qInf(), 5}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size.width());
        EXPECT_EQ(isShowablePageSize(c.size), c.shown);
    }
    // Five sizes more than kMaxPageCount still give only kMaxPageCount frames.
    QList<QSizeF> many(kMaxPageCount + 5, QSizeF(10, 10));
    QList<ZTImageViewerFrame> frames;
    dynamicFrames(many, 100, frames);
    EXPECT_EQ(frames.size(), kMaxPageCount);
}

TEST(ZTImageViewerLayoutTest, CurrentPageUnderTheVisibleArea)
{
    // Pages 100 high from y 10, 10 apart: tops 10, 120, 230, 340.
    QList<ZTImageViewerFrame> frames;
    // A width of 120 gives frames 100 wide and, at a square aspect, 100 high.
    dynamicFrames(QList<QSizeF>(4, QSizeF(100, 100)), 120, frames);
    // The cases expect the first page whose top is at or below the visible top, unless the page
    // before it reaches past the middle of the area. At 229, page 2 (top 230) comes first and page
    // 1 ends at 220, above the middle 239, so the answer is 2. At 235, page 3 comes first and page
    // 2 ends at 330, past the middle 245, so page 2 wins.
    const struct
    {
        double top, height;
        int index;
    } cases[] = {
        {0, 100, 0},    // first top below the visible top: page 1
        {231, 300, 3},  // page 3 ends above the middle
        {229, 20, 2},   // just above page 3's top: page 3 is the first below... its predecessor ends above the middle
        {235, 20, 2},   // page 3 reaches past the middle of a short area
        {5000, 100, 3}, // past the end: the last page
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.top);
        EXPECT_EQ(currentIndex(frames, c.top, c.height), c.index);
    }
    // With no frames there is no page, so the index is -1.
    EXPECT_EQ(currentIndex({}, 0, 100), -1);
}

TEST(ZTImageViewerLayoutTest, RotationZoomAndRecentring)
{
    // Orientations are quarter turns that wrap within 0 to 3.
    EXPECT_EQ(rotated(0, -1), 3u);
    EXPECT_EQ(rotated(3, 1), 0u);
    EXPECT_EQ(rotated(1, 1), 2u);
    // A zoom step is capped at 3.0 going in and at 0.25 going out, and clampMagnification keeps
    // any value within the same range.
    EXPECT_DOUBLE_EQ(zoomInTarget(2.9), 3.0);
    EXPECT_DOUBLE_EQ(zoomOutTarget(0.3), 0.25);
    EXPECT_DOUBLE_EQ(clampMagnification(5.0), 3.0);
    EXPECT_DOUBLE_EQ(clampMagnification(0.1), 0.25);

    QList<ZTImageViewerFrame> frames{ZTImageViewerFrame::frameWithRect({10, 10, 400, 100}),
                                     ZTImageViewerFrame::frameWithRect({10, 120, 200, 500})};
    // The widest frame, 400, sets a width of 420, and the bottom 620 plus 10 sets the height of
    // 630. The 200-wide frame moves to x = 10 + (400 - 200) / 2 = 110.
    const QSizeF size = recenter(frames);
    EXPECT_EQ(size, QSizeF(420, 630));
    EXPECT_EQ(frames[1].rect(), QRectF(110, 120, 200, 500));
}

// --- The widget

class ZTImageViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        viewer = KKMake<ZTImageViewer>();
        viewer->resize(420, 600);
        viewer->show();
    }
    void TearDown() override { delete viewer; }

    // A dynamic list of n pages (400 wide, 200 high in the view) counting decodes.
    void dynamicList(int n)
    {
        // Every page is 400 by 200, so each frame is 400 by 200 in the 420-wide view. The decoder
        // counts its calls per index and draws that index's test page.
        viewer->setDynamicLoad(QVariant(), QList<QSizeF>(n, QSizeF(400, 200)), [this](int index, const QVariant &) {
            decoded[index].fetch_add(1);
            return viewerTestPage(index, {400, 200});
        });
    }
    bool waitForImages()
    {
        // Only cells in use have to hold an image. Reusable cells are skipped, empty or not.
        return QTest::qWaitFor([&] {
            for (ZTImageViewerCell *cell : viewer->imageViewList())
                if (!cell->isReusable() && cell->image().isNull())
                    return false;
            return true;
        });
    }
    std::set<int> inUse() const
    {
        std::set<int> pages;
        for (ZTImageViewerCell *cell : viewer->imageViewList())
            if (!cell->isReusable())
                pages.insert(cell->index());
        return pages;
    }

    ZTImageViewer *viewer = nullptr;
    // The counters are atomic so the decoder can update them from any thread. dynamicList writes
    // decoded[index], so lists stay within 20 pages.
    std::atomic<int> decoded[20] = {};
};

TEST_F(ZTImageViewerTest, IndexLabelShowsFromTwoPages)
{
    // A single page hides the index label. Two pages show "1 / 2" at 15,15 with a height of 25.
    viewer->setImages({viewerTestPage(0)});
    EXPECT_TRUE(viewer->indexLabel()->isHidden());
    viewer->setImages({viewerTestPage(0), viewerTestPage(1)});
    EXPECT_TRUE(viewer->indexLabel()->isVisible());
    EXPECT_EQ(viewer->indexLabel()->text(), "1 / 2");
    EXPECT_EQ(viewer->indexLabel()->pos(), QPoint(15, 15));
    EXPECT_EQ(viewer->indexLabel()->height(), 25);
}

TEST_F(ZTImageViewerTest, ItemsMadeForAPagesMenuGoWithTheMenu)
{
    viewer->setImages({viewerTestPage(0), viewerTestPage(1)});
    QList<QPointer<QAction>> made;
    // The factory runs each time a page's menu is built, and it makes its action without a parent.
    viewer->setAccessoryMenuItems([&](int, const QImage &) {
        auto *item = new QAction(QStringLiteral("Edit"));
        made << item;
        return QList<QAction *>{item};
    });
    ZTImageViewerCell *cell = viewer->cellForIndex(0);
    ASSERT_TRUE(cell);
    // Deleting each of the three menus must also delete the action made for it, which every
    // QPointer turning null shows.
    for (int opened = 0; opened < 3; ++opened)
        delete viewer->menuForCell(cell);
    ASSERT_EQ(made.size(), 3);
    for (const QPointer<QAction> &item : made)
        EXPECT_TRUE(item.isNull());
}

TEST_F(ZTImageViewerTest, StaticListSkipsEmptyImagesAndLaysOutByWidth)
{
    // 840 by 400 in a 420-wide view gives 400/840 times 420 = 200 high. The empty image is skipped
    // and counted, and the two pages use two cells.
    viewer->setImages({viewerTestPage(0, {840, 400}), QImage(), viewerTestPage(1, {840, 400})});
    EXPECT_FALSE(viewer->isDynamicLoading());
    ASSERT_EQ(viewer->imageViewFrames().size(), 2);
    EXPECT_EQ(viewer->skippedPageCount(), 1);
    EXPECT_EQ(viewer->imageViewFrames()[0].rect(), QRectF(10, 10, 400, 200));
    EXPECT_EQ(viewer->inUseCellCount(), 2);
}

TEST_F(ZTImageViewerTest, ZoomStepsAndLimits)
{
    viewer->setImages({viewerTestPage(0)});
    double told = 0;
    QObject::connect(viewer, &ZTImageViewer::didEndLiveZoom, [&](double m) { told = m; });
    // 2.9 zoomed in lands on 3.0 and reports it. A second zoom in at the maximum changes nothing
    // and emits nothing.
    viewer->zoom(2.9);
    viewer->zoomIn();
    EXPECT_DOUBLE_EQ(viewer->magnification(), 3.0);
    EXPECT_DOUBLE_EQ(told, 3.0);
    told = 0;
    viewer->zoomIn();
    EXPECT_DOUBLE_EQ(told, 0); // at the maximum nothing happens
    viewer->zoom(0.3);
    viewer->zoomOut();
    EXPECT_DOUBLE_EQ(viewer->magnification(), 0.25);
    viewer->zoom(5.0);
    EXPECT_DOUBLE_EQ(viewer->magnification(), 3.0);
    // The magnification is applied as the scroll view's transform scale.
    EXPECT_DOUBLE_EQ(viewer->scrollView()->transform().m11(), 3.0);
}

TEST_F(ZTImageViewerTest, RotationSwapsTheRecordAndRecentresTheColumn)
{
    viewer->setImages({viewerTestPage(0, {840, 400}), viewerTestPage(1, {840, 400})});
    // A turn of -1 gives orientation 3. The 400 by 200 frame becomes 200 by 400 at x 110 and y 10
    // + 200 + 10 = 220, and the document becomes 220 + 400 + 10 = 630 high. The cell is updated
    // too.
    viewer->rotateImageAtIndex(1, -1);
    const auto &frames = viewer->imageViewFrames();
    EXPECT_EQ(frames[1].orientation, 3u);
    EXPECT_EQ(frames[1].rect(), QRectF(110, 220, 200, 400));
    EXPECT_EQ(viewer->documentSize(), QSizeF(420, 630));
    EXPECT_EQ(viewer->cellForIndex(1)->frame(), frames[1].rect());
    EXPECT_EQ(viewer->cellForIndex(1)->orientation(), 3u);
    // Four quarter turns bring page 0 back to orientation 0 and a width of 400.
    for (int i = 0; i < 4; ++i)
        viewer->rotateImageAtIndex(0, 1);
    EXPECT_EQ(frames[0].orientation, 0u);
    EXPECT_EQ(frames[0].width, 400);
    // Index 7 does not exist, so nothing changes.
    viewer->rotateImageAtIndex(7, 1); // ignored
}

TEST_F(ZTImageViewerTest, ScrollToClampsAndWaitsForTheLayout)
{
    auto *pending = KKMake<ZTImageViewer>();
    pending->resize(0, 300);
    pending->setDynamicLoad(QVariant(), QList<QSizeF>(10, QSizeF(400, 200)), [](int, const QVariant &) { return QImage(); });
    // With a width of 0 there is no layout yet. The scroll is kept and carried out once a width
    // arrives.
    pending->scrollToImageIndex(4, false); // no width yet: kept
    EXPECT_FALSE(pending->imageViewsDidLayout());
    pending->resize(420, 300);
    pending->show();
    EXPECT_EQ(pending->currentIndex(), 4);
    // After the layout, the visible top sits 10 above page 4's frame, within a pixel.
    EXPECT_NEAR(pending->visibleDocumentRect().top(), pending->imageViewFrames()[4].y - 10, 1);
    delete pending;

    dynamicList(10);
    // Out-of-range indexes are clamped to the ends: 99 becomes 9 and -4 becomes 0.
    viewer->scrollToImageIndex(99, false);
    EXPECT_EQ(viewer->currentIndex(), 9);
    viewer->scrollToImageIndex(-4, false);
    EXPECT_EQ(viewer->currentIndex(), 0);
    EXPECT_EQ(viewer->getCurrentImageIndex(), 0);
    viewer->scrollToImageIndex(5, false);
    EXPECT_EQ(viewer->getCurrentImageIndex(), 5);
}

TEST_F(ZTImageViewerTest, DynamicModeDecodesOnlyItsWindowAndRecyclesViews)
{
    dynamicList(10);
    ASSERT_TRUE(viewer->isDynamicLoading());
    ASSERT_TRUE(waitForImages());
    EXPECT_EQ(inUse(), (std::set<int>{0, 1}));
    for (int target : {4, 9, 2, 6}) {
        SCOPED_TRACE(target);
        viewer->scrollToImageIndex(target, false);
        ASSERT_TRUE(waitForImages());
        // After each jump, every cell in use lies within three pages of the target. Pages from
        // target - 2 up to target + 1 are all in use, and no more than 7 cells exist.
        for (int page : inUse())
            EXPECT_TRUE(page >= target - 3 && page <= target + 3);
        for (int page = qMax(0, target - 2); page < qMin(10, target + 2); ++page)
            EXPECT_TRUE(inUse().count(page)) << page;
        EXPECT_LE(viewer->imageViewList().size(), 7);
        // The image shown is the one of its page.
        for (ZTImageViewerCell *cell : viewer->imageViewList())
            if (!cell->isReusable()) {
                // The bar of page i covers rows 100 to 100 + 8(i + 1) over x 100 to 500. For page
                // 0, row 107 must be black and row 109 white, which proves the cell holds its own
                // page.
                EXPECT_EQ(cell->image().pixel(150, 100 + 8 * (cell->index() + 1) - 1) & 0xffffff, 0u);
                EXPECT_EQ(cell->image().pixel(150, 100 + 8 * (cell->index() + 1) + 1) & 0xffffff, 0xffffffu);
            }
    }
    // Pages never near the current page were never decoded.
    EXPECT_EQ(decoded[0].load() + decoded[1].load() > 0, true);
    int total = 0;
    for (auto &d : decoded)
        total += d.load();
    EXPECT_LT(total, 20);
}

TEST_F(ZTImageViewerTest, APageSourceIsReadOnTheMainThreadEachTimeItsPageLoads)
{
    // Pages another part of the program renders again at any time: their
    // data is taken on the main thread, and only that copy is decoded.
    QList<int> shade(1, 0);
    QList<QThread *> readers;
    // In this form, the reader gives each page's data as a QVariant and the decoder draws from
    // that data. Each read records its thread.
    viewer->setDynamicLoad(
        QList<QSizeF>(1, QSizeF(400, 200)),
        [&](int index) {
            readers << QThread::currentThread();
            return QVariant(shade.value(index));
        },
        [](int, const QVariant &data) {
            QImage page(400, 200, QImage::Format_Grayscale8);
            page.fill(data.toInt());
            return page;
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return readers.size() >= 1; })) << readers.size();
    ASSERT_TRUE(waitForImages());
    // A reload has to read the data again, so the second decode sees the shade of 200.
    shade[0] = 200;
    viewer->reloadImageAtIndex(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return readers.size() >= 2; })) << readers.size();
    ASSERT_TRUE(waitForImages());
    // Every read of the page source ran on the application's thread.
    for (QThread *reader : std::as_const(readers))
        EXPECT_EQ(reader, qApp->thread());
    int shown = 0;
    for (ZTImageViewerCell *cell : viewer->imageViewList()) {
        if (!cell->isReusable() && cell->index() == 0) {
            ++shown;
            EXPECT_EQ(qGray(cell->image().pixel(10, 10)), 200);
        }
    }
    // Exactly one cell shows page 0, in the new shade.
    EXPECT_EQ(shown, 1);
}

TEST_F(ZTImageViewerTest, ARotatedPageComesBackWithItsOrientation)
{
    dynamicList(10);
    ASSERT_TRUE(waitForImages());
    // The jump to page 9 releases page 0's cell. The jump back decodes the page again, and the
    // turn must still be applied.
    viewer->rotateImageAtIndex(0, 1);
    viewer->scrollToImageIndex(9, false);
    ASSERT_TRUE(waitForImages());
    EXPECT_EQ(inUse().count(0), 0u);
    viewer->scrollToImageIndex(0, false);
    ASSERT_TRUE(waitForImages());
    EXPECT_EQ(viewer->cellForIndex(0)->orientation(), 1u);
    EXPECT_GE(decoded[0].load(), 2);
}

TEST_F(ZTImageViewerTest, TIFFDataGivesADynamicListAndEmptyDataNothing)
{
    // Empty data produces no layout. Seven TIFF pages give seven frames, and the first decodes at
    // its full 1728 width.
    viewer->setTIFFData(QByteArray());
    EXPECT_FALSE(viewer->imageViewsDidLayout());
    viewer->setTIFFData(viewerTestTIFF(7));
    EXPECT_EQ(viewer->imageCount(), 7);
    EXPECT_EQ(viewer->imageViewFrames().size(), 7);
    ASSERT_TRUE(waitForImages());
    EXPECT_EQ(viewer->cellForIndex(0)->image().width(), 1728);
}

TEST_F(ZTImageViewerTest, SavesPagesAsPNGOrJPEGAndReportsFailure)
{
    viewer->setImages({viewerTestPage(0)});
    QTemporaryDir dir;
    QList<std::pair<bool, QString>> results;
    QObject::connect(viewer, &ZTImageViewer::pageSaved, [&](bool ok, const QString &path) { results.append({ok, path}); });
    // The format follows the suffix, case aside. A path in a missing folder has to report failure.
    viewer->saveCellAs(viewer->cellForIndex(0), dir.filePath("page.PNG"));
    viewer->saveCellAs(viewer->cellForIndex(0), dir.filePath("page.jpg"));
    viewer->saveCellAs(viewer->cellForIndex(0), dir.filePath("missing/folder/page.png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.size() == 3; }));
    // Sorted by path, the missing folder comes first and "page.PNG" comes before "page.jpg",
    // because upper-case letters sort first.
    std::sort(results.begin(), results.end(), [](auto &a, auto &b) { return a.second < b.second; });
    EXPECT_FALSE(results[0].first); // missing folder
    EXPECT_TRUE(results[1].first);
    EXPECT_TRUE(results[2].first);
    // The reader checks the format from the file's content, not from its name.
    EXPECT_EQ(QImageReader(dir.filePath("page.PNG")).format(), "png");
    EXPECT_EQ(QImageReader(dir.filePath("page.jpg")).format(), "jpeg");
}

TEST_F(ZTImageViewerTest, RemovingAndReloadingPages)
{
    dynamicList(10);
    ASSERT_TRUE(waitForImages());
    // A reload decodes page 1 exactly once more.
    const int before = decoded[1].load();
    viewer->reloadImageAtIndex(1);
    ASSERT_TRUE(waitForImages());
    EXPECT_EQ(decoded[1].load(), before + 1);
    // Removing page 0 leaves 9 frames. Index 50 is ignored and index 99 has no cell.
    viewer->removePageAtIndex(0);
    EXPECT_EQ(viewer->imageViewFrames().size(), 9);
    viewer->removePageAtIndex(50); // ignored
    EXPECT_EQ(viewer->imageViewFrames().size(), 9);
    EXPECT_EQ(viewer->cellForIndex(99), nullptr);
}

// --- Zoom by the wheel and by pinching

namespace {

void sendWheel(ZTImageViewer *viewer, QPoint at, int angle, Qt::KeyboardModifiers modifiers)
{
    QWidget *viewport = viewer->scrollView()->viewport();
    // The wheel event carries only a vertical angle delta, with no pixel delta, no scroll phase
    // and no inverted scrolling.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

struct WheelCase
{
    const char *name;
    double start;
    int angle; // 120 per notch
    Qt::KeyboardModifiers modifiers;
    double magnification;
};

// gtest prints a case by its name.
void PrintTo(const WheelCase &c, std::ostream *os) { *os << c.name; }

class ZTImageViewerWheelTest : public ZTImageViewerTest, public ::testing::WithParamInterface<WheelCase>
{
};

} // namespace

TEST_P(ZTImageViewerWheelTest, CtrlWheelMagnifiesWithinTheLimits)
{
    const WheelCase &c = GetParam();
    viewer->setImages({viewerTestPage(0, {400, 1200}), viewerTestPage(1, {400, 1200})});
    viewer->zoom(c.start);
    double told = 0;
    QObject::connect(viewer, &ZTImageViewer::didEndLiveZoom, [&](double m) { told = m; });
    sendWheel(viewer, QPoint(200, 300), c.angle, c.modifiers);
    EXPECT_NEAR(viewer->magnification(), c.magnification, 1e-9);
    EXPECT_NEAR(viewer->scrollView()->transform().m11(), c.magnification, 1e-9);
    // didEndLiveZoom is checked only when the magnification changes.
    if (c.magnification != c.start)
        EXPECT_NEAR(told, c.magnification, 1e-9) << "a wheel step ends its magnification";
}

// Each 120 of angle multiplies by 1.1. So -240 gives 1/1.21 and 60 gives the square root of 1.1.
// 2.9 times 1.331 passes 3.0 and stops there, and 0.3 divided by 1.331 stops at 0.25. Without Ctrl
// the wheel does not zoom.
const WheelCase kWheelCases[] = {
    {"OneNotchIn", 1.0, 120, Qt::ControlModifier, 1.1},
    {"TwoNotchesOut", 1.0, -240, Qt::ControlModifier, 1.0 / 1.21},
    {"HalfANotchFromATouchpad", 1.0, 60, Qt::ControlModifier, std::sqrt(1.1)},
    {"StopsAtTheMaximum", 2.9, 360, Qt::ControlModifier, 3.0},
    {"StopsAtTheMinimum", 0.3, -360, Qt::ControlModifier, 0.25},
    {"WithoutCtrlItScrolls", 1.0, -120, Qt::NoModifier, 1.0},
};

// ZTTestCaseName names each instance after its name field.
INSTANTIATE_TEST_SUITE_P(Wheel, ZTImageViewerWheelTest, ::testing::ValuesIn(kWheelCases),
                         ZTTestCaseName(&WheelCase::name));

TEST_F(ZTImageViewerTest, CtrlWheelKeepsThePointUnderThePointer)
{
    viewer->setImages({viewerTestPage(0, {400, 1200}), viewerTestPage(1, {400, 1200})});
    QGraphicsView *view = viewer->scrollView();
    const QPoint at(300, 250);
    const QPointF before = view->mapToScene(at);
    // Three notches reach 1.331. The scene point under the pointer has to stay within 1.5 of where
    // it was.
    sendWheel(viewer, at, 360, Qt::ControlModifier);
    ASSERT_GT(viewer->magnification(), 1.3);
    const QPointF after = view->mapToScene(at);
    EXPECT_NEAR(after.x(), before.x(), 1.5);
    EXPECT_NEAR(after.y(), before.y(), 1.5);
}

TEST_F(ZTImageViewerTest, APinchMagnifiesLiveAndEndsOnce)
{
    viewer->setImages({viewerTestPage(0, {400, 1200})});
    int ends = 0;
    QObject::connect(viewer, &ZTImageViewer::didEndLiveZoom, [&](double) { ++ends; });
    QWidget *viewport = viewer->scrollView()->viewport();
    const QPointF at(200, 200);
    // Each event is a two-point native gesture at the same place in the viewport. For zoom events
    // the value is the change of that step.
    const auto pinch = [&](Qt::NativeGestureType type, double value) {
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                  viewport->mapToGlobal(at), value, QPointF());
        QApplication::sendEvent(viewport, &event);
    };
    pinch(Qt::BeginNativeGesture, 0);
    pinch(Qt::ZoomNativeGesture, 0.5);
    pinch(Qt::ZoomNativeGesture, 0.2);
    // Steps of 0.5 and 0.2 from 1.0 give 1.8 without ending the zoom. A step of 5.0 is capped at
    // 3.0, and only the end of the gesture reports once.
    EXPECT_NEAR(viewer->magnification(), 1.8, 1e-9);
    EXPECT_EQ(ends, 0) << "still pinching";
    pinch(Qt::ZoomNativeGesture, 5.0);
    EXPECT_DOUBLE_EQ(viewer->magnification(), 3.0);
    pinch(Qt::EndNativeGesture, 0);
    EXPECT_EQ(ends, 1);
}

// --- A page shown smaller than it is

namespace {

// A page with its top-left quarter black, the rest white.
QImage quarterMarkedPage()
{
    QImage page(800, 1000, QImage::Format_Grayscale8);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.fillRect(QRect(0, 0, 400, 500), Qt::black);
    return page;
}

// The cell painted as the view paints it, at `scale`, on gray.
QImage paintedCell(ZTImageViewerCell &cell, double scale)
{
    // A 700 by 700 gray screen, scaled as the view would be, and the cell painted with no option
    // or widget.
    QImage screen(QSize(700, 700), QImage::Format_RGB32);
    screen.fill(Qt::gray);
    QPainter painter(&screen);
    painter.scale(scale, scale);
    cell.paint(&painter, nullptr, nullptr);
    return screen;
}

// Whether the screen is black at the middle of the quarter (column, row)
// of the page's frame drawn at `scale`.
bool blackAtQuarter(const QImage &screen, const QRectF &frame, double scale, int column, int row)
{
    // The middle of a quarter is at 0.25 or 0.75 of the frame's width and height, mapped to screen
    // pixels by the scale. A gray value below 64 counts as black.
    const QPointF middle(frame.x() + frame.width() * (0.25 + 0.5 * column), frame.y() + frame.height() * (0.25 + 0.5 * row));
    return qGray(screen.pixel((middle * scale).toPoint())) < 64;
}

} // namespace

TEST(ZTImageViewerCellTest, ThePageSizeOnScreenFollowsTheFrameTheTurnAndTheScale)
{
    const struct
    {
        QSize image;
        QSizeF frame;
        unsigned orientation;
        double scale;
        // 880 wide at 1.0 gives 880 times 2200/1728 = 1120.4, so 1120 rows. Orientation 1 swaps
        // this to 1120 by 880, and a scale of 0.5 halves it to 440 by 560. A frame of zero size
        // gives an empty size.
        QSize pixels;
    } cases[] = {
        {{1728, 2200}, {880, 1121}, 0, 1.0, {880, 1120}},  {{1728, 2200}, {1121, 880}, 1, 1.0, {1120, 880}},
        {{1728, 2200}, {880, 1121}, 2, 0.5, {440, 560}},   {{800, 1000}, {500, 400}, 3, 2.0, {1000, 800}},
        {{800, 1000}, {400, 500}, 0, 2.0, {800, 1000}},    {{800, 1000}, {0, 0}, 0, 1.0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.orientation);
        EXPECT_EQ(ZTImageViewerCell::shownPixels(c.image, c.frame, c.orientation, c.scale), c.pixels);
    }
    // Only a page shown smaller is made ahead; a page at its size or larger
    // is drawn as it is.
    const QImage page = quarterMarkedPage();
    // 500 by 400 is smaller than the 1000 by 800 turned page, so it is made. At the page's own
    // size, or with no size, nothing is made.
    EXPECT_EQ(ZTImageViewerCell::shownImage(page, 1, QSize(500, 400)).size(), QSize(500, 400));
    EXPECT_TRUE(ZTImageViewerCell::shownImage(page, 0, QSize(800, 1000)).isNull());
    EXPECT_TRUE(ZTImageViewerCell::shownImage(page, 0, QSize()).isNull());
}

TEST(ZTImageViewerCellTest, APageKeepsItsTurnAndPlaceAtEveryScale)
{
    // Where the page's marked quarter shows after its quarter turns.
    const struct
    {
        unsigned orientation;
        int column, row;
    } turns[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {3, 0, 1}};
    for (const double scale : {0.25, 0.6, 1.4}) {
        for (const auto &turn : turns) {
            SCOPED_TRACE(QStringLiteral("scale %1, turn %2").arg(scale).arg(turn.orientation).toStdString());
            ZTImageViewerCell cell;
            const bool odd = turn.orientation % 2 == 1;
            // Odd turns swap the frame's sides to 250 by 200.
            const QRectF frame(20, 30, odd ? 250 : 200, odd ? 200 : 250);
            cell.setFrame(frame);
            cell.setOrientation(turn.orientation);
            cell.setImage(quarterMarkedPage());
            // Painted twice: the second paint shows what the first did.
            for (int paint = 0; paint < 2; ++paint) {
                const QImage screen = paintedCell(cell, scale);
                for (int column = 0; column < 2; ++column)
                    for (int row = 0; row < 2; ++row)
                        EXPECT_EQ(blackAtQuarter(screen, frame, scale, column, row), column == turn.column && row == turn.row)
                            << "paint " << paint << ", quarter " << column << "," << row;
                // Outside the frame the view's ground stays.
                EXPECT_EQ(screen.pixel(QPointF(frame.right() + 10, frame.bottom() + 10).toPoint() * scale), QColor(Qt::gray).rgb());
            }
        }
    }
}

TEST(ZTImageViewerCellTest, ARenderingMadeWithTheDecodingIsShownWhileTheScaleHolds)
{
    ZTImageViewerCell cell;
    const QRectF frame(0, 0, 200, 250);
    cell.setFrame(frame);
    const QImage page = quarterMarkedPage();
    // A stand-in rendering, all black, made for half scale.
    const QSize pixels = ZTImageViewerCell::shownPixels(page.size(), frame.size(), 0, 0.5);
    QImage madeAhead(pixels, QImage::Format_RGB32);
    madeAhead.fill(Qt::black);
    cell.setImage(page, madeAhead);
    const QImage half = paintedCell(cell, 0.5);
    // The rendering made ahead is all black, so black in the bottom-right quarter at half scale
    // proves it was drawn instead of the page.
    EXPECT_TRUE(blackAtQuarter(half, frame, 0.5, 1, 1)) << "the rendering made ahead was not used";
    // At another scale the page is drawn again from itself.
    const QImage other = paintedCell(cell, 0.4);
    EXPECT_FALSE(blackAtQuarter(other, frame, 0.4, 1, 1));
    EXPECT_TRUE(blackAtQuarter(other, frame, 0.4, 0, 0));
}
