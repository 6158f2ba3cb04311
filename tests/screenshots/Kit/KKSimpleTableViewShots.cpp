// The simple table with rows of a server chooser: checkmarks on the left with
// two servers chosen, and a plain list with an emphasized selection and a
// footer row.
#include "ZTScreenshotRegistry.h"

#include "Appearance/KKSystemColors.h"
#include "Table/KKSimpleTableRowView.h"
#include "Table/KKSimpleTableView.h"
#include "Table/KKSimpleTableViewCell.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

struct Server
{
    const char *name;
    const char *detail;
};

// There are seven rows, matching the fixed "7 servers" footer text in selectionShot.
const Server kServers[] = {
    {"Front Office", "192.168.1.20 · 2 lines"},  {"Accounts", "192.168.1.31 · 1 line"},
    {"Warehouse", "10.0.4.7 · 4 lines"},          {"Reception", "192.168.1.22 · 1 line"},
    {"Legal department", "10.0.8.15 · 2 lines"},  {"Branch office", "fax.example.net · 8 lines"},
    {"Shipping", "10.0.4.9 · 1 line"},
};

class ServerCell : public KKSimpleTableViewCell
{
public:
    void setServer(const Server &server)
    {
        m_title->setText(QString::fromUtf8(server.name));
        m_detail->setText(QString::fromUtf8(server.detail));
    }

protected:
    void initSubviews() override
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 6, 14, 6);
        // The detail uses the same font object cut to 8.5 pt after the title takes 10.5 pt.
        layout->setSpacing(1);
        m_title = new QLabel(this);
        QFont font = m_title->font();
        font.setPointSizeF(10.5);
        m_title->setFont(font);
        m_detail = new QLabel(this);
        font.setPointSizeF(8.5);
        m_detail->setFont(font);
        layout->addWidget(m_title);
        layout->addWidget(m_detail);
    }
    void updateAppearance() override { restyle(); }
    void selectionDidChange() override { restyle(); }

private:
    void restyle()
    {
        // tableRowView() can be null, such as before the cell is placed in a row; the default
        // label colours are then used.
        const auto *row = tableRowView();
        // White text is used only when the row is selected and its interior background style is 1;
        // otherwise the system label colours are used.
        const bool onAccent = row && row->isSelected() && row->interiorBackgroundStyle() == 1;
        const QColor title = onAccent ? QColor(Qt::white) : KKSystemColors::labelColor();
        const QColor detail = onAccent ? QColor(255, 255, 255, 200) : KKSystemColors::secondaryLabelColor();
        m_title->setStyleSheet(QStringLiteral("color: %1").arg(title.name(QColor::HexArgb)));
        m_detail->setStyleSheet(QStringLiteral("color: %1").arg(detail.name(QColor::HexArgb)));
    }

    QLabel *m_title = nullptr;
    QLabel *m_detail = nullptr;
};

KKSimpleTableView *makeTable(QWidget *window)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *table = KKMake<KKSimpleTableView>();
    layout->addWidget(table);
    table->setRowHeight(48);
    table->setSeparatorInset(QMarginsF(14, 0, 0, 0));
    table->registerClass<ServerCell>(QStringLiteral("server"));
    KKSimpleTableViewDataSource source;
    source.numberOfRowsInTableView = [](KKSimpleTableView *) { return int(std::size(kServers)); };
    // The static_cast relies on "server" being registered with ServerCell above.
    source.cellForRow = [](KKSimpleTableView *t, int row) {
        auto *cell = static_cast<ServerCell *>(t->dequeueReusableCellWithIdentifier(QStringLiteral("server")));
        cell->setServer(kServers[row]);
        return cell;
    };
    table->setDataSource(window, source);
    return table;
}

} // namespace

static ZTScreenshotRegistrar checkmarksShot{"KKSimpleTableView", "checkmarks", {360, 340}, [] {
    auto *window = new QWidget;
    auto *table = makeTable(window);
    table->setSelectionStyle(2);
    // Multiple selection lets selectRows below mark two rows at once.
    table->setAllowsMultipleSelection(true);
    table->setCheckmarkMargin(QMarginsF(14, 0, 0, 0));
    table->setSelectionBackgroundColor(Qt::transparent);
    table->setAlwaysEmphasizedSelectionBackground(true);
    table->setInteriorBackgroundStyle(1); // the tick marks the choice; texts keep their colours
    // The larger separator inset of 48 replaces the 14 set in makeTable.
    table->setSeparatorInset(QMarginsF(48, 0, 0, 0));
    table->setDrawSeparatorIgnoreSelected(true);
    window->show();
    // Rows 0 and 2 are Front Office and Warehouse.
    table->selectRows({0, 2});
    return window;
}};

static ZTScreenshotRegistrar selectionShot{"KKSimpleTableView", "selection", {360, 400}, [] {
    auto *window = new QWidget;
    auto *table = makeTable(window);
    table->setAlwaysEmphasizedSelectionBackground(true);
    table->setSelectionBackgroundColor(KKSystemColors::systemSelectedContentBackgroundColor());
    table->setSelectionBackgroundInset(QMarginsF(6, 2, 6, 2));
    table->setSelectionBackgroundCornerRadius(6);
    auto *footer = new QLabel(QStringLiteral("7 servers"));
    footer->setAlignment(Qt::AlignCenter);
    footer->setStyleSheet(QStringLiteral("color: %1").arg(KKSystemColors::secondaryLabelColor().name(QColor::HexArgb)));
    // The resize gives the footer its 36 px height.
    footer->resize(360, 36);
    table->setFooterView(footer);
    window->show();
    // Row 1 is Accounts, drawn on the selected-content background with a 6 px corner radius.
    table->selectRow(1);
    return window;
}};
