// The sectioned table, grouped: a table header view, sections with title
// headers and footers, one row of each standard cell style and a selected
// row.
#include "ZTScreenshotRegistry.h"

#include "Appearance/KKSystemColors.h"
#include "Image/KKImageView.h"
#include "SectionTable/KKTableView.h"
#include "SectionTable/KKTableViewCell.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// One table row: style picks the cell class registered as "style<n>", a null detail becomes an
// empty detail text, image says whether the fax icon is set, and accessory goes to
// setAccessoryType.
struct TableViewShotsRow
{
    int style;
    const char *text;
    const char *detail;
    bool image;
    int accessory;
};

// Section 0 shows styles 0 to 3, one row each; section 1 (kTitleRows) shows styles 4 and 5.
const TableViewShotsRow kLineRows[] = {
    {0, "Front Office", nullptr, true, 1},
    {1, "Lines in use", "2 of 4", false, 0},
    {2, "Number", "+49 30 1234 5678", false, 0},
    {3, "Accounts", "Last fax received today at 09:41", true, 0},
};
const TableViewShotsRow kTitleRows[] = {
    {4, "Bold title (style 4)", nullptr, false, 0},
    {5, "Dimmed title (style 5)", nullptr, false, 2},
};

QImage faxIcon()
{
    // 40 by 40 pixels at device pixel ratio 2, so it draws at 20 by 20, and the rectangles below
    // are given in those 20-point units.
    QImage image(QSize(20, 20) * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(KKSystemColors::systemAccentColor());
    p.drawRoundedRect(QRectF(1, 1, 18, 18), 4, 4);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 5, 10, 2));
    p.drawRect(QRectF(5, 9, 10, 2));
    // The third bar is 6 wide instead of 10, like a short last line of text.
    p.drawRect(QRectF(5, 13, 6, 2));
    return image;
}

const TableViewShotsRow &rowAt(const KKIndexPath &path)
{
    // Any section other than 0 reads kTitleRows; the row is not checked, so it must stay below the
    // counts that numberOfRowsInSection returns.
    return path.section == 0 ? kLineRows[path.row] : kTitleRows[path.row];
}

QLabel *caption(const QString &text, int height)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    // HexArgb keeps the colour's alpha in the style sheet as #AARRGGBB.
    label->setStyleSheet(QStringLiteral("color: %1").arg(KKSystemColors::secondaryLabelColor().name(QColor::HexArgb)));
    label->resize(420, height);
    return label;
}

} // namespace

static ZTScreenshotRegistrar groupedShot{"KKTableView", "grouped", {420, 560}, [] {
    auto *window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *table = KKMake<KKTableView>(1);
    layout->addWidget(table);
    for (int style = 0; style <= 5; ++style)
        table->registerClass(QStringLiteral("style%1").arg(style), [style] { return KKMake<KKTableViewCell>(style); });
    KKTableViewDataSource source;
    source.numberOfSections = [](KKTableView *) { return 2; };
    source.numberOfRowsInSection = [](KKTableView *, int s) {
        // The counts come from std::size of the arrays, so a row added there shows up without
        // other changes.
        return s == 0 ? int(std::size(kLineRows)) : int(std::size(kTitleRows));
    };
    source.titleForHeaderInSection = [](KKTableView *, int s) -> std::optional<QString> {
        return s == 0 ? QStringLiteral("FAX SERVER") : QStringLiteral("TITLES");
    };
    source.titleForFooterInSection = [](KKTableView *, int s) -> std::optional<QString> {
        if (s == 0)
            return QStringLiteral("Styles 0 to 3: image, right detail, columns, stacked");
        // Section 1 has no footer.
        return std::nullopt;
    };
    source.cellForRowAtIndexPath = [](KKTableView *t, const KKIndexPath &path) {
        const TableViewShotsRow &row = rowAt(path);
        auto *cell = static_cast<KKTableViewCell *>(
            t->dequeueReusableCellWithIdentifier(QStringLiteral("style%1").arg(row.style)));
        cell->textLabel()->setText(QString::fromUtf8(row.text));
        // Some cell styles have no detail label, so it is checked before use.
        if (cell->detailTextLabel())
            cell->detailTextLabel()->setText(row.detail ? QString::fromUtf8(row.detail) : QString());
        // Rows with an image only get the icon when their style has an image view.
        if (row.image && cell->imageView())
            cell->imageView()->setImage(faxIcon());
        cell->setAccessoryType(row.accessory);
        return cell;
    };
    table->setDataSource(window, source);
    KKTableViewDelegate delegate;
    // The header heights are 34 for section 0 and 44 for section 1.
    delegate.heightForHeaderInSection = [](KKTableView *, int s) { return s == 0 ? 34.0 : 44.0; };
    table->setDelegate(window, delegate);
    table->setAlwaysEmphasizedSelectionBackground(true);
    table->setTableHeaderView(caption(QStringLiteral("Settings of the front office server"), 44));
    table->setTableFooterView(caption(QStringLiteral("Changes are sent to the server at once."), 40));
    window->show();
    table->selectRowAtIndexPath(KKIndexPathForRow(1, 0));
    return window;
}};
