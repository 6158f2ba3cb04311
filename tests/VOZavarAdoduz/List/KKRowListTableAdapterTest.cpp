/*
 * Tests the table adapter's selection, drop, look and checkmark rules through TableAdapterProbe, a
 * ten-row adapter that owns its own list. The probe counts the redraw, relayout and checkmark
 * hooks that the shared rules call. Cases run from tables, each named for SCOPED_TRACE, and the
 * tests check both returned values and how often each hook fired.
 */
#include "List/KKRowListTableAdapter.h"
#include "List/KKRowListView.h"

#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace KKRowListTableAdapterTestSupport {

// Ten plain rows; the hooks count what the shared rules asked of them.
class TableAdapterProbe : public KKRowListTableAdapter
{
public:
    // The adapter installs itself on its own list and detaches in the destructor body, before the
    // list member is destroyed.
    TableAdapterProbe() : KKRowListTableAdapter(true) { list.setAdapter(this); }
    ~TableAdapterProbe() override { list.setAdapter(nullptr); }

    KKRowListView list;
    // Hook counters; redraws are split by whether only selected rows were asked for.
    int redrawsAll = 0, redrawsSelected = 0, relayouts = 0, checkmarkRefreshes = 0;

    using KKRowListTableAdapter::addCurrentSelection;
    using KKRowListTableAdapter::engineHandlesPress;
    using KKRowListTableAdapter::forgetDrawnCheckmarks;
    bool showsSourceList() const { return m_sourceListStyle; }

    int rowListRowCount(KKRowListView *) override { return 10; }
    int rowListRowHeight(KKRowListView *, int) override { return 20; }
    QWidget *rowListWidgetForRow(KKRowListView *, int) override { return new QWidget; }

protected:
    // rowList is const, so the list member is handed out through const_cast.
    KKRowListView *rowList() const override { return const_cast<KKRowListView *>(&list); }
    void redrawRowViews(bool onlySelected) override { ++(onlySelected ? redrawsSelected : redrawsAll); }
    void relayoutRowViews(bool) override { ++relayouts; }
    void refreshCheckmarks() override { ++checkmarkRefreshes; }
};

// A left-button press at (1, 1) carrying the given modifiers.
QMouseEvent tableAdapterPress(Qt::KeyboardModifiers modifiers)
{
    return QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                       modifiers);
}

} // namespace KKRowListTableAdapterTestSupport

using KKRowListTableAdapterTestSupport::TableAdapterProbe;

TEST(KKRowListTableAdapter, APressOnASelectedRowIsTheTablesUnlessTheEngineMustHandleIt)
{
    TableAdapterProbe adapter;
    adapter.list.setAllowsMultipleSelection(true);
    struct Case {
        const char *name;
        KKIndexSet selected;
        int row;
        Qt::KeyboardModifiers modifiers;
        int style;
        bool allowsEmpty;
        bool engine;
    };
    // Fields: selected rows, pressed row, modifiers, selection style, whether an empty selection
    // is allowed, and whether the engine takes the press. The table keeps the press only for a
    // plain click on a selected row in style 0, and not when that row is the only one selected and
    // empty is refused.
    const Case cases[] = {
        {"a selected row", {2, 3}, 2, {}, 0, true, false},
        {"the click-only style", {2, 3}, 2, {}, 1, true, true},
        {"with Shift", {2, 3}, 2, Qt::ShiftModifier, 0, true, true},
        {"an unselected row", {2, 3}, 5, {}, 0, true, true},
        {"no row", {2, 3}, -1, {}, 0, true, true},
        {"the only selected row, empty allowed", {4}, 4, {}, 0, true, false},
        {"the only selected row, empty refused", {4}, 4, {}, 0, false, true},
        {"one of two, empty refused", {4, 5}, 4, {}, 0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        adapter.list.selectRows(c.selected);
        adapter.setSelectionStyle(c.style);
        adapter.setAllowsEmptySelection(c.allowsEmpty);
        QMouseEvent event = KKRowListTableAdapterTestSupport::tableAdapterPress(c.modifiers);
        EXPECT_EQ(adapter.engineHandlesPress(&adapter.list, c.row, &event), c.engine);
    }
}

TEST(KKRowListTableAdapter, AClickAddsToAMultipleSelectionOnlyOutsideTheClickOnlyStyle)
{
    struct Case {
        const char *name;
        bool multiple;
        int style;
        KKIndexSet expected;
    };
    // Only multiple selection in style 0 adds the existing {1, 2} to the clicked {7}; the
    // click-only style and single selection keep just {7}.
    const Case cases[] = {
        {"multiple, toggling", true, 0, {1, 2, 7}},
        {"multiple, click-only", true, 1, {7}},
        {"single", false, 0, {7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TableAdapterProbe adapter;
        adapter.setAllowsMultipleSelection(c.multiple);
        adapter.list.selectRows(c.multiple ? KKIndexSet{1, 2} : KKIndexSet{1});
        adapter.setSelectionStyle(c.style);
        KKIndexSet rows{7};
        adapter.addCurrentSelection(&adapter.list, rows);
        EXPECT_EQ(rows, c.expected);
    }
}

TEST(KKRowListTableAdapter, ADropWalksEachRowToItsPlaceInOrder)
{
    using Steps = std::vector<std::pair<int, int>>;
    struct Case {
        const char *name;
        KKIndexSet rows;
        int row;
        Steps steps;
    };
    // Each step is a (from, to) move applied in order. Dropping {1, 2} at 6: row 1 moves to 5,
    // then the former row 2, now at 1, also moves to 5, keeping their order. Dropping {6, 8} at 2:
    // 6 goes to 2, then 8 goes to 3 right after it.
    const Case cases[] = {
        {"nothing dragged", {}, 3, {}},
        {"one row down", {1}, 4, {{1, 3}}},
        {"one row up", {5}, 1, {{5, 1}}},
        {"two rows down keep their order", {1, 2}, 6, {{1, 5}, {1, 5}}},
        {"two rows up keep their order", {6, 8}, 2, {{6, 2}, {8, 3}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KKRowListTableAdapter::moveSteps(c.rows, c.row), c.steps);
    }
}

TEST(KKRowListTableAdapter, LookChangesRedrawWhatTheyTouch)
{
    TableAdapterProbe adapter;
    adapter.setSeparatorStyle(0);
    adapter.setSeparatorLineWidth(2);
    // Separator style and line width each redraw every row.
    EXPECT_EQ(adapter.redrawsAll, 2);
    adapter.setSelectionBackgroundColor(Qt::red);
    adapter.setSelectionBackgroundImage(QImage(2, 2, QImage::Format_ARGB32));
    adapter.setAlwaysEmphasizedSelectionBackground(true);
    adapter.setInteriorBackgroundStyle(1);
    // The four selection-look setters redraw only the selected rows, one call each.
    EXPECT_EQ(adapter.redrawsSelected, 4);
    adapter.setInteriorBackgroundStyle(1); // unchanged: nothing to redraw
    EXPECT_EQ(adapter.redrawsSelected, 4);
    EXPECT_EQ(adapter.separatorStyle(), 0);
    EXPECT_EQ(adapter.separatorLineWidth(), 2);
    EXPECT_EQ(adapter.selectionBackgroundColor(), QColor(Qt::red));
    EXPECT_TRUE(adapter.alwaysEmphasizedSelectionBackground());
    EXPECT_EQ(adapter.interiorBackgroundStyle(), 1);
}

TEST(KKRowListTableAdapter, TheGroundIsTheSolidColourUnlessTranslucent)
{
    TableAdapterProbe adapter;
    QWidget *viewport = adapter.list.viewport();
    adapter.setSolidBackgroundColor(QColor(10, 20, 30));
    // A solid background makes the viewport fill itself with that colour as its Base.
    EXPECT_TRUE(viewport->autoFillBackground());
    EXPECT_EQ(viewport->palette().color(QPalette::Base), QColor(10, 20, 30));
    adapter.setSourceListStyle(true);
    adapter.setTranslucent(true);
    // Translucency stops the viewport filling and leaves the source-list style off.
    EXPECT_FALSE(viewport->autoFillBackground());
    EXPECT_FALSE(adapter.showsSourceList());
}

TEST(KKRowListTableAdapter, TurningSelectionOffClearsItAndLaysTheRowsOutAgain)
{
    TableAdapterProbe adapter;
    adapter.list.selectRows({3});
    adapter.setAllowsSelection(false);
    // Turning selection off clears it and lays the rows out once.
    EXPECT_EQ(adapter.numberOfSelectedRows(), 0);
    EXPECT_EQ(adapter.relayouts, 1);
    adapter.setSelectionStyle(2); // checkmarks, but nothing may be selected
    EXPECT_EQ(adapter.relayouts, 1);
    adapter.setAllowsSelection(true);
    adapter.setSelectionStyle(2);
    // Re-enabling selection and then setting the checkmark style again brings relayouts to 3.
    EXPECT_EQ(adapter.relayouts, 3);
}

TEST(KKRowListTableAdapter, DrawnCheckmarksStandInUntilSetAndAreDrawnAgainForNewColours)
{
    TableAdapterProbe adapter;
    const QImage drawn = adapter.unselectedImage();
    EXPECT_EQ(drawn.size(), QSize(20, 20));
    // The default unselected checkmark is drawn once at 20 by 20; the unchanged cache key shows
    // the same image comes back.
    EXPECT_EQ(adapter.unselectedImage().cacheKey(), drawn.cacheKey()); // drawn once
    adapter.forgetDrawnCheckmarks();
    // Forgetting drawn checkmarks asks for a refresh, and the next request draws a new image.
    EXPECT_EQ(adapter.checkmarkRefreshes, 1);
    EXPECT_NE(adapter.unselectedImage().cacheKey(), drawn.cacheKey());

    QImage own(8, 8, QImage::Format_ARGB32);
    own.fill(Qt::blue);
    adapter.setSelectedImage(own);
    adapter.setUnselectedImage(own);
    // Setting each own image refreshes the checkmarks once.
    EXPECT_EQ(adapter.checkmarkRefreshes, 3);
    EXPECT_EQ(adapter.selectedImage(), own);
    adapter.forgetDrawnCheckmarks(); // no default in use: nothing to refresh
    // With both images supplied, forgetting drawn ones has nothing to refresh.
    EXPECT_EQ(adapter.checkmarkRefreshes, 3);
}
