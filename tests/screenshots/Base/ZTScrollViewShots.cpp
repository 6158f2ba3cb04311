// The pull controls of the older lists: a header pulled half way, a header
// refreshing, and a footer loading the next page.
#include "ZTScreenshotRegistry.h"

#include "Base/Cell/ZTTableViewCell.h"
#include "Base/Scroll/ZTRefreshControl.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTLabel.h"

#include <QApplication>

namespace {

// One size shared by the list itself and the three registrations.
constexpr QSize kSize{380, 300};

// Twelve rows 52 high make 624 points of content in a 300-high list, enough to scroll for the
// footer picture.
ZTTableView *faxList()
{
    auto *table = KKMake<ZTTableView>(0);
    ZTTableViewDataSource source;
    source.numberOfRowsInSection = [](ZTTableView *, int) { return 12; };
    source.cellForRowAtIndexPath = [](ZTTableView *t, const KKIndexPath &path) -> QWidget * {
        ZTTableViewCell *cell = t->dequeueReusableCellWithIdentifier(ZTTableView::kSubtitleIdentifier);
        cell->setIsAutoAppearanceMode(true);
        // Row r shows 1200 + r*37, so row 2 reads +1 415 555 1274.
        cell->textLabel()->setText(QStringLiteral("Fax from +1 415 555 %1").arg(1200 + path.row * 37));
        // Pages are "1 page" when row mod 4 is 0, else 1 + row mod 4 pages. Hour is 8 + row/2
        // (integer division) and minute is row*13 mod 60, padded. Row 5 shows 2 pages, received
        // 10:05.
        cell->detailTextLabel()->setText(QStringLiteral("%1 \u00b7 received %2:%3")
                                             .arg(path.row % 4 == 0 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(1 + path.row % 4))
                                             .arg(8 + path.row / 2)
                                             .arg(path.row * 13 % 60, 2, 10, QLatin1Char('0')));
        return cell;
    };
    ZTTableViewDelegate delegate;
    delegate.heightForRowAtIndexPath = [](ZTTableView *, const KKIndexPath &) { return 52.0; };
    table->setDataSource(table, std::move(source));
    table->setDelegate(table, std::move(delegate));
    table->setBackgroundColor(ZTAppearance::appearance()->isDarkMode() ? QColor(0x20, 0x20, 0x20) : QColor(Qt::white));
    // Both controls get empty blocks, so triggering a refresh runs nothing.
    table->setRefreshHeader(ZTRefreshControl::refreshControlWithBlock({}));
    table->setRefreshFooter(ZTRefreshControl::refreshControlWithBlock({}));
    table->resize(kSize);
    table->show();
    // The list is shown, and pending events are processed so it is laid out before the scrolls
    // below move it.
    QApplication::processEvents();
    return table;
}

static ZTScreenshotRegistrar pulled{"ZTRefreshControl", "header-pulled", kSize, [] {
    ZTTableView *table = faxList();
    table->beginLiveScroll();
    table->liveScrollBy(-26); // still being pulled
    return table;
}};

static ZTScreenshotRegistrar refreshing{"ZTRefreshControl", "header-refreshing", kSize, [] {
    ZTTableView *table = faxList();
    table->beginLiveScroll();
    // Pulled 60 past the top and released, in contrast with the 26 of the picture above.
    table->liveScrollBy(-60);
    table->endLiveScroll(); // settles with the header held open
    return table;
}};

static ZTScreenshotRegistrar scrollViewShotsLoading{
    "ZTRefreshControl", "footer-loading", kSize, [] {
        ZTTableView *table = faxList();
        // Starts at the last screenful: the content height minus the visible height. It is then
        // pulled 60 past the end and released.
        table->setContentOffset({0, table->documentHeight() - table->visibleHeight()});
        table->beginLiveScroll();
        table->liveScrollBy(60);
        table->endLiveScroll();
        return table;
    }};

} // namespace
