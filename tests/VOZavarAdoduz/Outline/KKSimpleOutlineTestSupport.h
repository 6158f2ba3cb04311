/*
 * Shared helpers for the outline tests: a cell that remembers its path, text forms of paths, a
 * fixture that builds and shows a KKSimpleOutlineView, and a check that the engine agrees with the
 * model. The fixture's data source answers from `model`, so a test changes `model` first and then
 * calls the matching outline update. Its delegate appends one line of text per report to `events`.
 * Counters tally how often row counts, cells and headers are asked for.
 */
#pragma once

#include "Outline/KKPrivateOutlineView.h"
#include "Outline/KKSimpleOutlineRowView.h"
#include "Outline/KKSimpleOutlineView.h"
#include "Table/KKSimpleTableViewCell.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A cell that knows the path it was made for.
class PathCell : public KKSimpleTableViewCell
{
public:
    // Set by the data source each time the cell is handed out for a path.
    KKIndexPath path;
};

inline std::string pathText(const KKIndexPath &path)
{
    // Section first, then row: KKIndexPathForRow(1, 0) prints "(0,1)".
    return "(" + std::to_string(path.section) + "," + std::to_string(path.row) + ")";
}

inline std::string pathsText(const KKIndexPathList &paths)
{
    std::string text;
    for (const KKIndexPath &path : paths)
        text += (text.empty() ? "" : " ") + pathText(path);
    return text;
}

// A shown outline over `sections` (rows per section), recording what its
// delegate is told. `model` is the truth updates are checked against.
class OutlineFixture
{
public:
    // The data-source and delegate lambdas capture this, so the fixture has to stay at the address
    // where it was built.
    explicit OutlineFixture(std::vector<int> sections, int style = 0, QSize size = {300, 400})
        : model(std::move(sections))
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
        outline = KKMake<KKSimpleOutlineView>(style, window.get());
        outline->setGeometry(0, 0, size.width(), size.height());
        outline->registerClass<PathCell>(QStringLiteral("cell"));
        KKSimpleOutlineViewDataSource source;
        source.numberOfSections = [this](KKSimpleOutlineView *) { return int(model.size()); };
        source.numberOfRowsInSection = [this](KKSimpleOutlineView *, int section) {
            ++rowCountQueries;
            // A section past the model's end answers zero rows.
            return section < int(model.size()) ? model[size_t(section)] : 0;
        };
        source.cellForRowAtIndexPath = [this](KKSimpleOutlineView *o, const KKIndexPath &path) {
            ++cellQueries;
            // Every cell comes from the "cell" registration of PathCell, so the cast holds.
            auto *cell = static_cast<PathCell *>(o->dequeueReusableCellWithIdentifier(QStringLiteral("cell")));
            cell->path = path;
            return cell;
        };
        outline->setDataSource(window.get(), source);
        // Installs the recording callbacks with no others.
        record({});
    }

    // Installs `delegate` with the recording callbacks added.
    void record(KKSimpleOutlineViewDelegate delegate)
    {
        // The delegate is taken by value and these callbacks are set over it, so a caller's own
        // ones for these reports or headers are replaced while its other callbacks stay. A test
        // that changes a callback must call record again for the outline to see it.
        delegate.viewForHeaderInSection = [this](KKSimpleOutlineView *, int section) {
            ++headerQueries;
            // Each header is a new label, and headerQueries counts how often headers are built.
            auto *label = new QLabel(QStringLiteral("Section %1").arg(section));
            return label;
        };
        delegate.didSelectRowAtIndexPath = [this](KKSimpleOutlineView *, const KKIndexPath &p) {
            events.push_back("select " + pathText(p));
        };
        delegate.didSelectRowsAtIndexPaths = [this](KKSimpleOutlineView *, const KKIndexPathList &p) {
            events.push_back("selectSet " + pathsText(p));
        };
        delegate.didDeselectRowAtIndexPath = [this](KKSimpleOutlineView *, const KKIndexPath &p) {
            events.push_back("deselect " + pathText(p));
        };
        delegate.didDeselectRowsAtIndexPaths = [this](KKSimpleOutlineView *, const KKIndexPathList &p) {
            events.push_back("deselectSet " + pathsText(p));
        };
        delegate.didClickHeaderAtSection = [this](KKSimpleOutlineView *, int section) {
            events.push_back("header " + std::to_string(section));
        };
        delegate.didClickFooterView = [this](KKSimpleOutlineView *) { events.push_back("footer"); };
        outline->setDelegate(window.get(), delegate);
    }

    void show()
    {
        window->show();
        // Processes pending events so the outline has laid out its rows before the test clicks or
        // measures.
        QCoreApplication::processEvents();
    }

    QPoint pointOfRow(int row) const
    {
        const QRect rect = outline->outlineView()->rectOfRow(row);
        // rectOfRow is in content coordinates, and subtracting the content offset gives the
        // viewport point; a row spanning y 40 to 59 with no scroll gives (left + 100, 49).
        return QPoint(rect.left() + 100, rect.center().y() - outline->outlineView()->contentOffset());
    }

    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(outline->outlineView()->viewport(), Qt::LeftButton, modifiers, pointOfRow(row));
    }

    // The path is turned into its flat row first, so it has to be shown.
    void click(const KKIndexPath &path) { clickRow(outline->rowForIndexPath(path)); }

    std::string selection() const
    {
        const auto paths = outline->indexPathsForSelectedRows();
        // With nothing selected the outline answers no list, which reads as "none".
        return paths ? pathsText(*paths) : "none";
    }

    // Hands back everything recorded so far and leaves the list empty.
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    std::vector<int> model;
    // Call counts that the reload tests compare before and after an update.
    int rowCountQueries = 0;
    int cellQueries = 0;
    int headerQueries = 0;
    std::vector<std::string> events;
    std::unique_ptr<QWidget> window;
    KKSimpleOutlineView *outline = nullptr;
};

// The one invariant of every update: the engine shows exactly the model's
// rows (a header per section, an expanded section's rows, the footer), the
// outline's counts are the model's, and every shown path maps back to itself.
inline void expectEngineMatchesModel(const OutlineFixture &f)
{
    const KKSimpleOutlineView &o = *f.outline;
    // ASSERT stops here if the section counts differ, before the loop indexes the model by the
    // outline's sections.
    ASSERT_EQ(o.numberOfSections(), int(f.model.size()));
    int expected = 0;
    for (int s = 0; s < int(f.model.size()); ++s) {
        // One header row per section, shown whether or not the section is expanded.
        ++expected;
        if (o.isSectionExpanded(s)) {
            EXPECT_EQ(o.numberOfRowsInSection(s), f.model[size_t(s)]) << "section " << s;
            expected += f.model[size_t(s)];
            for (int r = 0; r < f.model[size_t(s)]; ++r) {
                const int row = o.rowForIndexPath(KKIndexPathForRow(r, s));
                ASSERT_GE(row, 0);
                // Each shown path has to round-trip through its flat row.
                EXPECT_EQ(o.indexPathForRow(row), KKIndexPathForRow(r, s));
            }
        }
    }
    // The footer adds one row when present; with {3, 0}, both expanded, and a footer, expected is
    // 1 + 3 + 1 + 0 + 1 = 6.
    if (o.footerView())
        ++expected;
    EXPECT_EQ(o.outlineView()->numberOfRows(), expected);
    // The list view and the item tree must both give that same count.
    EXPECT_EQ(o.itemTree().flatCount(), expected);
}
