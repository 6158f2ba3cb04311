/*
 * Drives the popup selectors through their public factories and checks the results both in the
 * widgets and in the callbacks. The Selector fixture builds a shown host with a child anchor and
 * opens a ZTSelector over that anchor, recording every callback in an Answer. settle then runs
 * queued events and deferred deletions, so QPointers show whether the popover and the selector
 * were destroyed. Parameterised and plain tests cover height, width bounds, the marked row,
 * choosing, dismissing and theming, and ZTPopover::originFor is checked as a pure function.
 * CountryCodes reuses the fixture for ZTCountryCodeSelector, whose callback gets a row and the
 * shared entry.
 */
#include "Appearance/KKAppearanceManager.h"
#include "Base/Selector/ZTCountryCodeSelector.h"
#include "Base/Selector/ZTPopover.h"
#include "Base/Selector/ZTSelector.h"
#include "Base/Selector/ZTSelectorCell.h"
#include "Base/ZTAppearance.h"
#include "SectionTable/KKTableView.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QTest>
#include <memory>

namespace {

// Records what the selector's callback reported: how many times it ran, the changed flag and the
// index. The index starts at -2, which no test expects, so an Answer the callback never touched
// stays distinguishable.
struct Answer
{
    int calls = 0;
    bool changed = false;
    qint64 index = -2;
};

class Selector : public ::testing::Test
{
protected:
    // The anchor is a child of the host, so both are destroyed with the fixture. The host is shown
    // so that the anchor has an on-screen position when a selector opens over it.
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(400, 300);
        anchor = new QWidget(host.get());
        anchor->setGeometry(100, 40, 120, 24);
        host->show();
    }
    ZTSelector *open(const QString &title, const QStringList &options, qint64 index)
    {
        // Once SetUp has run, host is always set, so the anchor is always passed. The lambda
        // captures this and overwrites answer on each call, bumping the count.
        ZTSelector *selector = ZTSelector::popupInView(host.get() ? anchor : nullptr, title, options, index,
                                                       [this](bool changed, qint64 i) {
                                                           ++answer.calls;
                                                           answer.changed = changed;
                                                           answer.index = i;
                                                       });
        // Runs pending events so the popover is shown and its table has built its cells before the
        // test reads sizes or cells.
        QApplication::processEvents();
        return selector;
    }
    // The cell widget of a row, as drawn.
    QWidget *cellOf(ZTSelector *selector, qint64 row)
    {
        // Section 0 is the only section these tests read.
        return selector->tableView()->cellForRowAtIndexPath(KKIndexPathForRow(row, 0));
    }
    void settle()
    {
        // processEvents alone leaves deleteLater requests pending outside an event loop, so the
        // DeferredDelete events are sent explicitly. After that, a QPointer to a closed popover or
        // selector reads null.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::unique_ptr<QWidget> host;
    QWidget *anchor = nullptr;
    Answer answer;
};

// Builds "Option 1" to "Option n"; an n of 0 gives an empty list.
QStringList options(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list.append(QStringLiteral("Option %1").arg(i + 1));
    return list;
}

// One row of the size table: the number of options, whether a title is given, and the expected
// selector height and titleBarHeight.
struct SizeCase
{
    const char *name;
    int options;
    bool title;
    int height;
    double titleBarHeight;
};
// Lets gtest print a case by its name.
void PrintTo(const SizeCase &c, std::ostream *os) { *os << c.name; }

class SelectorSize : public Selector, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(SelectorSize, HeightByOptionsAndTitle)
{
    const SizeCase &c = GetParam();
    // An empty QString means no title.
    QPointer<ZTSelector> selector = open(c.title ? QStringLiteral("Language") : QString(), options(c.options), 0);
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->size().height(), c.height);
    EXPECT_EQ(selector->popover()->contentSize().height(), c.height);
    EXPECT_EQ(selector->titleBarHeight(), c.titleBarHeight);
    EXPECT_EQ(selector->tableView()->hasHeaderInSection(0), c.title);
    selector->popover()->performClose();
}

// Worked numbers: three rows without a title give 105, so each row is 35. The title adds 40,
// giving 145, and with no options the title alone gives 40. Twelve rows with a title would be 40 +
// 12 * 35 = 460, but the height is capped at 380. Without a title, the expected titleBarHeight is
// -35.
INSTANTIATE_TEST_SUITE_P(Table, SelectorSize,
                         ::testing::Values(SizeCase{"three_with_title", 3, true, 145, 40},
                                           SizeCase{"three_without_title", 3, false, 105, -35},
                                           SizeCase{"twelve_capped", 12, true, 380, 40},
                                           SizeCase{"none_with_title", 0, true, 40, 40}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Selector, WidthFollowsTheWidestTextWithinBounds)
{
    // A one-letter title and option are far narrower than the minimum, so the width sits at the
    // 180 floor.
    QPointer<ZTSelector> narrow = open(QStringLiteral("A"), {QStringLiteral("B")}, 0);
    EXPECT_EQ(narrow->controlWidth(), 180);
    narrow->popover()->performClose();

    const QString medium = QStringLiteral("A rather longer option text than most");
    QPointer<ZTSelector> mid = open(QString(), {QStringLiteral("x"), medium}, 0);
    QFont font = QApplication::font();
    font.setPointSizeF(15);
    // The expected width is the option's advance in the application font at 15 points, plus 50.
    // The two ASSERTs keep this case strictly between the 180 floor and the 600 cap, so the
    // measured width is what gets checked.
    const double expected = QFontMetricsF(font).horizontalAdvance(medium) + 50;
    ASSERT_GT(expected, 180);
    ASSERT_LT(expected, 600);
    EXPECT_NEAR(mid->controlWidth(), expected, 1);
    mid->popover()->performClose();

    // Two hundred W characters measure far past the cap, so both the control and the popover
    // content stop at 600.
    QPointer<ZTSelector> wide = open(QString(), {QString(200, QLatin1Char('W'))}, 0);
    EXPECT_EQ(wide->controlWidth(), 600);
    EXPECT_EQ(wide->popover()->contentSize().width(), 600);
    wide->popover()->performClose();
}

TEST_F(Selector, CurrentOptionIsCheckedOthersNot)
{
    QPointer<ZTSelector> selector = open(QStringLiteral("Language"), options(3), 1);
    for (int row = 0; row < 3; ++row) {
        auto *cell = qobject_cast<ZTSelectorCell *>(cellOf(selector, row));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->textLabel()->text(), QStringLiteral("Option %1").arg(row + 1));
        // Only the row at the given index, 1, has accessory type 2; the others have 0.
        EXPECT_EQ(cell->accessoryType(), row == 1 ? 2 : 0);
    }
    selector->popover()->performClose();
}

TEST_F(Selector, IndexOutsideTheListMarksNothing)
{
    // Index 7 lies past the last of three options, and no row is marked.
    QPointer<ZTSelector> selector = open(QString(), options(3), 7);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(qobject_cast<ZTSelectorCell *>(cellOf(selector, row))->accessoryType(), 0);
    selector->popover()->performClose();
}

TEST_F(Selector, ChoosingAnotherOptionAnswersOnceAndCloses)
{
    QPointer<ZTSelector> selector = open(QStringLiteral("Language"), options(3), 0);
    QPointer<ZTPopover> popover = selector->popover();
    // The point (20, 15) lies inside the cell, near its left side.
    QTest::mouseClick(cellOf(selector, 2), Qt::LeftButton, {}, QPoint(20, 15));
    settle();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.changed);
    EXPECT_EQ(answer.index, 2);
    // Choosing destroys both the popover and the selector, after the callback has run exactly once
    // with changed true and the new row.
    EXPECT_TRUE(popover.isNull());
    EXPECT_TRUE(selector.isNull());
}

TEST_F(Selector, ClickingTheMarkedOptionKeepsItOpen)
{
    QPointer<ZTSelector> selector = open(QStringLiteral("Language"), options(3), 1);
    // Row 1 is already the current one: the callback does not run and the popover stays open.
    QTest::mouseClick(cellOf(selector, 1), Qt::LeftButton, {}, QPoint(20, 15));
    settle();
    EXPECT_EQ(answer.calls, 0);
    ASSERT_TRUE(selector);
    EXPECT_TRUE(selector->popover()->isVisible());
    selector->popover()->performClose();
}

TEST_F(Selector, OutsideClickAnswersNoWithTheOldIndex)
{
    QPointer<ZTSelector> selector = open(QStringLiteral("Language"), options(3), 1);
    QPointer<ZTPopover> popover = selector->popover();
    // The outside click only reaches the popover if it is the active popup widget, so the test
    // asserts that first.
    ASSERT_EQ(QApplication::activePopupWidget(), popover.data());
    // (-30, -30) is relative to the popover, so the click lands above and to the left of it.
    QTest::mouseClick(popover, Qt::LeftButton, {}, QPoint(-30, -30));
    settle();
    // Dismissal reports changed false together with the index the selector was opened with, 1.
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.changed);
    EXPECT_EQ(answer.index, 1);
    EXPECT_TRUE(popover.isNull());
}

TEST_F(Selector, EscapeDismissesLikeAnOutsideClick)
{
    QPointer<ZTSelector> selector = open(QString(), options(2), 0);
    QPointer<ZTPopover> popover = selector->popover();
    QTest::keyClick(popover, Qt::Key_Escape);
    settle();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.changed);
    EXPECT_EQ(answer.index, 0);
    EXPECT_TRUE(popover.isNull());
}

TEST_F(Selector, OwnDelegateDecidesTheDismissal)
{
    int asked = 0;
    ZTPopoverDelegate delegate;
    // Returns false on the first ask and true from the second on, so the first Escape is refused
    // and the second closes the popover.
    delegate.popoverShouldClose = [&](ZTPopover *) { return ++asked > 1; };
    // This overload takes the preferred edge and a delegate of its own. With it, neither the
    // refused nor the accepted dismissal runs the callback, so answer.calls stays 0.
    QPointer<ZTSelector> selector = ZTSelector::popupInView(anchor, QString(), options(2), 0, ZTPopover::BottomEdge,
                                                            delegate, [this](bool, qint64) { ++answer.calls; });
    QPointer<ZTPopover> popover = selector->popover();
    QTest::keyClick(popover, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(popover);
    QTest::keyClick(popover, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(popover.isNull());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(answer.calls, 0);
}

TEST_F(Selector, NoViewStillOpens)
{
    // This overload takes no index and is opened with no anchor view at all.
    QPointer<ZTSelector> selector = ZTSelector::popupInView(nullptr, QString(), options(2), [](bool, qint64) {});
    ASSERT_TRUE(selector);
    EXPECT_TRUE(selector->popover()->isVisible());
    selector->popover()->performClose();
    settle();
    EXPECT_TRUE(selector.isNull());
}

TEST_F(Selector, SetTitleResizes)
{
    QPointer<ZTSelector> selector = open(QString(), options(3), 0);
    // Without a title the height is 3 * 35 = 105. setTitle adds the 40-high title bar at once,
    // giving 145 and a header in section 0.
    EXPECT_EQ(selector->popover()->contentSize().height(), 105);
    selector->setTitle(QStringLiteral("Language"));
    EXPECT_EQ(selector->popover()->contentSize().height(), 145);
    EXPECT_TRUE(selector->tableView()->hasHeaderInSection(0));
    selector->popover()->performClose();
}

TEST_F(Selector, TextColourFollowsTheAppearance)
{
    auto *manager = KKAppearanceManager::shared();
    // The style is forced before the selector opens, and the test leaves it on Light at the end.
    manager->setForcedStyle(KKAppearanceManager::Dark);
    QPointer<ZTSelector> selector = open(QStringLiteral("Language"), options(2), 0);
    auto *cell = qobject_cast<ZTSelectorCell *>(cellOf(selector, 0));
    // In Dark, the red channel of the text colour is about 0.9; in Light, the text is pure black.
    EXPECT_NEAR(cell->textColor().redF(), 0.9, 0.01);
    selector->popover()->performClose();
    manager->setForcedStyle(KKAppearanceManager::Light);
    QPointer<ZTSelector> light = open(QStringLiteral("Language"), options(2), 0);
    EXPECT_EQ(qobject_cast<ZTSelectorCell *>(cellOf(light, 0))->textColor().rgb(), qRgb(0, 0, 0));
    light->popover()->performClose();
}

TEST(PopoverPlacement, PreferredEdgeThenTheOppositeWhenShort)
{
    const QRect screen(0, 0, 1000, 800);
    const QRect anchor(100, 100, 100, 20);
    // Worked numbers: the popover is centred on the anchor, x = 150 - 200 / 2 = 50, and placed 4
    // below its bottom, y = 120 + 4 = 124. Above the anchor it ends 4 short of the anchor's top: y
    // = 100 - 50 - 4 = 46.
    EXPECT_EQ(ZTPopover::originFor(anchor, QSize(200, 100), ZTPopover::BottomEdge, screen), QPoint(50, 124));
    EXPECT_EQ(ZTPopover::originFor(anchor, QSize(200, 50), ZTPopover::TopEdge, screen), QPoint(50, 46));
    const QRect low(100, 700, 100, 20);
    // Below the low anchor, a 300-high popover would end at 724 + 300 = 1024, past the 800 screen,
    // so it flips above: y = 700 - 300 - 4 = 396.
    EXPECT_EQ(ZTPopover::originFor(low, QSize(200, 300), ZTPopover::BottomEdge, screen), QPoint(50, 396));
    // Centring on an anchor at x 0 would give 10 - 100 = -90, so x is clamped to the screen's left
    // edge at 0.
    EXPECT_EQ(ZTPopover::originFor(QRect(0, 100, 20, 20), QSize(200, 100), ZTPopover::BottomEdge, screen).x(), 0);
}

// --- country codes ---------------------------------------------------------------------

QList<ZTCountryCodeModelPtr> someCodes()
{
    // Five entries, each with a calling code, a locale and the name "<locale> name". They are
    // shared pointers, so a test can compare the reported entry with the list's entry by identity.
    QList<ZTCountryCodeModelPtr> codes;
    const QList<std::pair<qint64, QString>> entries{{1, "US"}, {44, "GB"}, {49, "DE"}, {81, "JP"}, {86, "CN"}};
    for (const auto &[code, locale] : entries) {
        auto entry = std::make_shared<ZTCountryCodeModel>(code, locale);
        entry->setFlagAndName(locale + QStringLiteral(" name"));
        codes.append(entry);
    }
    return codes;
}

// Reuses Selector's host and anchor but records the country callback in its own fields; chosenRow
// starts at -1 and chosen at null.
class CountryCodes : public Selector
{
protected:
    ZTCountryCodeSelector *openCodes(const QList<ZTCountryCodeModelPtr> &codes, qint64 index)
    {
        ZTCountryCodeSelector *selector = ZTCountryCodeSelector::showSelectorAtView(
            anchor, codes, index, [this](qint64 row, ZTCountryCodeModelPtr entry) {
                ++calls;
                chosenRow = row;
                chosen = entry;
            });
        QApplication::processEvents();
        return selector;
    }
    int calls = 0;
    qint64 chosenRow = -1;
    ZTCountryCodeModelPtr chosen;
};

TEST_F(CountryCodes, OpensAtFixedSizeWithTitleAndAccentRow)
{
    QPointer<ZTCountryCodeSelector> selector = openCodes(someCodes(), 3);
    // The selector has a fixed 380x300 size whatever the number of entries, and a fixed title.
    EXPECT_EQ(selector->popover()->contentSize(), QSize(380, 300));
    EXPECT_EQ(selector->size(), QSize(380, 300));
    EXPECT_EQ(selector->title(), QStringLiteral("Country or Region"));
    auto *current = qobject_cast<ZTSelectorCell *>(
        selector->tableView()->cellForRowAtIndexPath(KKIndexPathForRow(3, 0)));
    ASSERT_TRUE(current);
    EXPECT_EQ(current->textLabel()->text(), QStringLiteral("JP name"));
    EXPECT_EQ(current->detailTextLabel()->text(), QStringLiteral("81"));
    // The current row (3, JP) is drawn with the accent background and white text, with the calling
    // code as its detail. The other rows keep a different background.
    EXPECT_EQ(current->backgroundColor(), ZTAppearance::controlAccentColor());
    EXPECT_EQ(current->textColor().rgb(), qRgb(255, 255, 255));
    auto *other = qobject_cast<ZTSelectorCell *>(selector->tableView()->cellForRowAtIndexPath(KKIndexPathForRow(0, 0)));
    EXPECT_NE(other->backgroundColor(), ZTAppearance::controlAccentColor());
    selector->popover()->performClose();
}

TEST_F(CountryCodes, ScrollsToTheCurrentEntry)
{
    QList<ZTCountryCodeModelPtr> codes;
    for (int i = 0; i < 60; ++i)
        codes.append(std::make_shared<ZTCountryCodeModel>(i + 1, QStringLiteral("X%1").arg(i)));
    // With sixty entries, row 50 counts as visible only after the selector has scrolled to it. The
    // extra processEvents gives any queued scroll a chance to run.
    QPointer<ZTCountryCodeSelector> selector = openCodes(codes, 50);
    QApplication::processEvents();
    bool visible = false;
    for (const KKIndexPath &path : selector->tableView()->indexPathsForVisibleRows())
        visible = visible || path.row == 50;
    EXPECT_TRUE(visible);
    selector->popover()->performClose();
}

TEST_F(CountryCodes, ChoosingAnotherEntryGivesRowAndEntry)
{
    const auto codes = someCodes();
    QPointer<ZTCountryCodeSelector> selector = openCodes(codes, 0);
    QPointer<ZTPopover> popover = selector->popover();
    // Clicking the row that is already current does nothing and leaves the popover open.
    QTest::mouseClick(selector->tableView()->cellForRowAtIndexPath(KKIndexPathForRow(0, 0)), Qt::LeftButton, {},
                      QPoint(20, 15));
    settle();
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(popover);
    QTest::mouseClick(selector->tableView()->cellForRowAtIndexPath(KKIndexPathForRow(2, 0)), Qt::LeftButton, {},
                      QPoint(20, 15));
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(chosenRow, 2);
    // The pointers are equal: the callback gets the very entry from the list that was passed in.
    EXPECT_EQ(chosen, codes.at(2));
    EXPECT_TRUE(popover.isNull());
}

TEST_F(CountryCodes, DismissalReportsNothing)
{
    QPointer<ZTCountryCodeSelector> selector = openCodes(someCodes(), 1);
    QPointer<ZTPopover> popover = selector->popover();
    // Unlike ZTSelector, the country selector closes on an outside click without running its
    // callback.
    QTest::mouseClick(popover, Qt::LeftButton, {}, QPoint(-30, -30));
    settle();
    EXPECT_TRUE(popover.isNull());
    EXPECT_EQ(calls, 0);
}

TEST_F(CountryCodes, SharedListStartsAtTheGivenEntry)
{
    // The shared list must hold more than ten entries so that entry 10 exists.
    const QList<ZTCountryCodeModelPtr> shared = ZTCountryCodeModel::countryCodes();
    ASSERT_GT(shared.size(), 10);
    QPointer<ZTCountryCodeSelector> selector =
        ZTCountryCodeSelector::showSelectorAtView(anchor, shared.at(10), [](qint64, ZTCountryCodeModelPtr) {});
    EXPECT_EQ(selector->selectedIndex(), 10);
    selector->popover()->performClose();
    settle();
    QPointer<ZTCountryCodeSelector> none =
        ZTCountryCodeSelector::showSelectorAtView(anchor, ZTCountryCodeModelPtr(), [](qint64, ZTCountryCodeModelPtr) {});
    EXPECT_EQ(none->selectedIndex(), 0);
    none->popover()->performClose();
}

} // namespace
