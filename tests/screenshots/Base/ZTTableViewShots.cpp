// The older sectioned list: title headers, the three cell styles with images
// and accessories, and the same list in multi-select mode.
#include "ZTScreenshotRegistry.h"

#include "Base/Cell/ZTStaticCellView.h"
#include "Base/Cell/ZTTableViewCell.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTDisenableDragImageView.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

// One row's content for the table below; kRows is indexed by section and then row, in the same
// order the data source asks for them.
struct Row
{
    // Passed unchanged to dequeueReusableCellWithIdentifier, so this string decides which kind of
    // reusable cell the row gets.
    const char *identifier;
    const char *text;
    // May be null; the cell lambda turns null into an empty QString, which clears any detail text
    // on a reused cell.
    const char *detail;
    // When true the row gets a freshly painted serverIcon(); when false it gets an empty pixmap.
    bool image;
    // Passed straight to setAccessoryType; the rows here use the values 0, 1 and 2.
    int accessory;
};

// The sizes must match the data source's 2 sections and 3 rows per section, because
// cellForRowAtIndexPath indexes this array without a bounds check. For example, path (1, 2) gives
// "Send a cover page" with a null detail and accessory 2.
const Row kRows[2][3] = {
    {{"kZTTableViewCellStyleSubtitleIdentifier", "Front Office", "192.168.1.20 \u00b7 4 lines", true, 1},
     {"kZTTableViewCellStyleSubtitleIdentifier", "Warehouse", "192.168.1.31 \u00b7 2 lines", true, 1},
     {"kZTTableViewCellStyleSubtitleIdentifier", "Branch Leipzig", "Offline since 08:12", true, 1}},
    {{"kZTTableViewCellStyleValue1Identifier", "Resolution", "Fine", false, 0},
     {"kZTTableViewCellStyleValue1Identifier", "Retries", "3", false, 0},
     {"kZTTableViewCellStyleDefaultIdentifier", "Send a cover page", nullptr, false, 2}},
};

// Paints a 64 x 64 device-pixel pixmap with a device pixel ratio of 2, so it is 32 x 32 logical
// pixels and every coordinate below is in logical units. Each call paints a new pixmap.
QPixmap serverIcon()
{
    QPixmap pixmap(QSize(32, 32) * 2);
    pixmap.setDevicePixelRatio(2);
    // The transparent fill leaves the corners outside the rounded square see-through against the
    // cell background.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xCC, 0x00, 0x72));
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 7, 7);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(8, 10, 16, 4), 1.5, 1.5);
    p.drawRoundedRect(QRectF(8, 18, 16, 4), 1.5, 1.5);
    return pixmap;
}

// Builds the two-section table from kRows. The data source and delegate are lambdas that capture
// nothing, so they read only kRows and their arguments.
ZTTableView *makeTable(QWidget *parent, bool tableViewShotsSelecting)
{
    auto *table = KKMake<ZTTableView>(1, parent);
    ZTTableViewDataSource source;
    source.numberOfSectionsInTableView = [](ZTTableView *) { return 2; };
    source.numberOfRowsInSection = [](ZTTableView *, int) { return 3; };
    source.titleForHeaderInSection = [](ZTTableView *, int section) {
        return section == 0 ? QStringLiteral("Fax servers") : QStringLiteral("Send options");
    };
    // Every property of the dequeued cell is set on each call, so a reused cell keeps nothing from
    // the row it showed before.
    source.cellForRowAtIndexPath = [](ZTTableView *t, const KKIndexPath &path) -> QWidget * {
        const Row &row = kRows[path.section][path.row];
        ZTTableViewCell *cell = t->dequeueReusableCellWithIdentifier(QString::fromLatin1(row.identifier));
        cell->setIsAutoAppearanceMode(true);
        cell->textLabel()->setText(QString::fromUtf8(row.text));
        cell->detailTextLabel()->setText(row.detail ? QString::fromUtf8(row.detail) : QString());
        cell->imageView()->setImage(row.image ? serverIcon() : QPixmap());
        cell->setAccessoryType(row.accessory);
        // Dark mode is read each time a cell is configured, not once when the table is built.
        cell->setDisclosureIndicatorColor(ZTAppearance::appearance()->isDarkMode() ? QColor(0x88, 0x88, 0x88)
                                                                                   : QColor(0xB0, 0xB0, 0xB0));
        // Row 1 of each section is selected ("Warehouse" and "Retries"), so the multi-select shot
        // shows two selected rows at once.
        cell->setSelected(path.row == 1);
        return cell;
    };
    ZTTableViewDelegate delegate;
    // The subtitle rows in section 0 are 56 high to fit two lines; the rows in section 1 are 40
    // high.
    delegate.heightForRowAtIndexPath = [](ZTTableView *, const KKIndexPath &path) {
        return path.section == 0 ? 56.0 : 40.0;
    };
    delegate.heightForHeaderInSection = [](ZTTableView *, int) { return 30.0; };
    // The data source and delegate are moved into the table; the local copies are not used after
    // this point.
    table->setDataSource(table, std::move(source));
    table->setDelegate(table, std::move(delegate));
    // This flag is the only difference between the "sections" shot and the "multi-select" shot.
    table->setSelecting(tableViewShotsSelecting);
    return table;
}

// The layout has zero margins, so the table fills the whole window at the size the registrar asks
// for.
QWidget *tableWindow(bool tableViewShotsSelecting)
{
    auto *window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    ZTTableView *table = makeTable(window, tableViewShotsSelecting);
    table->setBackgroundColor(ZTAppearance::appearance()->isDarkMode() ? QColor(0x20, 0x20, 0x20) : QColor(Qt::white));
    layout->addWidget(table);
    return window;
}

// Both shots use the same 420 x 400 window and the same rows; they differ only in the selecting
// flag.
static ZTScreenshotRegistrar list{"ZTTableView", "sections", {420, 400}, [] { return tableWindow(false); }};
static ZTScreenshotRegistrar tableViewShotsSelecting{
    "ZTTableView", "multi-select", {420, 400}, [] { return tableWindow(true); }};

// The clickable rows of the older settings panes, one hovered.
static ZTScreenshotRegistrar staticCells{"ZTStaticCellView", "rows", {360, 170}, [] {
    // Four 42-high rows fill 168 of the 170-pixel height; the spacing is 0 so the separators meet.
    auto *window = new QWidget;
    window->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const char *texts[] = {"General", "Automatic export", "Notifications", "About"};
    // The loop bound of 4 must match the number of entries in texts.
    for (int i = 0; i < 4; ++i) {
        auto *cell = KKMake<ZTStaticCellView>(window);
        cell->setFixedHeight(42);
        cell->textLabel()->setText(QString::fromLatin1(texts[i]));
        cell->setAccessoryType(1);
        // The first row gets separator style 0 and every other row gets style 1.
        cell->setSeparatorStyle(i == 0 ? 0 : 1);
        // Using the cell's current background as its normal colour makes the rows that are not
        // hovered look the same as before.
        cell->setNormalColor(cell->backgroundColor());
        cell->setFocusedColor(ZTAppearance::appearance()->isDarkMode() ? QColor(0x33, 0x33, 0x33)
                                                                       : QColor(0xF2, 0xF2, 0xF2));
        cell->setDisclosureIndicatorColor(QColor(0xA0, 0xA0, 0xA0));
        // Hover follows the pointer; the picture shows one row hovered, wherever the pointer is.
        cell->setTrackingFocus(false);
        // Only "Automatic export" (i == 1) is marked focused. This works because tracking is
        // turned off on the line above.
        if (i == 1)
            cell->setIsFocused(true);
        layout->addWidget(cell);
    }
    // The stretch keeps the rows at the top when the window is taller than they are.
    layout->addStretch();
    return window;
}};

} // namespace
