/*
 * Tests the help page's tile grid, its tile cell and its page controller. A table of widths checks
 * the grid layout function alone: its margins, its columns and the 250 to 350 cap on tile width.
 * The cell tests cover the proportions of a tile's parts and how its border colour tracks pointer
 * and press. The controller tests run with the URL opener replaced by a recorder. They check which
 * tiles the user language yields, that the tiles sit in the auto-layout view's grid, and which
 * links they open.
 */
#include "Base/ZTLabel.h"
#include "Expand/Language/ZTHelper.h"
#include "Help/ZTHelpItemCell.h"
#include "Base/Scroll/ZTAutoLayoutGrid.h"
#include "Base/Scroll/ZTAutoLayoutView.h"
#include "Help/ZTHelpViewController.h"
#include "Settings/ZTSettingsShellLinks.h"
#include "support/ZTTestCaseName.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One layout case: the view width, the tile count, and the frames and document height the grid
// must return for them.
struct TileCase
{
    const char *name;
    double width;
    int count;
    QList<QRectF> frames;
    double documentHeight;
};

// Lets gtest print a failing parameter by its case name instead of its raw bytes.
void PrintTo(const TileCase &c, std::ostream *os) { *os << c.name; }

// The help page's tiles stand in the grid of its auto-layout view.
class ZTHelpTileLayoutTest : public ::testing::TestWithParam<TileCase>
{
};

TEST_P(ZTHelpTileLayoutTest, PlacesEqualTilesInColumns)
{
    const TileCase &c = GetParam();
    // Margins and spacing are 10, and a tile may be 250 to 350 wide and is always 90 high. At 600
    // wide, two columns give (600 - 3 × 10) / 2 = 285, which lies inside that range.
    const ZTAutoLayoutGrid layout = ZTAutoLayoutGrid::layout(c.width, 300, 10, QSizeF(250, 90), QSizeF(350, 90), c.count);
    // The frames are copied into a QList so both sides compare as the same container type.
    EXPECT_EQ(QList<QRectF>(layout.frames.begin(), layout.frames.end()), c.frames);
    EXPECT_DOUBLE_EQ(layout.documentHeight, c.documentHeight);
}

// Worked numbers: at 500, two columns would be 235, below the minimum, so the tiles stack and the
// full 480 is capped to 350. At 530, two columns are exactly 250 and three would be about 163. At
// 260, even one tile would be 240, so nothing is laid out and the height is 0.
const TileCase kTileCases[] = {
    {"TwoSideBySideAt600", 600, 2, {QRectF(10, 10, 285, 90), QRectF(305, 10, 285, 90)}, 110},
    {"StackedAndCappedAt500", 500, 2, {QRectF(10, 10, 350, 90), QRectF(10, 110, 350, 90)}, 210},
    {"ThreeInTwoRowsAt530",
     530,
     3,
     {QRectF(10, 10, 250, 90), QRectF(270, 10, 250, 90), QRectF(10, 110, 250, 90)},
     210},
    {"OneTileInTheHelpWindow", 300, 1, {QRectF(10, 10, 280, 90)}, 110},
    {"NarrowerThanOneTileLaysNothingOut", 260, 2, {}, 0},
    {"NoTiles", 600, 0, {}, 0},
};

INSTANTIATE_TEST_SUITE_P(Widths, ZTHelpTileLayoutTest, ::testing::ValuesIn(kTileCases),
                         ZTTestCaseName(&TileCase::name));

TEST(ZTHelpItemCellTest, PartsScaleWithTheTileHeight)
{
    // Every part scales from the height of 90. The inset is 13.5 (0.15 × 90) and the icon is 63
    // (0.7 × 90). The text starts at 13.5 + 63 + 13.5 = 90 and runs to 13.5 short of the right
    // edge. The title is 36 high and the detail 27, ending at 76.5.
    const ZTHelpItemCell::Layout layout = ZTHelpItemCell::layoutForSize(QSizeF(300, 90));
    EXPECT_EQ(layout.icon, QRectF(13.5, 13.5, 63, 63));
    EXPECT_EQ(layout.title, QRectF(90, 13.5, 196.5, 36));
    EXPECT_EQ(layout.detail, QRectF(90, 49.5, 196.5, 27));
}

TEST(ZTHelpItemCellTest, TheFrameFollowsPointerAndPress)
{
    QWidget host;
    host.resize(320, 110);
    auto *tile = KKMake<ZTHelpItemCell>(&host);
    tile->setGeometry(10, 10, 300, 90);
    int clicks = 0;
    // The click counter sits on the host, so the test can see when the tile fires.
    tile->addTarget(&host, [&](ZTViewButton *) { ++clicks; }, 0);
    host.show();
    const QColor normal = tile->normalBorderColor();
    EXPECT_EQ(tile->borderColor(), normal);

    // The arguments are the local, scene and global positions. The tile sits at (10, 10), so the
    // global point is 10 further along each axis.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(15, 15));
    QCoreApplication::sendEvent(tile, &enter);
    EXPECT_EQ(tile->borderColor(), ZTHelpItemCell::focusedBorderColor());
    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(20, 20));
    // The target fires on the press itself, before any release.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tile->borderColor(), ZTHelpItemCell::highlightedBorderColor());
    QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(tile->borderColor(), ZTHelpItemCell::focusedBorderColor());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(tile, &leave);
    EXPECT_EQ(tile->borderColor(), normal);
    // A press released outside goes back to rest.
    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(400, 20));
    EXPECT_EQ(tile->borderColor(), normal);
}

class ZTHelpViewControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every URL the page asks to open is recorded and reported as opened, so nothing leaves
        // the process.
        ZTSettingsShellLinks::links().openURL = [this](const QUrl &url) {
            opened.append(url);
            return true;
        };
    }
    void TearDown() override
    {
        // Restores language 0 and the default link hooks so later tests start from the usual
        // state.
        ZTHelper::setUserLanguage(0);
        ZTSettingsShellLinks::reset();
    }
    QList<QUrl> opened;
};

TEST_F(ZTHelpViewControllerTest, OneTileOtherwiseTwoInSimplifiedChinese)
{
    ZTHelper::setUserLanguage(1);
    auto *page = KKMake<ZTHelpViewController>();
    page->resize(300, 300);
    page->show();
    // The same page object is checked after each language change below. The tile list follows the
    // language without the page being rebuilt.
    ASSERT_EQ(page->tiles().size(), 1);
    EXPECT_EQ(page->tiles().first()->textLabel()->text(), QStringLiteral("Support e-mail"));
    EXPECT_EQ(page->tiles().first()->detailTextLabel()->text(), QStringLiteral("support@merova.example"));
    // Checks only that the version label begins with the product name, the registered sign and a
    // space, not the version itself.
    EXPECT_TRUE(page->versionLabel()->text().startsWith(QStringLiteral("Merova\u00AE ")));

    // Language 2 adds the phone tile as the second entry, with a Chinese label.
    ZTHelper::setUserLanguage(2);
    ASSERT_EQ(page->tiles().size(), 2);
    EXPECT_EQ(page->tiles().at(1), page->phoneButton());
    EXPECT_EQ(page->phoneButton()->textLabel()->text(), QStringLiteral("服务热线"));

    ZTHelper::setUserLanguage(4);
    EXPECT_EQ(page->tiles().size(), 1);
    delete page;
}

TEST_F(ZTHelpViewControllerTest, TheTilesStandInTheAutoLayoutViewsGrid)
{
    ZTHelper::setUserLanguage(2);
    auto *page = KKMake<ZTHelpViewController>();
    page->resize(600, 400);
    page->show();
    // Processing events lets the pending layout run before any geometry is read.
    QCoreApplication::processEvents();
    ZTAutoLayoutView *grid = page->autoLayoutView();
    ASSERT_NE(grid, nullptr);
    // The tiles live in the auto-layout view's document view, which is why the grid's frames
    // become their geometries.
    EXPECT_EQ(page->tileDocument(), grid->documentView());
    ASSERT_EQ(page->tiles().size(), 2);
    // 600 wide: two tiles of 285 side by side, 10 apart and from the edges.
    EXPECT_EQ(page->tiles().at(0)->geometry(), QRect(10, 10, 285, 90));
    EXPECT_EQ(page->tiles().at(1)->geometry(), QRect(305, 10, 285, 90));
    page->resize(500, 400);
    QCoreApplication::processEvents();
    // Matches the grid case at 500: one capped column, with the second tile one row down.
    EXPECT_EQ(page->tiles().at(1)->geometry(), QRect(10, 110, 350, 90)) << "one column, capped, below";
    delete page;
}

TEST_F(ZTHelpViewControllerTest, TilesOpenMailAndTelephoneLinks)
{
    ZTHelper::setUserLanguage(2);
    auto *page = KKMake<ZTHelpViewController>();
    page->resize(600, 400);
    page->show();
    // A press alone is enough, because the tiles fire on press. The recorder from SetUp keeps the
    // URLs in press order.
    QTest::mousePress(page->supportEmailButton(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mousePress(page->phoneButton(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(opened, QList<QUrl>({QUrl(QStringLiteral("mailto:support@merova.example")),
                                   QUrl(QStringLiteral("tel:15550100200"))}));
    // Side by side in a wide page, 285 wide each.
    EXPECT_EQ(page->supportEmailButton()->geometry(), QRect(10, 10, 285, 90));
    EXPECT_EQ(page->phoneButton()->geometry(), QRect(305, 10, 285, 90));
    delete page;
}

} // namespace
