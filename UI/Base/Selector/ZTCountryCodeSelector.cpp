/*
 * Fills a transient popover with a one-section table of calling codes. initSubviews wires the
 * table's data source and delegate to the list in m_codes. present stores the list, the chosen
 * index and the result block, then shows the popover and scrolls to the chosen row. cellForRow
 * draws each row from the entry at its index and headerCell draws the header from m_title, so
 * reloadData after a language or appearance change redraws both. A click goes through chooseRow,
 * which answers the block at most once and then closes the popover.
 */
#include "Base/Selector/ZTCountryCodeSelector.h"

#include "Base/Selector/ZTFlagText.h"

#include "Base/Cell/ZTTableViewCell.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTLabel.h"
#include "Appearance/KKSystemColors.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QApplication>

namespace {

const QString kHeaderIdentifier = QStringLiteral("Header");

bool countryCodeSelectorIsDark()
{
    // Compares the appearance mode with 1; the ink and ground of the ordinary rows each choose
    // between two colours on this result.
    return ZTAppearance::appearance()->mode() == 1;
}

} // namespace

ZTCountryCodeSelector::ZTCountryCodeSelector(QWidget *parent)
    : KKTemplateView(parent)
{
}

void ZTCountryCodeSelector::initSubviews()
{
    m_tableView = KKMake<ZTTableView>(0, this);
    m_tableView->setBackgroundColor(Qt::transparent);

    ZTTableViewDataSource source;
    // The row count follows m_codes at each reload, so present must set the list before it reloads
    // the table.
    source.numberOfRowsInSection = [this](ZTTableView *, int) { return int(m_codes.size()); };
    source.cellForRowAtIndexPath = [this](ZTTableView *, const KKIndexPath &path) { return cellForRow(path.row); };
    m_tableView->setDataSource(this, source);

    ZTTableViewDelegate delegate;
    delegate.heightForRowAtIndexPath = [](ZTTableView *, const KKIndexPath &) { return kRowHeight; };
    delegate.heightForHeaderInSection = [](ZTTableView *, int) { return kHeaderHeight; };
    delegate.viewForHeaderInSection = [this](ZTTableView *, int) { return headerCell(); };
    delegate.didSelectRowAtIndexPath = [this](ZTTableView *, const KKIndexPath &path) { chooseRow(path.row); };
    m_tableView->setDelegate(this, delegate);
    // Resizing runs resizeEvent, which gives the table the whole view.
    resize(kWidth, kHeight);
}

void ZTCountryCodeSelector::present(ZTPopover *popover, QWidget *view, const QList<ZTCountryCodeModelPtr> &codes,
                                    qint64 selectedIndex, Result result)
{
    m_codes = codes;
    m_selectedIndex = selectedIndex;
    m_resultBlock = std::move(result);
    m_popover = popover;
    // The popover asks nobody: a dismissal reports nothing.
    popover->setDelegate(ZTPopoverDelegate{});
    // The size is set before the content, so layoutContent at once fits the content to the inner
    // rectangle: 380 by 300 once the border on each side is taken off again.
    popover->setContentSize(QSize(kWidth, kHeight));
    popover->setContentViewController(this);
    popover->showRelativeToRect(view ? view->rect() : QRect(), view, ZTPopover::BottomEdge);
    m_tableView->setGeometry(rect());
    m_tableView->reloadData();
    // An out-of-range index such as -1 leaves the table at its top.
    if (m_selectedIndex >= 0 && m_selectedIndex < m_codes.size())
        m_tableView->scrollToRowAtIndexPath(KKIndexPathForRow(m_selectedIndex, 0), true);
}

void ZTCountryCodeSelector::chooseRow(qint64 row)
{
    if (row < 0 || row >= m_codes.size() || row == m_selectedIndex)
        return;
    if (m_resultBlock) {
        // The block is cleared before it runs, so a second click while the popover closes cannot
        // answer again.
        const Result block = std::exchange(m_resultBlock, nullptr);
        block(row, m_codes.at(row));
    }
    // The popover deletes itself on close, and with it this selector as its child content.
    if (m_popover)
        m_popover->performClose();
}

QWidget *ZTCountryCodeSelector::cellForRow(qint64 row)
{
    ZTTableViewCell *cell = m_tableView->dequeueReusableCellWithIdentifier(ZTTableView::kValue1Identifier);
    if (!cell)
        return nullptr;
    // A row outside the list gets empty texts instead of failing.
    const ZTCountryCodeModelPtr entry = row >= 0 && row < m_codes.size() ? m_codes.at(row) : nullptr;
    cell->textLabel()->setText(entry ? ZTFlagText::displayed(entry->flagAndName(), cell->textLabel()->font()) : QString());
    cell->detailTextLabel()->setText(entry ? QString::number(entry->code()) : QString());
    cell->setIsAutoAppearanceMode(true);
    cell->setTextLabelWidthPlaceholderScale(0.8);
    const bool current = m_selectedIndex >= 0 && m_selectedIndex < m_codes.size() && m_selectedIndex == row;
    // After the automatic colours, so the row's own colours win.
    if (current) {
        cell->textLabel()->setTextColor(Qt::white);
        cell->detailTextLabel()->setTextColor(Qt::white);
        cell->setBackgroundColor(ZTAppearance::controlAccentColor());
    } else {
        const QColor ink = countryCodeSelectorIsDark() ? QColor(Qt::white) : QColor(Qt::black);
        cell->textLabel()->setTextColor(ink);
        cell->detailTextLabel()->setTextColor(ink);
        cell->setBackgroundColor(countryCodeSelectorIsDark() ? ZTColor::white(0.0, 0.3) : ZTColor::white(1.0, 0.3));
    }
    return cell;
}

QWidget *ZTCountryCodeSelector::headerCell()
{
    ZTTableViewCell *cell = m_tableView->dequeueReusableCellWithIdentifier(kHeaderIdentifier);
    // Font, alignment, wrapping and separator are set only when the header cell is first made; the
    // colours and title below are refreshed on every call.
    if (!cell) {
        cell = ZTTableViewCell::cellWithStyle(0, kHeaderIdentifier);
        cell->textLabel()->setAlignment(Qt::AlignCenter);
        QFont font = cell->textLabel()->font();
        font.setPointSizeF(15);
        cell->textLabel()->setFont(font);
        cell->textLabel()->setWordWrap(true);
        cell->setSeparatorStyle(0);
    }
    cell->textLabel()->setTextColor(KKSystemColors::labelColor());
    cell->setBackgroundColor(QApplication::palette().color(QPalette::Window));
    cell->textLabel()->setText(m_title);
    return cell;
}

void ZTCountryCodeSelector::updateLocalizableStrings()
{
    m_title = ZTLocalizedString(QStringLiteral("text_country_region"));
    // Guards a language change that arrives before initSubviews has made the table.
    if (m_tableView)
        m_tableView->reloadData();
}

void ZTCountryCodeSelector::updateAppearance()
{
    if (m_tableView)
        m_tableView->reloadData();
}

void ZTCountryCodeSelector::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    m_tableView->setGeometry(rect());
}
