/*
 * Google Benchmark measurements of KKSimpleTableView with 100,000 rows. BenchTable builds a window
 * holding a table whose data source dequeues BenchCell rows. The two benchmarks time showing the
 * first screen and scrolling a page at a time. BenchCell counts its live instances, and the
 * benchmarks report that count next to the list's live widget count.
 */
#include "Table/KKPrivateSimpleTableView.h"
#include "Table/KKSimpleTableView.h"
#include "Table/KKSimpleTableViewCell.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

// The list engine under a simple table of 100,000 rows: a cell with two
// labels, like the fax lists' rows.
namespace {

class BenchCell : public KKSimpleTableViewCell
{
public:
    // Shared by every cell, so each benchmark resets it; a cell leaves the count only when
    // destroyed, which is why deferred deletes are flushed below.
    static inline int instances = 0;
    BenchCell() { ++instances; }
    ~BenchCell() override { --instances; }
    QLabel *title = nullptr;
    QLabel *detail = nullptr;

protected:
    void initSubviews() override
    {
        // The layout and labels are parented to the cell and go with it; title and detail stay
        // null until this runs.
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(12, 4, 12, 4);
        title = new QLabel(this);
        detail = new QLabel(this);
        layout->addWidget(title);
        layout->addWidget(detail);
    }
};

struct BenchTable
{
    explicit BenchTable(int rows)
    {
        window = std::make_unique<QWidget>();
        // A height of 800 pixels with 44-pixel rows leaves room for about 18 rows on screen.
        window->resize(480, 800);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        table = KKMake<KKSimpleTableView>();
        layout->addWidget(table);
        table->setRowHeight(44);
        table->registerClass<BenchCell>(QStringLiteral("cell"));
        KKSimpleTableViewDataSource source;
        source.numberOfRowsInTableView = [rows](KKSimpleTableView *) { return rows; };
        source.cellForRow = [](KKSimpleTableView *t, int row) {
            // The cast relies on every cell registered under "cell" being a BenchCell, as the
            // registerClass call above sets up.
            auto *cell = static_cast<BenchCell *>(t->dequeueReusableCellWithIdentifier(QStringLiteral("cell")));
            cell->title->setText(QStringLiteral("Fax %1").arg(row));
            // The two-digit, zero-padded suffix makes row 7 read "+1 555 0107" and row 1234 read
            // "+1 555 0134".
            cell->detail->setText(QStringLiteral("+1 555 01%1").arg(row % 100, 2, 10, QLatin1Char('0')));
            return cell;
        };
        table->setDataSource(nullptr, source);
    }

    std::unique_ptr<QWidget> window;
    KKSimpleTableView *table = nullptr;
};

} // namespace

// Making a 100,000-row table and showing its first screen.
static void BM_SimpleTableFirstScreen(benchmark::State &state)
{
    int live = 0;
    BenchCell::instances = 0;
    for (auto _ : state) {
        BenchTable bench(static_cast<int>(state.range(0)));
        bench.window->show();
        // Events are processed inside the timed region, so the work that showing the window queues
        // is counted.
        QCoreApplication::processEvents();
        live = bench.table->tableView()->liveWidgetCount();
        // Teardown is untimed; flushing the deferred deletes lets the next iteration start with no
        // cells left over.
        state.PauseTiming();
        state.counters["cells"] = BenchCell::instances;
        bench.window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["liveWidgets"] = live;
}
BENCHMARK(BM_SimpleTableFirstScreen)->Arg(100000)->Unit(benchmark::kMillisecond);

// Scrolling a screen at a time (every row on screen is replaced each step).
static void BM_SimpleTableScrollAScreen(benchmark::State &state)
{
    BenchTable bench(static_cast<int>(state.range(0)));
    bench.window->show();
    QCoreApplication::processEvents();
    QScrollBar *bar = bench.table->tableView()->verticalScrollBar();
    int most = 0, cells = 0;
    for (auto _ : state) {
        // Wrapping to the top at the end keeps every step a real scroll; at the maximum a page
        // step would not move.
        if (bar->value() >= bar->maximum())
            bar->setValue(0);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // Maxima over all steps, since the counts can change from one page to the next.
        most = std::max(most, bench.table->tableView()->liveWidgetCount());
        cells = std::max(cells, BenchCell::instances);
    }
    // Row views (live and queued) and cells: the widgets the list holds.
    state.counters["liveWidgets"] = most;
    state.counters["cells"] = cells;
    state.counters["rowsOnScreen"] = static_cast<double>(bench.table->tableView()->liveRows().size());
}
BENCHMARK(BM_SimpleTableScrollAScreen)->Arg(100000)->Unit(benchmark::kMillisecond);
