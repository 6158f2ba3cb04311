// The empty states: the older picture-and-line view, the older list in
// multi-select mode with its toolbar, and the newer page cover by type.
#include "ZTScreenshotRegistry.h"

#include "Base/Button/MVButton.h"
#include "Base/Empty/MVEmptyView.h"
#include "Base/Empty/ZTEmptyView.h"
#include "Base/Empty/ZTTableEmptyView.h"
#include "Base/Table/ZTTableView.h"
#include "Base/Cell/ZTTableViewCell.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"

#include <QPushButton>

namespace {

// The older empty view gets its image and line set, then reports no content, the state this
// picture shows.
static ZTScreenshotRegistrar older{"ZTEmptyView", "no-faxes", {480, 320}, [] {
    auto *view = KKMake<ZTEmptyView>();
    view->emptyImageView()->setImage(ZTImageView::imageNamed(QStringLiteral("base_content_is_empty_data")));
    view->emptyLabel()->setText(QStringLiteral("No faxes in this box"));
    view->setHasContent(false);
    return view;
}};

// Table view with a fixed list of six rows, each 50 high, built in code instead of from stored
// faxes.
class FaxBoxView : public ZTTableEmptyView
{
public:
    using ZTTableEmptyView::ZTTableEmptyView;

protected:
    int tableViewNumberOfRowsInSection(ZTTableView *, int) override { return 6; }
    QWidget *tableViewCellForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path) override
    {
        ZTTableViewCell *cell = table->dequeueReusableCellWithIdentifier(ZTTableView::kSubtitleIdentifier);
        cell->setIsAutoAppearanceMode(true);
        // The number ends in row*7 padded to two digits: row 0 gives +49 30 555 0100 and row 5
        // gives +49 30 555 0135.
        cell->textLabel()->setText(QStringLiteral("+49 30 555 01%1").arg(path.row * 7, 2, 10, QLatin1Char('0')));
        // Hour is 9 + row and minute is row*9 mod 60, padded. Row 3 gives Today 12:27. Pages are
        // "1 page" when row mod 3 is 0, else 1 + row mod 3 pages, so row 1 shows 2 pages and row 2
        // shows 3 pages.
        cell->detailTextLabel()->setText(QStringLiteral("Today %1:%2 \u00b7 %3")
                                             .arg(9 + path.row)
                                             .arg(path.row * 9 % 60, 2, 10, QLatin1Char('0'))
                                             .arg(path.row % 3 == 0 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(1 + path.row % 3)));
        // Even rows (0, 2 and 4) are selected, three of the six.
        cell->setSelected(path.row % 2 == 0);
        return cell;
    }
    double tableViewHeightForRowAtIndexPath(ZTTableView *, const KKIndexPath &) override { return 50; }
};

static ZTScreenshotRegistrar selecting{"ZTTableEmptyView", "multi-select", {480, 400}, [] {
    auto *view = KKMake<FaxBoxView>();
    view->resize(480, 400);
    // Content is switched on and the table reloaded before the toolbar items are set and selecting
    // mode starts, so the six rows are present under the multi-select toolbar.
    view->setHasContent(true);
    view->tableView()->reloadData();
    view->setToolbarItems({new QPushButton(QStringLiteral("Mark as read")), new QPushButton(QStringLiteral("Delete"))});
    view->setSelecting(true);
    return view;
}};

// Builds the newer cover for one type and shows it. Types 1 to 4 are the ones the registrations
// below use, each with its number in the variant name.
QWidget *cover(unsigned type)
{
    auto *view = KKMake<MVEmptyView>();
    view->setType(type);
    view->show();
    return view;
}

static ZTScreenshotRegistrar empty{"MVEmptyView", "1-empty", {520, 380}, [] { return cover(1); }};
static ZTScreenshotRegistrar failure{"MVEmptyView", "2-load-failure", {520, 380}, [] { return cover(2); }};
static ZTScreenshotRegistrar network{"MVEmptyView", "3-no-network", {520, 380}, [] { return cover(3); }};
static ZTScreenshotRegistrar loading{"MVEmptyView", "4-loading", {520, 380}, [] { return cover(4); }};

} // namespace
