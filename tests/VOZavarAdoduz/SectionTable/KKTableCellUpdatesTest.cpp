// A sectioned table's cells follow what is put into them after they are
// made (texts, fonts, images), the table's background style, and the
// table's choice between its own menu and a cell's.
#include "KKTableViewTestSupport.h"

#include "Image/KKImageView.h"
#include "List/KKRowListView.h"
#include "support/ZTTestCaseName.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <functional>

namespace {

// The width a one-line text needs in a label's font.
int advance(const QLabel *label)
{
    // The width is rounded up, so a label exactly as wide as its fractional text width still
    // passes.
    return int(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text())));
}

// The label shows all of its one-line text.
::testing::AssertionResult showsWholeText(const QLabel *label)
{
    // A hidden label fails even if its size would fit.
    if (!label->isVisible())
        return ::testing::AssertionFailure() << "\"" << label->text().toStdString() << "\" is hidden";
    // Fails when the label is narrower than its text or shorter than one line in its font; the
    // message gives the size it was cut to.
    if (label->width() < advance(label) || label->height() < QFontMetrics(label->font()).height())
        return ::testing::AssertionFailure() << "\"" << label->text().toStdString() << "\" is cut to "
                                             << label->width() << " x " << label->height();
    return ::testing::AssertionSuccess();
}

// One parameter of the relayout test: a case name, a step applied before the cell is shown, and
// the change applied after.
struct CellChange
{
    const char *name;
    std::function<void(KKTableViewCell *)> before;
    std::function<void(KKTableViewCell *)> change;
};

// gtest calls PrintTo to print a parameter, so failures show the case name.
void PrintTo(const CellChange &c, std::ostream *os) { *os << c.name; }

class KKTableCellRelayoutTest : public ::testing::TestWithParam<CellChange>
{
};

TEST_P(KKTableCellRelayoutTest, TheCellLaysOutAgainForWhatChanged)
{
    QWidget window;
    window.resize(400, 60);
    // A style-1 cell with text and detail labels, alone in a 400 by 60 window.
    auto *cell = KKMake<KKTableViewCell>(1, QString(), &window);
    cell->setGeometry(0, 0, 400, 60);
    cell->textLabel()->setText(QStringLiteral("Fax"));
    cell->detailTextLabel()->setText(QStringLiteral("3"));
    // The "before" step runs before the first layout, so it sets the state the cell is first laid
    // out with.
    GetParam().before(cell);
    window.show();
    QCoreApplication::processEvents();

    // The change after showing has to make the cell lay out again by itself, since the test only
    // processes events.
    GetParam().change(cell);
    QCoreApplication::processEvents();
    EXPECT_TRUE(showsWholeText(cell->textLabel()));
    EXPECT_TRUE(showsWholeText(cell->detailTextLabel()));
    // Checked only when the change gave the cell an image.
    if (!cell->imageView()->image().isNull())
        EXPECT_GE(cell->textLabel()->x(), cell->imageView()->geometry().right()) << "the text starts after the image";
}

QImage squareImage(int side)
{
    // A solid square with the given side.
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

const CellChange kCellChanges[] = {
    {"LongerText", [](KKTableViewCell *) {},
     [](KKTableViewCell *cell) { cell->textLabel()->setText(QStringLiteral("Received faxes of the front office")); }},
    {"TextAfterAnEmptyOne", [](KKTableViewCell *cell) { cell->textLabel()->setText(QString()); },
     [](KKTableViewCell *cell) { cell->textLabel()->setText(QStringLiteral("Outbox")); }},
    {"LongerDetail", [](KKTableViewCell *) {},
     [](KKTableViewCell *cell) { cell->detailTextLabel()->setText(QStringLiteral("1,204 pages")); }},
    {"LargerFont", [](KKTableViewCell *) {},
     [](KKTableViewCell *cell) {
         QFont font = cell->textLabel()->font();
         // A larger pixel size needs a taller and wider label.
         font.setPixelSize(28);
         cell->textLabel()->setFont(font);
     }},
    {"ImageAdded", [](KKTableViewCell *) {},
     [](KKTableViewCell *cell) { cell->imageView()->setImage(squareImage(40)); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, KKTableCellRelayoutTest, ::testing::ValuesIn(kCellChanges),
                         ZTTestCaseName(&CellChange::name));

TEST(KKTableCellRelayout, ReusedSectionTitlesShowTheirWholeTitle)
{
    // Short, long and empty titles in turn, so a reused title cell always
    // had another title before.
    std::vector<TestSection> data;
    // The four titles cycle over the 40 sections, so a reused title cell held a different title
    // (short, long or empty) before.
    const QString titles[] = {QStringLiteral("A"), QStringLiteral("Received last week"),
                              QString(), QStringLiteral("Sent")};
    for (int s = 0; s < 40; ++s)
        data.push_back({titles[s % 4], {QStringLiteral("row %1").arg(s)}, std::nullopt});
    SectionTableFixture f(std::move(data), 0, QSize(420, 300));
    f.show();

    int checked = 0;
    KKRowListView *list = f.table->tableView();
    // Scrolls in 37-pixel steps up to 1998, so rows are reused at many different offsets.
    for (int offset = 0; offset < 2000; offset += 37) {
        list->setContentOffset(offset);
        QCoreApplication::processEvents();
        // liveRows pairs each live flat row with its widget.
        for (const auto &[row, widget] : list->liveRows()) {
            auto *rowView = qobject_cast<KKTableRowView *>(widget);
            const KKIndexPath path = f.table->rowMap().indexPathForRow(row);
            KKTableViewCell *cell = rowView ? rowView->kktableViewCell() : nullptr;
            // Only visible section headers with a non-empty title are checked.
            if (!cell || !KKTableRowMap::isHeaderIndexPath(path) || cell->textLabel()->text().isEmpty()
                || !rowView->isVisible())
                continue;
            ++checked;
            EXPECT_TRUE(showsWholeText(cell->textLabel())) << "section " << path.section << " at offset " << offset;
        }
    }
    // More than 40 checks means titles were checked at several offsets, not just once per section.
    EXPECT_GT(checked, 40);
}

TEST(KKTableCellRelayout, AGrownTextGrowsItsRowWithAutomaticHeights)
{
    SectionTableFixture f({{std::nullopt, {"short"}, std::nullopt}}, 0, QSize(200, 300));
    // With automatic heights, row heights follow the cell's content.
    f.table->setUsesAutomaticRowHeights(true);
    f.show();
    const KKIndexPath first = KKIndexPathForRow(0, 0);
    const int row = int(f.table->rowForIndexPath(first));
    const int before = f.table->heightOfRow(row);
    auto *cell = qobject_cast<KKTableViewCell *>(f.table->cellForRowAtIndexPath(first));
    ASSERT_NE(cell, nullptr);
    // In a 200-pixel-wide table this text needs several lines.
    cell->textLabel()->setText(QStringLiteral("a text long enough to wrap onto several lines in a narrow table"));
    QCoreApplication::processEvents();
    // The row has to grow without a reload, since only events are processed.
    EXPECT_GT(f.table->heightOfRow(row), before);
}

// --- background style -------------------------------------------------------------------------

TEST(KKTableBackgroundStyle, SelectedCellsKeepTheirTextColourWhenTheTableAsks)
{
    SectionTableFixture f({{std::nullopt, {"a", "b"}, std::nullopt}});
    // With this set, a selected cell's text turns white.
    f.table->setAlwaysEmphasizedSelectionBackground(true);
    f.show();
    f.click(KKIndexPathForRow(0, 0));
    auto *cell = qobject_cast<KKTableViewCell *>(f.table->cellForRowAtIndexPath(KKIndexPathForRow(0, 0)));
    auto *other = qobject_cast<KKTableViewCell *>(f.table->cellForRowAtIndexPath(KKIndexPathForRow(1, 0)));
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(cell->isSelected());
    // The unselected cell's colour is the normal one to compare against.
    const QColor normal = other->textLabel()->palette().color(QPalette::WindowText);
    EXPECT_EQ(cell->textLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));

    f.table->setInteriorBackgroundStyle(1);
    // Interior style 1 on the table sets the row view to 0 and brings back the normal text colour;
    // style 0 does the reverse.
    EXPECT_EQ(cell->tableRowView()->interiorBackgroundStyle(), 0);
    EXPECT_EQ(cell->textLabel()->palette().color(QPalette::WindowText), normal);

    f.table->setInteriorBackgroundStyle(0);
    EXPECT_EQ(cell->tableRowView()->interiorBackgroundStyle(), 1);
    EXPECT_EQ(cell->textLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
}

// --- context menus ------------------------------------------------------------------------------

// A cell with a menu of its own.
class MenuCell : public KKTableViewCell
{
public:
    // A style-0 cell with its own one-item menu.
    MenuCell() : KKTableViewCell(0) { menu.addAction(QStringLiteral("Cell item")); }
    QMenu menu;

protected:
    // Shows the cell's own menu at the event's screen point.
    void contextMenuEvent(QContextMenuEvent *event) override { menu.popup(event->globalPos()); }
};

struct MenuCase
{
    const char *name;
    bool useCellMenu;
    bool tableHasMenu;
    const char *shown; // "cell", "table" or "" (none)
};

void PrintTo(const MenuCase &c, std::ostream *os) { *os << c.name; }

class KKTableMenuTest : public ::testing::TestWithParam<MenuCase>
{
};

TEST_P(KKTableMenuTest, AContextClickShowsTheChosenMenu)
{
    const MenuCase &c = GetParam();
    SectionTableFixture f({{std::nullopt, {"a"}, std::nullopt}});
    // Every cell for "cell" is a MenuCell made by this factory.
    f.table->registerClass(QStringLiteral("cell"), [] { return KKMake<MenuCell>(); });
    QMenu tableMenu;
    tableMenu.addAction(QStringLiteral("Table item"));
    // Without a table menu, the case checks what happens when only the cell has one.
    if (c.tableHasMenu)
        f.table->setMenu(&tableMenu);
    f.table->setUseCellMenuIfExists(c.useCellMenu);
    f.show();
    auto *cell = dynamic_cast<MenuCell *>(f.table->cellForRowAtIndexPath(KKIndexPathForRow(0, 0)));
    ASSERT_NE(cell, nullptr);

    const QPoint local(20, cell->height() / 2);
    // A mouse-style context event halfway down the cell, sent straight to the cell.
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, cell->mapToGlobal(local));
    QApplication::sendEvent(cell, &event);
    QCoreApplication::processEvents();

    QWidget *popup = QApplication::activePopupWidget();
    // The shown menu is told apart by which QMenu is the active popup.
    const std::string shown = popup == &cell->menu ? "cell" : popup == &tableMenu ? "table" : "";
    EXPECT_EQ(shown, c.shown);
    // Closes the popup so it does not stay open after the test.
    if (popup)
        popup->close();
}

// The cell's menu wins whenever cell menus are on; the table's menu is used only when they are
// off, and with neither, the context click shows nothing.
const MenuCase kMenuCases[] = {
    {"CellMenuByDefault", true, true, "cell"},
    {"TableMenuInstead", false, true, "table"},
    {"NoMenuWhenCellsAreOffAndTheTableHasNone", false, false, ""},
    {"CellMenuWithoutATableMenu", true, false, "cell"},
};

INSTANTIATE_TEST_SUITE_P(Menus, KKTableMenuTest, ::testing::ValuesIn(kMenuCases), ZTTestCaseName(&MenuCase::name));

TEST(KKTableMenu, AClickBesideTheRowsShowsTheTablesMenu)
{
    SectionTableFixture f({{std::nullopt, {"a"}, std::nullopt}});
    QMenu tableMenu;
    f.table->setMenu(&tableMenu);
    tableMenu.addAction(QStringLiteral("Table item"));
    f.show();
    QWidget *viewport = f.table->tableView()->viewport();
    // Ten pixels above the viewport's bottom, below the table's single row.
    const QPoint below(50, viewport->height() - 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, below, viewport->mapToGlobal(below));
    QApplication::sendEvent(viewport, &event);
    QCoreApplication::processEvents();
    // The table's menu pops up for a context click that hits no cell.
    EXPECT_EQ(QApplication::activePopupWidget(), &tableMenu);
    tableMenu.close();
}

} // namespace
