/*
 * Test helpers for the simple table: a cell type that counts its live instances and its selection
 * notices, and a fixture that builds a table inside its own window. The fixture's data source
 * serves `rows` CountingCells and counts how often it is asked. Its delegate logs each selection
 * callback as a string. Because the data source reads `rows` on every query, a test can change it
 * before an insert or remove. Tests call show() before anything that needs laid-out rows, then use
 * click() or pointOf() to hit rows and takeEvents() to drain the log.
 */
#pragma once

#include "Table/KKPrivateSimpleTableView.h"
#include "Table/KKSimpleTableRowView.h"
#include "Table/KKSimpleTableView.h"
#include "Table/KKSimpleTableViewCell.h"

#include <QCoreApplication>
#include <QTest>
#include <memory>
#include <vector>

// A cell that counts its instances and its selection reports.
class CountingCell : public KKSimpleTableViewCell
{
public:
    // Shared by every CountingCell and kept equal to the live count by the constructor and
    // destructor, so tests reset it to 0 before building a fixture.
    static inline int instances = 0;
    CountingCell() { ++instances; }
    ~CountingCell() override { --instances; }
    int row = -1;
    int selectionChanges = 0;
    bool answerSelectedNo = false;
    // With answerSelectedNo set, the cell reports itself unselected whatever the base class holds,
    // so a test can have a cell disagree with the table.
    bool isSelected() const override { return answerSelectedNo ? false : KKSimpleTableViewCell::isSelected(); }

protected:
    void selectionDidChange() override { ++selectionChanges; }
};

// A shown table over `count` rows of CountingCells, recording what its
// delegate is told.
class SimpleTableFixture
{
public:
    explicit SimpleTableFixture(int count, QSize size = {300, 220})
        : rows(count)
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
        table = KKMake<KKSimpleTableView>(window.get());
        table->setGeometry(0, 0, size.width(), size.height());
        table->registerClass<CountingCell>(QStringLiteral("cell"));
        KKSimpleTableViewDataSource source;
        // Captures this and reads rows at query time, so a new value of rows shows up on the
        // table's next count query.
        source.numberOfRowsInTableView = [this](KKSimpleTableView *) {
            ++countQueries;
            return rows;
        };
        source.cellForRow = [this](KKSimpleTableView *t, int row) {
            ++cellQueries;
            // The cast holds because "cell" was registered to CountingCell just above.
            auto *cell = static_cast<CountingCell *>(t->dequeueReusableCellWithIdentifier(QStringLiteral("cell")));
            cell->row = row;
            return cell;
        };
        table->setDataSource(window.get(), source);
        // Installs the recording callbacks at once with an empty delegate, so selections are
        // logged from the first click.
        recordDelegate({});
    }

    // Installs `delegate` with the recording callbacks added.
    void recordDelegate(KKSimpleTableViewDelegate delegate)
    {
        // For example, selecting row 3 logs "select 3", and a set of rows 1 and 2 logs "set 1 2".
        delegate.didSelectRow = [this](KKSimpleTableView *, int row) { events.push_back("select " + std::to_string(row)); };
        delegate.didDeselectRow = [this](KKSimpleTableView *, int row) { events.push_back("deselect " + std::to_string(row)); };
        delegate.didSelectRowsAtIndexesSet = [this](KKSimpleTableView *, const KKIndexSet &set) {
            std::string text = "set";
            for (int row : set)
                text += " " + std::to_string(row);
            events.push_back(text);
        };
        table->setDelegate(window.get(), delegate);
    }

    void show()
    {
        window->show();
        QCoreApplication::processEvents();
    }

    QPoint pointOf(int row) const
    {
        const QRect rect = table->rectOfRow(row);
        // x is 100 px in from the row's left edge. y subtracts contentOffset to turn rectOfRow's
        // content coordinate into a viewport one: row 5 of 20 px rows has centre 110, which
        // becomes 10 at offset 100.
        return QPoint(rect.left() + 100, rect.center().y() - table->tableView()->contentOffset());
    }

    void click(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(table->tableView()->viewport(), Qt::LeftButton, modifiers, pointOf(row));
    }

    // Returns the log and leaves it empty, so each check sees only the events since the previous
    // call.
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    int rows;
    int countQueries = 0;
    int cellQueries = 0;
    std::vector<std::string> events;
    std::unique_ptr<QWidget> window;
    KKSimpleTableView *table = nullptr;
};
