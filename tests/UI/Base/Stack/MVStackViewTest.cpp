/*
 * Checks the stacked settings layout at three levels. MVStackLayout::layout is tested as a pure
 * function from a width, items and metrics to frames and a content height. The StackView fixture
 * then feeds real MVStackControlCell rows and a plain widget into MVStackView::setItems and checks
 * where sections, rows and separator lines land, how rebuilds and the separator flag act, and
 * which colours are drawn in Light and Dark. The ControlCell tests cover one row's geometry, press
 * highlight, target-guarded action and title translation, plus subclasses that build their own
 * subviews.
 */
#include "Appearance/KKAppearanceManager.h"
#include "Base/Stack/MVStackContainerView.h"
#include "Base/Stack/MVStackControlCell.h"
#include "Base/Stack/MVStackLayout.h"
#include "Base/Stack/MVStackSectionView.h"
#include "Base/Stack/MVStackView.h"
#include "Base/ZTImageView.h"
#include "Expand/Language/ZTHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

namespace {

// --- the pure layout -------------------------------------------------------------

struct LayoutCase
{
    // Holds the view width, the preferred maximum layout width (0 for none), the fixed row height
    // (0 keeps each row's own), and the expected item frames and content height.
    const char *name;
    double width;
    double preferred;
    double itemHeight;
    QList<QRectF> frames;
    double contentHeight;
};

void PrintTo(const LayoutCase &c, std::ostream *os) { *os << c.name; }

class StackLayout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(StackLayout, PlacesSectionsAndViews)
{
    const LayoutCase &c = GetParam();
    // [[50, 50, 50], [50], a 30-high view]
    const QList<MVStackLayout::Item> items{{true, 0, {50, 50, 50}}, {true, 0, {50}}, {false, 30, {}}};
    MVStackLayout::Metrics metrics;
    metrics.preferredMaxLayoutWidth = c.preferred;
    metrics.itemHeight = c.itemHeight;
    const MVStackLayout::Result result = MVStackLayout::layout(c.width, items, metrics);
    EXPECT_EQ(result.itemFrames, c.frames);
    EXPECT_EQ(result.contentHeight, c.contentHeight);
}

// Worked numbers: "centred" puts the 460-wide column at (800 - 460) / 2 = 170. Items start under
// the 20 top padding and are spaced 20 apart: 20 + 150 + 20 = 190, then 190 + 50 + 20 = 260, and
// 260 + 30 + 20 bottom padding = 310. With no preferred width, the column spans 600 - 2 * 20 = 560
// from x 20. An item height of 40 replaces every row height but not the 30-high view: 20 + 120 +
// 20 + 40 + 20 + 30 + 20 = 270.
INSTANTIATE_TEST_SUITE_P(
    Table, StackLayout,
    ::testing::Values(
        LayoutCase{"centred", 800, 460, 0,
                   {QRectF(170, 20, 460, 150), QRectF(170, 190, 460, 50), QRectF(170, 260, 460, 30)}, 310},
        LayoutCase{"full_width", 600, 0, 0,
                   {QRectF(20, 20, 560, 150), QRectF(20, 190, 560, 50), QRectF(20, 260, 560, 30)}, 310},
        LayoutCase{"fixed_row_height", 800, 460, 40,
                   {QRectF(170, 20, 460, 120), QRectF(170, 160, 460, 40), QRectF(170, 220, 460, 30)}, 270}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StackLayoutLines, OneUnderEveryRowButTheLast)
{
    const QList<MVStackLayout::Item> items{{true, 0, {50, 60, 50}}, {true, 0, {50}}};
    MVStackLayout::Metrics metrics;
    metrics.separatorMargin = QMarginsF(15, 0, 25, 0);
    const MVStackLayout::Result result = MVStackLayout::layout(800, items, metrics);
    // Lines are in section coordinates, 1 high on the last pixel row of every row but the last: 50
    // - 1 = 49 and 50 + 60 - 1 = 109. Each is 460 - 15 - 25 = 420 wide from x 15, and the one-row
    // section gets none.
    EXPECT_EQ(result.separatorFrames.at(0), (QList<QRectF>{QRectF(15, 49, 420, 1), QRectF(15, 109, 420, 1)}));
    EXPECT_TRUE(result.separatorFrames.at(1).isEmpty());
    EXPECT_EQ(result.rowFrames.at(0).at(1), QRectF(0, 50, 460, 60));
}

TEST(StackLayoutLines, NoItemsLeaveOnlyThePadding)
{
    // With no items, only the 20 top and 20 bottom padding remain.
    EXPECT_EQ(MVStackLayout::layout(300, {}, {}).contentHeight, 40);
}

// --- the view ----------------------------------------------------------------------

class StackView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Forcing Light first makes the colour checks start from a known style, whatever an
        // earlier test left.
        KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light);
        // The four rows have an empty title key, detail text A to D, and no target or action.
        stack.reset(KKMake<MVStackView>());
        stack->resize(800, 600);
        for (QString key : {"A", "B", "C", "D"})
            cells.append(MVStackControlCell::cellWithTitleKey(QString(), key, nullptr, {}));
        // f is the plain 30-high view placed after the sections. fGuard lets TearDown tell whether
        // f was deleted or handed to the stack.
        f = new QWidget;
        f->setFixedHeight(30);
        fGuard = f;
    }
    void TearDown() override
    {
        KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light);
        // A test that never hands the footer to the stack still owns it.
        if (fGuard && !fGuard->parent())
            delete fGuard;
    }
    void fill()
    {
        // Two sections, of three rows and one row, then the plain view: the same shape as the
        // centred layout case.
        stack->setItems({QList<QWidget *>{cells[0], cells[1], cells[2]}, QList<QWidget *>{cells[3]}, f});
        stack->show();
        QApplication::processEvents();
    }
    QRect inContainer(QWidget *view) const
    {
        // Frames are compared in container coordinates, where the layout's padding and centring
        // apply.
        return QRect(view->mapTo(stack->containerView(), QPoint(0, 0)), view->size());
    }
    std::unique_ptr<MVStackView> stack;
    QList<MVStackControlCell *> cells;
    QWidget *f = nullptr;
    QPointer<QWidget> fGuard;
};

TEST_F(StackView, DefaultMetrics)
{
    // These defaults are the metrics the layout cases assume: a 460 preferred width, 20 padding
    // and spacing, and 20 separator margins.
    EXPECT_EQ(stack->cornerRadius(), 8);
    EXPECT_EQ(stack->sectionSpacing(), 20);
    EXPECT_EQ(stack->preferredMaxLayoutWidth(), 460);
    EXPECT_EQ(stack->itemHeight(), 0);
    EXPECT_EQ(stack->padding(), QMarginsF(20, 20, 20, 20));
    EXPECT_EQ(stack->separatorMargin(), QMarginsF(20, 0, 20, 0));
    EXPECT_FALSE(stack->isHiddenSeparator());
    EXPECT_TRUE(stack->autoBackgroundColor());
}

TEST_F(StackView, SectionsOfArraysCentredWithLinesBetweenRows)
{
    fill();
    const QList<MVStackSectionView *> sections = stack->sectionViews();
    ASSERT_EQ(sections.size(), 2);
    // These match the centred layout case, now as real widget geometry.
    EXPECT_EQ(inContainer(sections[0]), QRect(170, 20, 460, 150));
    EXPECT_EQ(inContainer(sections[1]), QRect(170, 190, 460, 50));
    EXPECT_EQ(inContainer(f), QRect(170, 260, 460, 30));
    EXPECT_EQ(stack->itemViews(), (QList<QWidget *>{cells[0], cells[1], cells[2], cells[3]}));
    // setItems reparents each row into its section view, where row 1 sits at y 50.
    EXPECT_EQ(cells[0]->parentWidget(), sections[0]);
    EXPECT_EQ(cells[3]->parentWidget(), sections[1]);
    EXPECT_EQ(cells[1]->geometry(), QRect(0, 50, 460, 50));

    const QList<QWidget *> lines = stack->separatorViews();
    // Three rows in section 0 give two lines, and the one-row section gives none. With the default
    // 20 margins, each line is 460 - 40 = 420 wide, at y 49 and 99.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]->parentWidget(), sections[0]);
    EXPECT_EQ(lines[0]->geometry(), QRect(20, 49, 420, 1));
    EXPECT_EQ(lines[1]->geometry(), QRect(20, 99, 420, 1));
}

TEST_F(StackView, WithoutPreferredWidthItemsSpanTheWidthLessPadding)
{
    stack->setPreferredMaxLayoutWidth(0);
    fill();
    // 800 less 20 padding on each side gives 760, for the sections and the plain view alike. After
    // a resize to 500, the relayout gives 460.
    EXPECT_EQ(inContainer(stack->sectionViews()[0]), QRect(20, 20, 760, 150));
    EXPECT_EQ(inContainer(f).width(), 760);
    stack->resize(500, 600);
    QApplication::processEvents();
    EXPECT_EQ(inContainer(stack->sectionViews()[0]).width(), 460);
}

TEST_F(StackView, HiddenSeparatorActsNowAndOnLaterBuilds)
{
    fill();
    // The flag hides the lines that exist now. The rebuild below creates a new line that also
    // starts hidden, and clearing the flag shows it again.
    stack->setHiddenSeparator(true);
    for (QWidget *line : stack->separatorViews())
        EXPECT_FALSE(line->isVisible());
    stack->setItems({QList<QWidget *>{cells[0], cells[1]}});
    ASSERT_EQ(stack->separatorViews().size(), 1);
    EXPECT_FALSE(stack->separatorViews()[0]->isVisible());
    stack->setHiddenSeparator(false);
    EXPECT_TRUE(stack->separatorViews()[0]->isVisible());
}

TEST_F(StackView, RebuildKeepsListedViewsAndDropsTheRest)
{
    fill();
    QPointer<QWidget> dropped = f;
    QPointer<MVStackSectionView> oldSection = stack->sectionViews()[0];
    // f is not in the new items. It and the old section view are deleted later, so deferred
    // deletions are sent before the QPointers are checked.
    stack->setItems({QList<QWidget *>{cells[2], cells[0]}});
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dropped.isNull());
    EXPECT_TRUE(oldSection.isNull());
    ASSERT_EQ(stack->sectionViews().size(), 1);
    // The kept rows move into the new section in the new order: cells[2] at the top and cells[0]
    // below it at 50.
    EXPECT_EQ(cells[2]->parentWidget(), stack->sectionViews()[0]);
    EXPECT_EQ(cells[2]->geometry().top(), 0);
    EXPECT_EQ(cells[0]->geometry().top(), 50);
}

TEST_F(StackView, LongColumnScrolls)
{
    QList<QWidget *> rows;
    for (int i = 0; i < 20; ++i)
        rows.append(MVStackControlCell::cellWithTitleKey(QString(), QString::number(i), nullptr, {}));
    stack->setItems({rows});
    stack->show();
    QApplication::processEvents();
    // Twenty 50-high rows plus 40 of padding give a 1040-high container, taller than the 600-high
    // view, so the scroll bar gets a range.
    EXPECT_EQ(stack->containerView()->height(), 20 * 50 + 40);
    EXPECT_GT(stack->scrollView()->verticalScrollBar()->maximum(), 0);
}

TEST_F(StackView, DarkSectionsHaveAGreyBorderLightOnesNone)
{
    fill();
    MVStackSectionView *section = stack->sectionViews()[0];
    // In Light a section has no border, so its left edge at x 0 shows the white background.
    EXPECT_EQ(section->borderWidth(), 0);
    QImage light = section->grab().toImage();
    EXPECT_EQ(light.pixelColor(0, 75).rgb(), qRgb(255, 255, 255));

    // Changing the style updates the existing section without a rebuild. It gets a 1-pixel
    // 0x303030 border at both edges (x 0 and 459) around a 0x111111 fill, and lines of 0x1D1D1D.
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Dark);
    EXPECT_EQ(section->borderWidth(), 1);
    EXPECT_EQ(section->borderColor().rgb(), qRgb(0x30, 0x30, 0x30));
    EXPECT_EQ(section->backgroundColor().rgb(), qRgb(0x11, 0x11, 0x11));
    QImage dark = section->grab().toImage();
    EXPECT_EQ(dark.pixelColor(0, 75).rgb(), qRgb(0x30, 0x30, 0x30));
    EXPECT_EQ(dark.pixelColor(459, 75).rgb(), qRgb(0x30, 0x30, 0x30));
    EXPECT_EQ(dark.pixelColor(230, 75).rgb(), qRgb(0x11, 0x11, 0x11));
    EXPECT_EQ(stack->separatorViews()[0]->palette().color(QPalette::Window).rgb(), qRgb(0x1D, 0x1D, 0x1D));
}

TEST_F(StackView, CornersAreRoundedOffInThePageColour)
{
    fill();
    QImage image = stack->sectionViews()[0]->grab().toImage();
    // With the 8 corner radius, the corner pixel (0, 0) lies outside the curve and shows the page
    // colour F7F7F7, while (8, 8) is inside the white fill.
    EXPECT_EQ(image.pixelColor(0, 0).rgb(), qRgb(0xF7, 0xF7, 0xF7));
    EXPECT_EQ(image.pixelColor(8, 8).rgb(), qRgb(255, 255, 255));
}

// --- the row -------------------------------------------------------------------------

class ControlCell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The key "action_ok" yields the title "OK"; the action only counts its calls and is tied
        // to target.
        cell.reset(MVStackControlCell::cellWithTitleKey(QStringLiteral("action_ok"), QStringLiteral("Detail"),
                                                        &target, [this](MVStackControlCell *) { ++actions; }));
        // The cell is sized to its own height hint at the 460 column width.
        cell->resize(460, cell->sizeHint().height());
        cell->show();
    }
    QObject target;
    std::unique_ptr<MVStackControlCell> cell;
    int actions = 0;
};

TEST_F(ControlCell, StandardRowLayout)
{
    EXPECT_EQ(cell->sizeHint().height(), 50);
    EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("OK"));
    EXPECT_EQ(cell->detailLabel()->text(), QStringLiteral("Detail"));
    // There is 20 of padding on the left. The forward arrow ends 20 before the 460 right edge, at
    // 440, and the detail text ends 20 left of the arrow.
    EXPECT_EQ(cell->titleLabel()->geometry().left(), 20);
    const QRect arrow = cell->goForwardImageView()->geometry();
    EXPECT_EQ(arrow.right() + 1, 440);
    EXPECT_EQ(cell->detailLabel()->geometry().right() + 1, arrow.left() - 20);
    // QRect::center rounds down, so a label of even height h centred on 25 reports 24. For h 20:
    // top 15, and centre 15 + (20 - 1) / 2 = 24.
    EXPECT_EQ(cell->titleLabel()->geometry().center().y(), 25 - (cell->titleLabel()->height() % 2 == 0 ? 1 : 0));
    EXPECT_NEAR(arrow.center().y(), 24.5, 1);
    EXPECT_EQ(cell->backgroundView()->geometry(), cell->rect());
}

TEST_F(ControlCell, ItemHeightIsTheRowHeight)
{
    cell->setItemHeight(64);
    EXPECT_EQ(cell->sizeHint().height(), 64);
}

TEST_F(ControlCell, PressHighlightsReleaseInsideActsOnce)
{
    QTest::mousePress(cell.get(), Qt::LeftButton, {}, QPoint(100, 25));
    // A press inside shows the highlight at opacity 0.2; a release inside clears it and runs the
    // action once.
    EXPECT_DOUBLE_EQ(cell->highlightOpacity(), 0.2);
    QTest::mouseRelease(cell.get(), Qt::LeftButton, {}, QPoint(100, 25));
    EXPECT_DOUBLE_EQ(cell->highlightOpacity(), 0);
    EXPECT_EQ(actions, 1);
}

TEST_F(ControlCell, ReleaseOutsideSendsNothing)
{
    QTest::mousePress(cell.get(), Qt::LeftButton, {}, QPoint(100, 25));
    // y 80 is below the 50-high cell, so the release is outside: the highlight clears and no
    // action runs.
    QTest::mouseRelease(cell.get(), Qt::LeftButton, {}, QPoint(100, 80));
    EXPECT_DOUBLE_EQ(cell->highlightOpacity(), 0);
    EXPECT_EQ(actions, 0);
}

TEST_F(ControlCell, WithoutTargetOrActionNoHighlight)
{
    // Without a target the action never runs and a press shows no highlight, even though an action
    // is given.
    std::unique_ptr<MVStackControlCell> plain(
        MVStackControlCell::cellWithTitleKey(QStringLiteral("action_ok"), QString(), nullptr, [this](auto *) { ++actions; }));
    plain->resize(300, 50);
    plain->show();
    QTest::mouseClick(plain.get(), Qt::LeftButton, {}, QPoint(50, 25));
    EXPECT_DOUBLE_EQ(plain->highlightOpacity(), 0);
    EXPECT_EQ(actions, 0);
}

TEST_F(ControlCell, GoneTargetStopsTheAction)
{
    auto *owner = new QObject;
    std::unique_ptr<MVStackControlCell> row(
        MVStackControlCell::cellWithTitleKey(QStringLiteral("action_ok"), QString(), owner, [this](auto *) { ++actions; }));
    row->resize(300, 50);
    row->show();
    // Deleting the target after the row is built is enough to stop the action.
    delete owner;
    QTest::mouseClick(row.get(), Qt::LeftButton, {}, QPoint(50, 25));
    EXPECT_EQ(actions, 0);
}

TEST_F(ControlCell, RowWithoutKeyKeepsItsTitleAcrossLanguageChanges)
{
    std::unique_ptr<MVStackControlCell> row(KKMake<MVStackControlCell>());
    row->titleLabel()->setText(QStringLiteral("Own title"));
    // A row built without a title key keeps a hand-set title when the language-change notification
    // arrives, while the keyed cell keeps its translated title.
    ZTObject::postNotificationName(kZTLanguageChangeNotification);
    QApplication::processEvents();
    EXPECT_EQ(row->titleLabel()->text(), QStringLiteral("Own title"));
    EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("OK"));
}

class CustomRow : public MVStackControlCell
{
public:
    bool isCustomSubviews() const override { return true; }
};

TEST(ControlCellCustom, CustomRowGetsNoStandardParts)
{
    std::unique_ptr<CustomRow> row(KKMake<CustomRow>());
    // No labels are created, yet the size hint still gives the standard 50.
    EXPECT_TRUE(row->findChildren<QLabel *>().isEmpty());
    EXPECT_EQ(row->sizeHint().height(), 50);
}

class OwnSubviewsRow : public MVStackControlCell
{
public:
    using MVStackControlCell::MVStackControlCell;
    // Inherits the base constructors so that the templated cellWithTitleKey can build it.
    bool isCustomSubviews() const override { return true; }
};

TEST(MVStackControlCellTest, ARowWithItsOwnSubviewsFreesThePartsItNeverShows)
{
    OwnSubviewsRow *row = MVStackControlCell::cellWithTitleKey<OwnSubviewsRow>(QString(), QStringLiteral("Detail"),
                                                                                nullptr, {});
    row->resize(300, 40);
    row->show();
    // The standard parts still exist behind their accessors. Each is parented to the row and
    // hidden, and all are deleted together with the row.
    QPointer<QWidget> parts[] = {row->titleLabel(), row->detailLabel(), row->goForwardImageView(),
                                 row->backgroundView()};
    for (const QPointer<QWidget> &part : parts) {
        ASSERT_TRUE(part);
        EXPECT_FALSE(part->isWindow());
        EXPECT_FALSE(part->isVisible());
    }
    delete row;
    for (const QPointer<QWidget> &part : parts)
        EXPECT_TRUE(part.isNull());
}

} // namespace
