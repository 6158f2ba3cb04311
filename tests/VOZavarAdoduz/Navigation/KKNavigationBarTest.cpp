/*
 * These tests cover the navigation bar in two layers. The first is KKNavigationBarLayout, a static
 * call that turns an Input of bar size, padding, position and item sizes into a Result of
 * rectangles. The second is the KKNavigationBar widget, which places its back button, item views,
 * title and background views. The layout cases check positions by arithmetic on a 400 wide bar.
 * The widget cases check the ownership of swapped views, accessible names per language, and the
 * pixels painted by the back button. Each widget test builds its bar with KKMake and holds it in a
 * unique_ptr, so the test deletes its own bar.
 */
#include "Navigation/KKNavigationBar.h"
#include "Navigation/KKNavigationBarBackButton.h"
#include "Navigation/KKNavigationBarLayout.h"

#include "Expand/Language/ZTHelper.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

using NavigationBarLayout = KKNavigationBarLayout;

// A standalone bar 400 wide with the default padding: the container runs from
// 16 to 384 (368 wide, 37 high); the back button takes 32 + 15 on the left.
NavigationBarLayout::Input standaloneBar()
{
    // Only the size and position are set. The padding and the other fields keep the Input defaults
    // that the numbers above rely on.
    NavigationBarLayout::Input input;
    input.barSize = QSizeF(400, 37);
    input.position = NavigationBarLayout::Standalone;
    return input;
}

struct TitleCase
{
    const char *name;
    std::vector<QSizeF> left;
    std::vector<QSizeF> right;
    QSizeF title;
    // Because this is in container coordinates, the title's x on the bar is this x plus 16.
    QRectF expected; // in container coordinates
};

class KKNavigationBarTitleTest : public ::testing::TestWithParam<TitleCase>
{
};

} // namespace

TEST_P(KKNavigationBarTitleTest, TitleIsCentredOnTheWholeBarAndClampedByTheItems)
{
    const TitleCase &c = GetParam();
    NavigationBarLayout::Input input = standaloneBar();
    input.leftItems = c.left;
    input.rightItems = c.right;
    input.title = c.title;
    const NavigationBarLayout::Result result = NavigationBarLayout::layout(input);
    ASSERT_TRUE(result.laidOut);
    EXPECT_EQ(result.title, c.expected) << c.name;
}

// In each case with a sized title, the vertical offset 10 is (37 - 17) / 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, KKNavigationBarTitleTest,
    ::testing::Values(
        // (400 - 100) / 2 - 16 = 134: centred on the bar, not on the free space.
        TitleCase{"centred", {{32, 28}}, {}, {100, 17}, {134, 10, 100, 17}},
        // Right item ends the free space at 368 - 120 - 15 = 233: moved left by 26.
        TitleCase{"pushed left by the right items", {{32, 28}}, {{120, 20}}, {150, 17}, {83, 10, 150, 17}},
        // Left items end at 212: the title loses the 78 that overlap them.
        TitleCase{"cut by the left items", {{32, 28}, {150, 20}}, {}, {100, 17}, {212, 10, 22, 17}},
        // Wider than the whole container: exactly the free space.
        TitleCase{"too wide without items", {}, {}, {500, 17}, {0, 10, 368, 17}},
        // No size of its own: the free space and the container's height.
        TitleCase{"sizeless title", {}, {}, {0, 0}, {0, 0, 368, 37}}),
    [](const auto &info) {
        // Test names must be identifiers, so every character other than a letter or digit becomes
        // an underscore. The cast to unsigned char keeps std::isalnum defined for negative char
        // values.
        std::string name = info.param.name;
        for (char &ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(KKNavigationBarLayoutTest, ItemsRunFromBothEdgesAndASizelessItemIsASquare)
{
    NavigationBarLayout::Input input = standaloneBar();
    // A {0, 0} size asks for a square as tall as the container.
    input.leftItems = {{32, 28}, {0, 0}};
    input.rightItems = {{50, 20}, {0, 0}};
    const NavigationBarLayout::Result result = NavigationBarLayout::layout(input);
    ASSERT_EQ(result.leftItems.size(), 2u);
    EXPECT_EQ(result.leftItems[0], QRectF(0, 4.5, 32, 28));
    // This item starts at 32 + 15 = 47 and becomes 37 by 37. Items are centred on the 37 high
    // container, so the 28 high item sits at (37 - 28) / 2 = 4.5.
    EXPECT_EQ(result.leftItems[1], QRectF(47, 0, 37, 37));
    ASSERT_EQ(result.rightItems.size(), 2u);
    EXPECT_EQ(result.rightItems[0], QRectF(318, 8.5, 50, 20)); // the first is the rightmost
    // The first right item starts at 368 - 50 = 318, and the square before it at 318 - 15 - 37 =
    // 266.
    EXPECT_EQ(result.rightItems[1], QRectF(266, 0, 37, 37));
    // The separator is the bar's bottom pixel row across the full 400, in bar coordinates rather
    // than container ones.
    EXPECT_EQ(result.separator, QRectF(0, 36, 400, 1));
}

TEST(KKNavigationBarLayoutTest, WindowButtonsOverTheBarAreKeptClearOf)
{
    NavigationBarLayout::Input input = standaloneBar();
    // Window buttons ending at x 70 move the container's left edge to 70 + 16 = 86. Its right edge
    // stays at 384, which leaves a width of 298.
    input.windowButtonsMaxX = 70;
    const NavigationBarLayout::Result result = NavigationBarLayout::layout(input);
    EXPECT_EQ(result.container.left(), 86);
    EXPECT_EQ(result.container.width(), 298);
}

TEST(KKNavigationBarLayoutTest, NoRoomForTheContainerPlacesOnlyTheSeparator)
{
    NavigationBarLayout::Input input = standaloneBar();
    // A bar 32 wide, less 16 of padding on each side, leaves no width, so only the separator is
    // placed.
    input.barSize = QSizeF(32, 37);
    const NavigationBarLayout::Result result = NavigationBarLayout::layout(input);
    EXPECT_FALSE(result.laidOut);
    EXPECT_EQ(result.separator, QRectF(0, 36, 32, 1));
}

TEST(KKNavigationBarLayoutTest, HeightAndContainerFollowThePosition)
{
    const QMarginsF padding(16, 4, 16, 6);
    // A bar in the title bar is exactly the title bar's 28. Below the title bar, the bottom
    // padding and the 37 high content are added to 28, but the top padding is not. A standalone
    // bar puts both paddings around the 37.
    EXPECT_EQ(NavigationBarLayout::intrinsicHeight(NavigationBarLayout::TitleBar, padding, 37, 28), 28);
    EXPECT_EQ(NavigationBarLayout::intrinsicHeight(NavigationBarLayout::BelowTitleBar, padding, 37, 28), 28 + 6 + 37);
    EXPECT_EQ(NavigationBarLayout::intrinsicHeight(NavigationBarLayout::Standalone, padding, 37, 28), 4 + 6 + 37);
    EXPECT_EQ(NavigationBarLayout::intrinsicHeight(NavigationBarLayout::Standalone, QMarginsF(16, 0, 16, 0), 37, 0),
              37);

    NavigationBarLayout::Input input = standaloneBar();
    input.padding = padding;
    input.barSize = QSizeF(400, 47);
    // Standalone, the container starts at the top padding 4 and keeps the content height 37.
    EXPECT_EQ(NavigationBarLayout::layout(input).container, QRectF(16, 4, 368, 37));
    input.position = NavigationBarLayout::BelowTitleBar;
    input.titleBarHeight = 28;
    input.barSize = QSizeF(400, 71);
    // Below the title bar, the container starts just under the 28 high title bar, and the top
    // padding is not used.
    EXPECT_EQ(NavigationBarLayout::layout(input).container, QRectF(16, 28, 368, 37));
    input.position = NavigationBarLayout::TitleBar;
    // In the title bar position, the container spans the bar's full 71 height starting from 0.
    EXPECT_EQ(NavigationBarLayout::layout(input).container, QRectF(16, 0, 368, 71));
}

TEST(KKNavigationBarBackButtonTest, FitsIn32By28AndIsSquareWhenBordered)
{
    KKNavigationBarBackButton button;
    // Without a border, the button asks for 32 by 28 and shrinks to whatever it is offered.
    // Bordered and held to 28 high, it comes back 28 by 28, wider than the 20 offered.
    EXPECT_EQ(button.sizeThatFits(QSize(10000, 10000)), QSize(32, 28));
    EXPECT_EQ(button.sizeThatFits(QSize(20, 20)), QSize(20, 20));
    button.setBordered(true);
    EXPECT_EQ(button.sizeThatFits(QSize(20, 28)), QSize(28, 28));
    EXPECT_EQ(button.sizeThatFits(QSize(10000, 10000)), QSize(32, 28));
}

TEST(KKNavigationBarBackButtonTest, EveryBarsBackButtonIsNamedForReadersInTheLanguageShown)
{
    // The kit's own bar, as the account pages' bar derives from it without
    // adding anything to its back button.
    std::unique_ptr<KKNavigationBar> bar(KKMake<KKNavigationBar>());
    bar->resize(400, 37);
    bar->show();
    // The interface is queried on each call, so the name read is the one for the language set just
    // before. A missing interface gives an empty name.
    const auto readName = [&bar] {
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(bar->backButton());
        return reader ? reader->text(QAccessible::Name) : QString();
    };
    // Each pair is a language number passed to ZTHelper and the name expected for it.
    for (const auto &[language, name] : {std::pair{7, "Atrás"}, std::pair{1, "Back"}}) {
        ZTHelper::setUserLanguage(language);
        EXPECT_EQ(readName(), QString::fromUtf8(name)) << language;
    }
    // Language 0 must still give some name, but which name is not checked.
    ZTHelper::setUserLanguage(0);
    EXPECT_FALSE(readName().isEmpty());
}

namespace {

// Columns of the button's picture that hold any dark ink.
QList<int> inkedColumns(QWidget *widget)
{
    // grab() paints the widget at its current size into the image that is scanned.
    const QImage image = widget->grab().toImage();
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // A pixel counts as ink when it is dark and mostly opaque. The break records each
            // column only once, so the list is ascending and its ends are the ink's left and right
            // edges.
            if (qGray(image.pixel(x, y)) < 128 && qAlpha(image.pixel(x, y)) > 128) {
                columns.append(x);
                break;
            }
        }
    }
    return columns;
}

} // namespace

TEST(KKNavigationBarWidgetTest, EmptyBackTitleShowsTheChevronAloneCentred)
{
    std::unique_ptr<KKNavigationBar> bar(KKMake<KKNavigationBar>());
    bar->setBarPosition(KKNavigationBarLayout::Standalone);
    bar->resize(400, 37);
    bar->show();
    bar->layoutBarSubviews();
    KKNavigationBarBackButton *back = bar->backButton();
    // The back button fills the 32 by 28 left item slot and sits vertically near the middle of the
    // 37 high container.
    EXPECT_EQ(back->geometry(), QRect(0, 5, 32, 28));

    bar->setBackButtonTitle(QString());
    QList<int> columns = inkedColumns(back);
    ASSERT_FALSE(columns.isEmpty());
    EXPECT_GE(columns.first(), 11); // around the middle of 32
    EXPECT_LE(columns.last(), 21);

    back->resize(90, 28); // room for a title beside the chevron
    bar->setBackButtonTitle(QStringLiteral("Inbox"));
    EXPECT_EQ(bar->backButtonTitle(), QStringLiteral("Inbox"));
    columns = inkedColumns(back);
    ASSERT_FALSE(columns.isEmpty());
    // With a title, the chevron moves to the left edge. Ink past column 30 shows that painting now
    // reaches well beyond the chevron's centred span of 11 to 21.
    EXPECT_LE(columns.first(), 9);
    EXPECT_GT(columns.last(), 30);
}

TEST(KKNavigationBarWidgetTest, ItemListsReplaceTheirViewsAndNilEmptiesThem)
{
    std::unique_ptr<KKNavigationBar> bar(KKMake<KKNavigationBar>());
    bar->setBarPosition(KKNavigationBarLayout::Standalone);
    bar->resize(400, 37);
    auto *first = new QPushButton(QStringLiteral("Edit"));
    auto *second = new QPushButton(QStringLiteral("Add"));
    // Setting the list reparents each view into the container view, and the single-item getter
    // answers with the first view in the list.
    bar->setRightBarButtonItems({first, second});
    EXPECT_EQ(first->parentWidget(), bar->containerView());
    EXPECT_EQ(bar->rightBarButtonItem(), first);

    // A QPointer turns null if its widget is deleted, which is how the check below tells survival
    // from deletion.
    QPointer<QPushButton> replaced = first;
    bar->setRightBarButtonItems({second});
    // A null single item empties the whole list, including the second button set just before.
    bar->setRightBarButtonItem(nullptr);
    EXPECT_EQ(bar->rightBarButtonItem(), nullptr);
    EXPECT_TRUE(bar->rightBarButtonItems().isEmpty());
    // A replaced item leaves the bar but is not deleted under its owner.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(replaced.isNull());
    EXPECT_TRUE(replaced->isHidden());

    // A title change lays the bar out again on the next pass.
    bar->show();
    bar->setTitle(QStringLiteral("Outbox"));
    QTest::qWait(1);
    // qWait and processEvents let the bar's queued layout pass run before the geometry is read.
    QCoreApplication::processEvents();
    const QRect title = bar->titleLabel()->geometry();
    // The title's centre in bar coordinates is its x in the container plus the container's own x.
    // For a 400 wide bar, that centre must be within 1 of 200.
    EXPECT_NEAR(title.center().x() + bar->containerView()->x(), 200, 1);
}

TEST(KKNavigationBarWidgetTest, SwappingBetweenTwoKeptViewsLeavesNoDanglingPointerAndNoLeak)
{
    auto bar = std::unique_ptr<KKNavigationBar>(KKMake<KKNavigationBar>());
    bar->resize(400, 37);
    QPointer<QPushButton> edit = new QPushButton(QStringLiteral("Edit"));
    QPointer<QPushButton> done = new QPushButton(QStringLiteral("Done"));
    QPointer<QLabel> custom = new QLabel(QStringLiteral("Title"));
    QPointer<QLabel> other = new QLabel(QStringLiteral("Other"));
    // Three rounds repeat the swaps, so each view taken out and put back is checked more than
    // once.
    for (int round = 0; round < 3; ++round) {
        bar->setRightBarButtonItem(edit);
        bar->setRightBarButtonItem(done);
        bar->setTitleView(custom);
        bar->setTitleView(other);
        // Once deferred deletes have run, all four views must still exist, and the replaced ones
        // must only be hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(edit && done && custom && other) << round;
        EXPECT_TRUE(edit->isHidden());
        EXPECT_EQ(bar->rightBarButtonItem(), done.data());
        EXPECT_EQ(bar->titleView(), other.data());
    }
    // What the bar still holds goes with it.
    bar.reset();
    EXPECT_TRUE(edit.isNull() && done.isNull() && custom.isNull() && other.isNull());
}

TEST(KKNavigationBarWidgetTest, StyleShowsOneBackgroundAndPositionZeroReadsTheFrameHeight)
{
    std::unique_ptr<KKNavigationBar> bar(KKMake<KKNavigationBar>());
    // A new bar shows the solid colour view as its background.
    EXPECT_EQ(bar->backgroundView(), bar->solidColorView());
    bar->setBarStyle(KKNavigationBar::Blur);
    EXPECT_FALSE(bar->blurView()->isHidden());
    EXPECT_TRUE(bar->solidColorView()->isHidden());
    EXPECT_EQ(bar->backgroundView(), bar->blurView());
    // A style value the bar does not handle leaves it with no background view.
    bar->setBarStyle(7);
    EXPECT_EQ(bar->backgroundView(), nullptr);

    bar->setBarHeight(50);
    bar->resize(300, 44);
    // Under the position a bar starts in, barHeight reads the frame's 44 and ignores the 50 that
    // was set.
    EXPECT_EQ(bar->barHeight(), 44);
    bar->setBarPosition(KKNavigationBarLayout::Standalone);
    // Once the bar is standalone, the set 50 applies. The intrinsic size keeps the width asked
    // for, with that height.
    EXPECT_EQ(bar->barHeight(), 50);
    EXPECT_EQ(bar->intrinsicContentSizeForWidth(300), QSize(300, 50));
}
