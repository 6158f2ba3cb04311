/*
 * Checks table cell layout as pure functions and then on real cell widgets.
 * ZTTableViewCellLayout::layout maps an Input to frames for the image, the text, the detail, the
 * content area, the selection mark and the accessory view, and separatorFrame places the separator
 * line. The cell tests build widgets, resize them and call layoutCell, then check that the child
 * geometries match the same numbers. They also check colours under the appearance manager's forced
 * light or dark style, selection marks, accessory handling and hover colours. Static cells, their
 * target-action clicks and MVTableViewCell reuse by class name close the file.
 */
#include "Appearance/KKAppearanceManager.h"
#include "Base/Cell/MVTableViewCell.h"
#include "Base/Cell/ZTStaticCellView.h"
#include "Base/Cell/ZTTVContentView.h"
#include "Base/Cell/ZTTableViewCell.h"
#include "Base/Cell/ZTTableViewCellLayout.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTDisenableDragImageView.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Table/KKSimpleTableView.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPainter>
#include <QTest>
#include <memory>

namespace {

using ZTTableViewCellLayout::Input;
using ZTTableViewCellLayout::layout;

// A plain filled pixmap that gives the image view something to show.
QPixmap square(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::red);
    return pixmap;
}

// --- the layout rules as a table ----------------------------------------------------------

TEST(ZTTableViewCellLayoutTest, ContentFramesByStyle)
{
    struct Case
    {
        const char *name;
        Input in;
        QRectF image, text, detail;
    };
    // Input fields are positional. The first group is the cell size, style, multi-select,
    // accessory-view presence and drawn accessory type, then image, text and detail presence, then
    // optional ratios. In value1 at 300 wide, 10 is kept at each side and the 280 left over splits
    // 140 / 140. A 0.25 share gives the text 70 and the detail 210.
    const Case cases[] = {
        {"default, nothing to show", {{300, 40}, 0, false, false, 0, false, false, false}, {}, {}, {}},
        {"value1 at 300 wide", {{300, 40}, 1, false, false, 0, false, true, true},
         {}, {10, 0, 140, 40}, {150, 0, 140, 40}},
        {"value1 with a third for the main text", {{300, 40}, 1, false, false, 0, false, true, true, 0.25},
         {}, {10, 0, 70, 40}, {80, 0, 210, 40}},
        {"subtitle with an image", {{300, 40}, 2, false, false, 0, true, true, true},
         {10, 4, 32, 32}, {52, 2, 238, 20}, {52, 22, 238, 16}},
        {"default with both: the detail gives way", {{300, 40}, 0, false, false, 0, false, true, true},
         {}, {10, 0, 280, 40}, {}},
        {"only the detail", {{300, 40}, 2, false, false, 0, false, false, true}, {}, {}, {10, 0, 280, 40}},
        {"a taller subtitle row keeps its image size and gives the detail more",
         {{300, 60}, 2, false, false, 0, true, true, true, 0.5, 32, 0.55},
         {10, 14, 32, 32}, {52, 3, 238, 21}, {52, 24, 238, 33}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = layout(c.in);
        EXPECT_EQ(out.image, c.image);
        EXPECT_EQ(out.text, c.text);
        EXPECT_EQ(out.detail, c.detail);
    }
}

TEST(ZTTableViewCellLayoutTest, ContentAreaByModeAndAccessory)
{
    struct Case
    {
        const char *name;
        Input in;
        QRectF content, mark, accessory;
    };
    // Multi-select moves content right by 60 and puts a 20-square mark at x 20, centred vertically
    // at (50 − 20) / 2 = 15. Either kind of accessory takes a 30-wide column from the right,
    // leaving 270, but only an accessory view gets a frame.
    const Case cases[] = {
        {"plain", {{300, 50}}, {0, 0, 300, 50}, {}, {}},
        {"multi-select shifts by 60", {{300, 50}, 0, true}, {60, 0, 240, 50}, {20, 15, 20, 20}, {}},
        {"drawn accessory", {{300, 50}, 0, false, false, 1}, {0, 0, 270, 50}, {}, {}},
        {"accessory view", {{300, 50}, 0, false, true, 0}, {0, 0, 270, 50}, {}, {270, 0, 30, 50}},
        {"both", {{300, 50}, 0, true, true, 0}, {60, 0, 210, 50}, {20, 15, 20, 20}, {270, 0, 30, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = layout(c.in);
        EXPECT_EQ(out.content, c.content);
        EXPECT_EQ(out.selectionMark, c.mark);
        EXPECT_EQ(out.accessoryView, c.accessory);
    }
}

TEST(ZTTableViewCellLayoutTest, SeparatorLine)
{
    using ZTTableViewCellLayout::separatorFrame;
    // Style 0 gives no line. Style 1 draws a full-width line on the bottom row, y 39 of 40. With
    // 15, 5 and 10 the line starts at 20 and ends 10 short of the right edge, width 270. A false
    // last argument moves the line to the top row.
    EXPECT_EQ(separatorFrame({300, 40}, 0, 15, 0, 0, true), QRectF());
    EXPECT_EQ(separatorFrame({300, 40}, 1, 15, 0, 0, true), QRectF(0, 39, 300, 1));
    EXPECT_EQ(separatorFrame({300, 40}, 2, 15, 5, 10, true), QRectF(20, 39, 270, 1));
    EXPECT_EQ(separatorFrame({300, 40}, 1, 0, 0, 0, false), QRectF(0, 0, 300, 1));
}

// --- the cell ----------------------------------------------------------------------------------

struct CellFixture : ::testing::Test
{
    // Each test gets a fresh style-0 cell. The forced style is reset to Light before and after
    // each test, so a test that switches to Dark cannot leak into the next.
    std::unique_ptr<ZTTableViewCell> cell{ZTTableViewCell::cellWithStyle(0, QStringLiteral("id"))};
    void SetUp() override { KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light); }
    void TearDown() override { KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light); }
};

TEST_F(CellFixture, EmptyLabelsTakeNoSpace)
{
    cell->resize(300, 40);
    cell->layoutCell();
    // With no text set, both labels get a null geometry rather than a zero-width frame.
    EXPECT_EQ(cell->textLabel()->geometry(), QRect());
    EXPECT_EQ(cell->detailTextLabel()->geometry(), QRect());
}

TEST_F(CellFixture, SubtitleCellWithImage)
{
    cell->setStyle(2);
    cell->textLabel()->setText(QStringLiteral("Main"));
    cell->detailTextLabel()->setText(QStringLiteral("Detail"));
    cell->imageView()->setImage(square(16));
    cell->resize(300, 40);
    cell->layoutCell();
    // The widget geometries repeat the subtitle row of the layout table exactly.
    EXPECT_EQ(cell->imageView()->geometry(), QRect(10, 4, 32, 32));
    EXPECT_EQ(cell->textLabel()->geometry(), QRect(52, 2, 238, 20));
    EXPECT_EQ(cell->detailTextLabel()->geometry(), QRect(52, 22, 238, 16));
    EXPECT_TRUE(cell->detailTextLabel()->alignment() & Qt::AlignLeft);
    // Switching to style 1 re-aligns the detail to the right without another layout call.
    cell->setStyle(1);
    EXPECT_TRUE(cell->detailTextLabel()->alignment() & Qt::AlignRight);
}

TEST_F(CellFixture, MultiSelectModeShowsTheMarkAndShiftsTheContent)
{
    cell->resize(300, 50);
    cell->setSelecting(true);
    // isVisibleTo checks visibility relative to the cell, so the test does not need the cell to be
    // shown on screen.
    EXPECT_TRUE(cell->selectionImageView()->isVisibleTo(cell.get()));
    EXPECT_EQ(cell->selectionImageView()->geometry(), QRect(20, 15, 20, 20));
    EXPECT_EQ(cell->contentView()->geometry().x(), 60);
    cell->setSelecting(false);
    EXPECT_FALSE(cell->selectionImageView()->isVisibleTo(cell.get()));
    EXPECT_EQ(cell->contentView()->geometry().x(), 0);
}

TEST_F(CellFixture, SelectedOutsideMultiSelectChangesNothing)
{
    cell->setIsAutoAppearanceMode(true);
    const QColor before = cell->backgroundColor();
    // Outside multi-select, selecting changes neither the background nor creates the mark view.
    // Inside it, the selected background is white at 0.95, and the mark reuses the shared selected
    // image, which the equal cache keys confirm.
    cell->setSelected(true);
    EXPECT_EQ(cell->backgroundColor(), before);
    EXPECT_FALSE(cell->hasSelectionImageView());
    cell->setSelecting(true);
    cell->setSelected(true);
    EXPECT_EQ(cell->backgroundColor(), ZTColor::white(0.95));
    EXPECT_EQ(cell->selectionImageView()->image().cacheKey(), ZTAppearance::sharedSelectedImage().cacheKey());
}

TEST_F(CellFixture, DrawnAccessoryTakesTheAccessoryViewOut)
{
    cell->resize(300, 40);
    auto *view = new QWidget;
    // Once a drawn accessory type takes the view out of the cell, the cell no longer parents it,
    // so this owner deletes it.
    std::unique_ptr<QWidget> owner(view);
    cell->setAccessoryView(view);
    EXPECT_EQ(view->parentWidget(), cell.get());
    EXPECT_EQ(view->geometry(), QRect(270, 0, 30, 40));
    // A drawn accessory type removes the view from the cell, but the cell still returns it, and
    // the content keeps the 270 width.
    cell->setAccessoryType(1);
    EXPECT_NE(view->parentWidget(), cell.get());
    EXPECT_EQ(cell->accessoryView(), view);
    EXPECT_EQ(cell->contentView()->geometry().width(), 270);
    // The chevron is drawn in the column.
    cell->setBackgroundColor(Qt::white);
    cell->setDisclosureIndicatorColor(Qt::black);
    const QImage picture = cell->grab().toImage();
    // Pixel x 288 at mid-height lies on the drawn chevron and must be dark, while x 200 in the
    // content stays the white background.
    EXPECT_LT(qGray(picture.pixel(300 - 12, 20)), 128); // the chevron's tip
    EXPECT_EQ(picture.pixel(200, 20), QColor(Qt::white).rgb());
}

TEST_F(CellFixture, HeaderCellKeepsItsColours)
{
    std::unique_ptr<ZTTableViewCell> header(ZTTableViewCell::cellWithStyle(0, ZTTableViewCell::kHeaderIdentifier));
    header->setUpAppearance();
    // A header cell keeps fixed header colours, 0xF6F6F6 in light and 0x353535 in dark, whether or
    // not automatic appearance is turned on afterwards.
    EXPECT_EQ(header->backgroundColor(), ZTColorWithHex(0xF6F6F6));
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Dark);
    EXPECT_EQ(header->backgroundColor(), ZTColorWithHex(0x353535));
    header->setIsAutoAppearanceMode(true);
    EXPECT_EQ(header->backgroundColor(), ZTColorWithHex(0x353535));
}

TEST_F(CellFixture, BuiltInColoursFollowTheAppearance)
{
    // The label is requested before automatic mode is switched on, so the later dark-mode check
    // finds its colour updated too.
    cell->textLabel();
    cell->setIsAutoAppearanceMode(true);
    EXPECT_EQ(cell->backgroundColor(), QColor(Qt::white));
    EXPECT_EQ(cell->separatorColor(), ZTColorWithHex(0xD2D2D2));
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Dark);
    EXPECT_EQ(cell->backgroundColor(), ZTDeviceColorWithHex(0x202020));
    EXPECT_EQ(cell->textLabel()->textColor(), QColor(Qt::white));
    EXPECT_EQ(cell->separatorColor(), ZTColorWithHex(0x444444));
    // Without automatic colours an appearance change leaves them alone.
    std::unique_ptr<ZTTableViewCell> plain(ZTTableViewCell::cellWithStyle(0, QStringLiteral("id")));
    plain->setBackgroundColor(Qt::blue);
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light);
    EXPECT_EQ(plain->backgroundColor(), QColor(Qt::blue));
}

TEST_F(CellFixture, HoverWithoutColoursOnlyFlagsFocus)
{
    cell->resize(300, 40);
    cell->setBackgroundColor(Qt::green);
    cell->setTrackingFocus(true);
    // With focus tracking and no normal or focused colour set, hovering only sets the flag. Point
    // (10, 100) lies below the 40-high cell, so it counts as leaving and applies the normal
    // colour.
    cell->checkMouseInside({10, 10});
    EXPECT_TRUE(cell->isFocused());
    EXPECT_EQ(cell->backgroundColor(), QColor(Qt::green));
    cell->setNormalColor(Qt::white);
    cell->setFocusedColor(Qt::gray);
    cell->checkMouseInside({10, 100});
    EXPECT_FALSE(cell->isFocused());
    EXPECT_EQ(cell->backgroundColor(), QColor(Qt::white));
}

TEST_F(CellFixture, SeparatorAlongTheBottomOrTheTop)
{
    cell->resize(300, 40);
    cell->layoutCell();
    EXPECT_EQ(cell->separatorView()->geometry(), QRect(0, 39, 300, 1));
    cell->setSeparatorColor(Qt::black);
    const QImage drawn = cell->grab().toImage();
    // The separator occupies only row 39. Row 38 keeps the light-mode white background.
    EXPECT_EQ(drawn.pixel(150, 39), QColor(Qt::black).rgb());
    EXPECT_EQ(drawn.pixel(150, 38), QColor(Qt::white).rgb());
    cell->setSeparatorStyle(0);
    EXPECT_FALSE(cell->separatorView()->isVisibleTo(cell.get()));

    std::unique_ptr<ZTStaticCellView> staticCell(KKMake<ZTStaticCellView>());
    staticCell->resize(300, 40);
    staticCell->layoutCell();
    // A static cell puts its separator along the top instead.
    EXPECT_EQ(staticCell->separatorView()->geometry(), QRect(0, 0, 300, 1));
}

TEST(ZTStaticCellViewTest, ClickSendsTheActionToALiveTarget)
{
    std::unique_ptr<ZTStaticCellView> cell(KKMake<ZTStaticCellView>());
    cell->resize(300, 40);
    EXPECT_TRUE(cell->isAutoAppearanceMode());
    // With no target yet, the click must do nothing and must not crash.
    QTest::mouseClick(cell.get(), Qt::LeftButton, {}, QPoint(10, 10)); // no target: nothing

    int sent = 0;
    ZTStaticCellView *from = nullptr;
    auto target = std::make_unique<QObject>();
    // The flag 7 passed with the target is stored on the cell. After the target object is
    // destroyed, further clicks send nothing.
    cell->addTarget(target.get(), [&](ZTStaticCellView *c) { ++sent; from = c; }, 7);
    QTest::mouseClick(cell.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(from, cell.get());
    EXPECT_EQ(cell->flag(), 7);
    target.reset();
    QTest::mouseClick(cell.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(sent, 1);
}

// Counts calls to initSubviews to show the subviews are built exactly once. Q_OBJECT here is why
// the generated moc file is included at the end.
class PickerCell : public MVTableViewCell
{
    Q_OBJECT
public:
    using MVTableViewCell::MVTableViewCell;
    int built = 0;

protected:
    void initSubviews() override { ++built; }
};

TEST(MVTableViewCellTest, ReusedByClassName)
{
    auto table = std::unique_ptr<KKSimpleTableView>(KKMake<KKSimpleTableView>());
    std::unique_ptr<PickerCell> cell(MVTableViewCell::cellWithTableView<PickerCell>(table.get()));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->built, 1);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("PickerCell"));
    // A null table gives no cell.
    EXPECT_EQ(MVTableViewCell::cellWithTableView<PickerCell>(static_cast<KKSimpleTableView *>(nullptr)), nullptr);
}

} // namespace

#include "ZTTableViewCellTest.moc"
