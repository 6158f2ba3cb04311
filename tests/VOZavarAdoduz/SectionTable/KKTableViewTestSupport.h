/*
 * Builds a shown KKTableView inside its own top-level window and feeds it from a vector of
 * TestSection, whose data source lambdas read `sections` through `this` each time they are called.
 * Tests change `sections` first and then ask the table to reload, because the table sees the data
 * only through those lambdas; moving the fixture would leave the lambdas pointing at the old
 * object. recordDelegate fills the gaps in a delegate with handlers that append text lines to
 * `events`, and takeEvents drains them. click aims at pointOf, and expectEngineMatchesModel
 * compares the row map, row geometry and live row views with `sections`.
 */
#pragma once

#include "SectionTable/KKPrivateTableView.h"
#include "SectionTable/KKTableRowView.h"
#include "SectionTable/KKTableView.h"
#include "SectionTable/KKTableViewCell.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One section of test data; an empty header or footer optional is expected to give the section no
// header or footer model, which expectEngineMatchesModel checks with has_value.
struct TestSection
{
    std::optional<QString> header;
    std::vector<QString> rows;
    std::optional<QString> footer;
};

// A shown sectioned table over `sections`, with standard cells showing each
// row's name, recording what its delegate is told.
class SectionTableFixture
{
public:
    explicit SectionTableFixture(std::vector<TestSection> data, int style = 0, QSize size = {300, 400})
        : sections(std::move(data))
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
        table = KKMake<KKTableView>(style, window.get());
        table->setGeometry(0, 0, size.width(), size.height());
        // The factory builds KKTableViewCell objects, which is what makes the static_cast in
        // cellForRowAtIndexPath hold.
        table->registerClass(QStringLiteral("cell"), [] { return KKMake<KKTableViewCell>(0); });
        KKTableViewDataSource source;
        // Section and row numbers passed in are used as indexes straight into `sections`, so they
        // are assumed to be in range.
        source.numberOfSections = [this](KKTableView *) { return int(sections.size()); };
        source.numberOfRowsInSection = [this](KKTableView *, int s) { return int(sections[size_t(s)].rows.size()); };
        source.titleForHeaderInSection = [this](KKTableView *, int s) { return sections[size_t(s)].header; };
        source.titleForFooterInSection = [this](KKTableView *, int s) { return sections[size_t(s)].footer; };
        source.cellForRowAtIndexPath = [this](KKTableView *t, const KKIndexPath &path) {
            auto *cell = static_cast<KKTableViewCell *>(t->dequeueReusableCellWithIdentifier(QStringLiteral("cell")));
            cell->textLabel()->setText(sections[size_t(path.section)].rows[size_t(path.row)]);
            return cell;
        };
        table->setDataSource(window.get(), source);
    }

    // Formats a path as "(section,row)"; section 1, row 2 gives "(1,2)".
    static std::string str(const KKIndexPath &p)
    {
        return "(" + std::to_string(p.section) + "," + std::to_string(p.row) + ")";
    }

    // Installs `delegate` with recording reports added where it has none.
    void recordDelegate(KKTableViewDelegate d)
    {
        // Only missing handlers are replaced, so a test that supplies its own handler gets no
        // recording for that report; a select with no path is recorded as "select none".
        if (!d.didSelectRowAtIndexPath)
            d.didSelectRowAtIndexPath = [this](KKTableView *, const std::optional<KKIndexPath> &p) {
                events.push_back("select " + (p ? str(*p) : std::string("none")));
            };
        if (!d.didDeselectRowAtIndexPath)
            d.didDeselectRowAtIndexPath = [this](KKTableView *, const KKIndexPath &p) { events.push_back("deselect " + str(p)); };
        if (!d.didClickHeaderAtSection)
            d.didClickHeaderAtSection = [this](KKTableView *, int s) { events.push_back("header " + std::to_string(s)); };
        table->setDelegate(window.get(), d);
    }

    void show()
    {
        window->show();
        QCoreApplication::processEvents();
    }

    // The x is fixed 100 px into the row, and y is the row's centre in content coordinates minus
    // the scroll offset, giving viewport coordinates: a row at top 88 with height 44 has centre
    // 109, and an offset of 50 gives 59.
    QPoint pointOf(const KKIndexPath &path) const
    {
        const QRect rect = table->rectForRowAtIndexPath(path);
        return QPoint(rect.left() + 100, rect.center().y() - table->tableView()->contentOffset());
    }

    void click(const KKIndexPath &path, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(table->tableView()->viewport(), Qt::LeftButton, modifiers, pointOf(path));
    }

    // Returns the events gathered so far and leaves the list empty for the next step.
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    // The engine and the model agree: the same row count, every live row
    // view carries its row's index path, and every data row shows the name
    // the (already updated) data says is there.
    void expectEngineMatchesModel() const
    {
        const auto &map = table->rowMap();
        ASSERT_EQ(table->tableView()->numberOfRows(), map.rowCount());
        ASSERT_EQ(map.numberOfSections(), int(sections.size()));
        for (int s = 0; s < map.numberOfSections(); ++s) {
            EXPECT_EQ(map.numberOfRowsInSection(s), int(sections[size_t(s)].rows.size())) << "section " << s;
            EXPECT_EQ(map.hasHeaderModel(s), sections[size_t(s)].header.has_value()) << "section " << s;
            EXPECT_EQ(map.hasFooterModel(s), sections[size_t(s)].footer.has_value()) << "section " << s;
        }
        // Rows must stack without gaps: each row's top equals the sum of the heights above it, so
        // heights 28 and 44 give tops 0 and 28.
        qint64 top = 0;
        for (int row = 0; row < map.rowCount(); ++row) {
            const QRect rect = table->tableView()->rectOfRow(row);
            EXPECT_EQ(rect.top(), top) << "row " << row;
            top += rect.height();
        }
        // Only rows that currently have a widget are checked, and each of them must be a
        // KKTableRowView.
        for (const auto &[row, widget] : table->tableView()->liveRows()) {
            auto *rowView = qobject_cast<KKTableRowView *>(widget);
            ASSERT_NE(rowView, nullptr);
            const KKIndexPath path = map.indexPathForRow(row);
            EXPECT_EQ(rowView->rowIndexPath(), path) << "row " << row;
            auto *cell = rowView->kktableViewCell();
            // Rows without a cell, and footer rows, are not checked for text.
            if (KKTableRowMap::isRowIndexPath(path) && cell)
                EXPECT_EQ(cell->textLabel()->text(), sections[size_t(path.section)].rows[size_t(path.row)])
                    << "row " << row;
            else if (KKTableRowMap::isHeaderIndexPath(path) && cell)
                EXPECT_EQ(cell->textLabel()->text(), *sections[size_t(path.section)].header) << "row " << row;
        }
    }

    std::vector<TestSection> sections;
    std::vector<std::string> events;
    std::unique_ptr<QWidget> window;
    KKTableView *table = nullptr;
};
