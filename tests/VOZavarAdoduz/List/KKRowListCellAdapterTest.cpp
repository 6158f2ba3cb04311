/*
 * Checks the cell helpers of KKRowListCellAdapter through a 100-row list where each row is a
 * HolderRow wrapping one cell. Cells come from a factory registered by identifier and are recycled
 * as rows leave the screen. A view marked as kept is returned to its owner rather than queued for
 * reuse.
 */
#include "List/KKRowListCellAdapter.h"
#include "List/KKRowListView.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <memory>

namespace {

// A row view holding one cell, as the lists on the engine have.
class HolderRow : public QWidget
{
    Q_OBJECT
public:
    QPointer<QWidget> cell;
    // Hands the cell back and clears the pointer, so the row no longer refers to a cell it has
    // given away.
    QWidget *takeCell() { return std::exchange(cell, nullptr); }
};

// Rows 0 .. n-1 show cells of identifier "cell"; row 0 shows the owner's kept view.
class CellAdapter : public KKRowListCellAdapter
{
public:
    int rows = 0;
    QWidget owner;
    QWidget *kept = nullptr;
    int rowViewsMade = 0;

    int rowListRowCount(KKRowListView *) override { return rows; }
    int rowListRowHeight(KKRowListView *, int) override { return 20; }
    QWidget *rowListWidgetForRow(KKRowListView *list, int row) override
    {
        // Row views are dequeued under "row" and built only when the queue is empty; rowViewsMade
        // counts those builds.
        auto *rowView = dequeueRowView<HolderRow>(list, QStringLiteral("row"), [this] {
            ++rowViewsMade;
            return new HolderRow;
        });
        // Row 0 uses the kept view while the test holds one; other rows dequeue from the cell
        // factory, which may give null.
        QWidget *cell = row == 0 && kept ? kept : dequeueCell(list, QStringLiteral("cell"));
        if (cell) {
            cell->setParent(rowView);
            cell->show();
        }
        rowView->cell = cell;
        return rowView;
    }
    void rowListWillRecycleWidget(KKRowListView *list, int, QWidget *widget) override
    {
        // Runs before a row view is recycled: its cell goes back through recycleCell, with owner
        // as the home for kept views.
        recycleCell(list, static_cast<HolderRow *>(widget)->takeCell(), &owner);
    }
};

TEST(KKRowListCellAdapterTest, CellsByFactoryReusedKeptViewsGoBack)
{
    CellAdapter adapter;
    int made = 0;
    adapter.registerCellFactory(QStringLiteral("cell"), [&] {
        ++made;
        return new QWidget;
    });
    EXPECT_TRUE(adapter.hasCellFactory(QStringLiteral("cell")));
    auto list = std::make_unique<KKRowListView>();
    // An empty or unregistered identifier gives no cell.
    EXPECT_EQ(adapter.dequeueCell(list.get(), QString()), nullptr);
    EXPECT_EQ(adapter.dequeueCell(list.get(), QStringLiteral("unknown")), nullptr);

    adapter.kept = new QWidget;
    QPointer<QWidget> kept = adapter.kept;
    KKRowListCellAdapter::markKeptView(kept);
    adapter.rows = 100;
    list->resize(200, 100);
    list->setAdapter(&adapter);
    list->show();
    QApplication::processEvents();
    const int madeOnFirstScreen = made;
    EXPECT_GT(madeOnFirstScreen, 0);
    // The kept view sits in row 0's row view, which sits in the viewport.
    EXPECT_EQ(kept->parentWidget()->parentWidget(), list->viewport());

    // Scrolled far away: the kept view is back with its owner, the cells reused.
    list->setContentOffset(1500);
    QApplication::processEvents();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->parentWidget(), &adapter.owner);
    EXPECT_TRUE(kept->isHidden());
    // Rows scrolled in reuse queued cells, so at most two new ones are made.
    EXPECT_LE(made, madeOnFirstScreen + 2);
    EXPECT_EQ(KKRowListView::reuseIdentifier(list->liveRows().begin()->second), QStringLiteral("row"));

    adapter.registerCellFactory(QStringLiteral("cell"), nullptr);
    EXPECT_FALSE(adapter.hasCellFactory(QStringLiteral("cell")));
    list->setAdapter(nullptr);
}

} // namespace

#include "KKRowListCellAdapterTest.moc"
