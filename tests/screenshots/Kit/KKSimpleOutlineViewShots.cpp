// The simple outline as a fax outbox: a "Sending" section with a selected
// fax, a collapsed "Finished" section and a footer with the totals; and the
// same outbox with both sections open.
#include "ZTScreenshotRegistry.h"

#include "Appearance/KKSystemColors.h"
#include "Outline/KKSimpleOutlineRowView.h"
#include "Outline/KKSimpleOutlineView.h"
#include "Table/KKSimpleTableViewCell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

struct Fax
{
    const char *recipient;
    const char *number;
    const char *status;
    const char *time;
};

// The array sizes set both the section row counts and the header badges: 2 sending and 3 finished.
const Fax kSending[] = {
    {"Hartmann & Söhne", "+49 89 5512 3040", "Sending page 2 of 5 · line 1", "14:32"},
    {"City Hospital, Records", "+1 415 555 0148", "Waiting for a free line", "14:35"},
};
const Fax kFinished[] = {
    {"Northwind Traders", "+44 20 7946 0321", "Sent · 3 pages", "11:08"},
    {"Dr. Amelia Ruiz", "+34 91 555 2210", "Failed · busy after 3 tries", "10:47"},
    {"Blue Harbor Logistics", "+1 206 555 0199", "Sent · 1 page", "09:15"},
};
const char *const kSectionTitles[] = {"Sending", "Finished"};

// HexArgb keeps the alpha channel, so a partly transparent system colour keeps its transparency in
// the style sheet.
QString colorStyle(const QColor &color)
{
    return QStringLiteral("color: %1").arg(color.name(QColor::HexArgb));
}

class FaxCell : public KKSimpleTableViewCell
{
public:
    void setFax(const Fax &fax)
    {
        m_recipient->setText(QString::fromUtf8(fax.recipient));
        // The detail line joins number and status with a spaced middle dot.
        m_detail->setText(QString::fromUtf8(fax.number) + QStringLiteral("  ·  ") + QString::fromUtf8(fax.status));
        m_time->setText(QString::fromUtf8(fax.time));
    }

protected:
    // One font object is reused: the name gets 10.5 pt, then the same font is cut to 8.5 pt for
    // the detail and the time.
    void initSubviews() override
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 7, 16, 7);
        column->setSpacing(2);
        auto *top = new QHBoxLayout;
        m_recipient = new QLabel(this);
        QFont font = m_recipient->font();
        font.setPointSizeF(10.5);
        m_recipient->setFont(font);
        m_detail = new QLabel(this);
        m_time = new QLabel(this);
        font.setPointSizeF(8.5);
        m_detail->setFont(font);
        m_time->setFont(font);
        // The time shares the name's line, on its baseline.
        top->addWidget(m_recipient, 1, Qt::AlignBaseline);
        top->addWidget(m_time, 0, Qt::AlignBaseline);
        column->addLayout(top);
        column->addWidget(m_detail);
    }
    void updateAppearance() override { restyle(); }
    // The colours do not depend on selection, so restyling on a selection change keeps the same
    // colours.
    void selectionDidChange() override { restyle(); }

private:
    void restyle()
    {
        m_recipient->setStyleSheet(colorStyle(KKSystemColors::labelColor()));
        m_detail->setStyleSheet(colorStyle(KKSystemColors::secondaryLabelColor()));
        m_time->setStyleSheet(colorStyle(KKSystemColors::secondaryLabelColor()));
    }

    QLabel *m_recipient = nullptr;
    QLabel *m_detail = nullptr;
    QLabel *m_time = nullptr;
};

// Builds the upper-cased bold title and a count badge; for example, section 1 gets "FINISHED" and
// 3.
QWidget *makeHeader(int section)
{
    auto *header = new QWidget;
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(16, 0, 4, 0);
    auto *title = new QLabel(QString::fromUtf8(kSectionTitles[section]).toUpper());
    QFont font = title->font();
    font.setPointSizeF(8.5);
    font.setBold(true);
    title->setFont(font);
    title->setStyleSheet(colorStyle(KKSystemColors::secondaryLabelColor()));
    const int count = section == 0 ? int(std::size(kSending)) : int(std::size(kFinished));
    auto *badge = new QLabel(QString::number(count));
    badge->setFont(font);
    badge->setStyleSheet(colorStyle(KKSystemColors::secondaryLabelColor()));
    layout->addWidget(title);
    layout->addStretch(1);
    layout->addWidget(badge);
    return header;
}

KKSimpleOutlineView *makeOutbox(QWidget *window)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *outline = KKMake<KKSimpleOutlineView>(0);
    layout->addWidget(outline);
    outline->setRowHeight(50);
    outline->setSeparatorInset(QMarginsF(16, 0, 0, 0));
    outline->setSeparatorStyle(2);
    outline->setHeaderBottomSeparatorColor(KKSystemColors::separatorColor());
    outline->setInteriorBackgroundStyle(1); // the cells keep their colours on the selection
    outline->setAlwaysEmphasizedSelectionBackground(true);
    outline->setSelectionBackgroundColor(KKSystemColors::systemUnemphasizedSelectedContentBackgroundColor());
    outline->setSelectionBackgroundInset(QMarginsF(6, 2, 6, 2));
    outline->setSelectionBackgroundCornerRadius(6);
    // The identifier must match the one cellForRowAtIndexPath dequeues, because the result is
    // static_cast to FaxCell.
    outline->registerClass<FaxCell>(QStringLiteral("fax"));
    KKSimpleOutlineViewDataSource source;
    source.numberOfSections = [](KKSimpleOutlineView *) { return 2; };
    source.numberOfRowsInSection = [](KKSimpleOutlineView *, int section) {
        return section == 0 ? int(std::size(kSending)) : int(std::size(kFinished));
    };
    source.cellForRowAtIndexPath = [](KKSimpleOutlineView *o, const KKIndexPath &path) {
        auto *cell = static_cast<FaxCell *>(o->dequeueReusableCellWithIdentifier(QStringLiteral("fax")));
        // Section 0 reads kSending and any other section reads kFinished; the rows stay in range
        // because numberOfRowsInSection uses the same sizes.
        cell->setFax(path.section == 0 ? kSending[path.row] : kFinished[path.row]);
        return cell;
    };
    outline->setDataSource(window, source);
    KKSimpleOutlineViewDelegate delegate;
    delegate.heightForHeaderInSection = [](KKSimpleOutlineView *, int) { return 30.0; };
    delegate.viewForHeaderInSection = [](KKSimpleOutlineView *, int section) { return makeHeader(section); };
    // Every section shows its outline cell, which gives the header its collapse control.
    delegate.shouldShowOutlineCellForSection = [](KKSimpleOutlineView *, int) { return true; };
    outline->setDelegate(window, delegate);
    // The totals are fixed text and must be edited by hand if the arrays change.
    auto *footer = new QLabel(QStringLiteral("5 faxes · 2 sending"));
    footer->setAlignment(Qt::AlignCenter);
    footer->setStyleSheet(colorStyle(KKSystemColors::secondaryLabelColor()));
    // The resize gives the footer its 40 px height inside the outline.
    footer->resize(400, 40);
    outline->setFooterView(footer);
    return outline;
}

} // namespace

static ZTScreenshotRegistrar outboxShot{"KKSimpleOutlineView", "outbox", {400, 300}, [] {
    auto *window = new QWidget;
    auto *outline = makeOutbox(window);
    // The window is shown before the section is collapsed and the row selected.
    window->show();
    // Collapses "Finished" and selects the first sending fax.
    outline->collapseSection(1);
    outline->selectRowAtIndexPath(KKIndexPathForRow(0, 0));
    return window;
}};

static ZTScreenshotRegistrar expandedShot{"KKSimpleOutlineView", "expanded", {400, 380}, [] {
    auto *window = new QWidget;
    auto *outline = makeOutbox(window);
    window->show();
    // Selects row 1 of "Finished", which is the failed fax.
    outline->selectRowAtIndexPath(KKIndexPathForRow(1, 1));
    return window;
}};
