#include "Base/Selector/ZTCountryCodeSelector.h"

#include "Appearance/KKSystemColors.h"
#include "Base/Selector/ZTSelectorCell.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "SectionTable/KKTableView.h"

#include <QApplication>
#include <QLabel>

namespace {

const QString kValue1Identifier = QStringLiteral("kZTTableViewCellStyleValue1Identifier");
const QString kHeaderIdentifier = QStringLiteral("Header");

bool isDark()
{
    return ZTAppearance::appearance()->mode() == 1;
}

} // namespace

ZTCountryCodeSelector::ZTCountryCodeSelector(QWidget *parent)
    : KKTemplateView(parent)
{
}

void ZTCountryCodeSelector::initSubviews()
{
    m_tableView = KKMake<KKTableView>(0, this);
    m_tableView->registerClass(kValue1Identifier, [] { return KKMake<ZTSelectorCell>(1, kValue1Identifier); });
    m_tableView->registerClass(kHeaderIdentifier, [] { return KKMake<ZTSelectorCell>(0, kHeaderIdentifier); });
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setSeparatorStyle(0);

    KKTableViewDataSource source;
    source.numberOfRowsInSection = [this](KKTableView *, int) { return int(m_codes.size()); };
    source.cellForRowAtIndexPath = [this](KKTableView *, const KKIndexPath &path) { return cellForRow(path.row); };
    m_tableView->setDataSource(this, source);

    KKTableViewDelegate delegate;
    delegate.heightForRowAtIndexPath = [](KKTableView *, const KKIndexPath &) { return kRowHeight; };
    delegate.heightForHeaderInSection = [](KKTableView *, int) { return kHeaderHeight; };
    delegate.viewForHeaderInSection = [this](KKTableView *, int) { return headerCell(); };
    delegate.willSelectRowAtIndexPath = [this](KKTableView *, const KKIndexPath &path) -> std::optional<KKIndexPath> {
        chooseRow(path.row);
        return std::nullopt;
    };
    m_tableView->setDelegate(this, delegate);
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
    popover->setContentSize(QSize(kWidth, kHeight));
    popover->setContentViewController(this);
    popover->showRelativeToRect(view ? view->rect() : QRect(), view, ZTPopover::BottomEdge);
    m_tableView->setGeometry(rect());
    m_tableView->reloadData();
    if (m_selectedIndex >= 0 && m_selectedIndex < m_codes.size())
        m_tableView->scrollToRowAtIndexPath(KKIndexPathForRow(m_selectedIndex, 0), KKRowListView::ScrollPosition::Middle);
}

void ZTCountryCodeSelector::chooseRow(qint64 row)
{
    if (row < 0 || row >= m_codes.size() || row == m_selectedIndex)
        return;
    if (m_resultBlock) {
        const Result block = std::exchange(m_resultBlock, nullptr);
        block(row, m_codes.at(row));
    }
    if (m_popover)
        m_popover->performClose();
}

QWidget *ZTCountryCodeSelector::cellForRow(qint64 row)
{
    auto *cell = qobject_cast<ZTSelectorCell *>(m_tableView->dequeueReusableCellWithIdentifier(kValue1Identifier));
    if (!cell)
        return nullptr;
    const ZTCountryCodeModelPtr entry = row >= 0 && row < m_codes.size() ? m_codes.at(row) : nullptr;
    cell->textLabel()->setText(entry ? entry->flagAndName() : QString());
    if (QLabel *detail = cell->detailTextLabel())
        detail->setText(entry ? QString::number(entry->code()) : QString());
    const bool current = m_selectedIndex >= 0 && m_selectedIndex < m_codes.size() && m_selectedIndex == row;
    if (current) {
        cell->setTextColor(Qt::white);
        cell->setBackgroundColor(ZTAppearance::controlAccentColor());
    } else {
        cell->setTextColor(isDark() ? QColor(Qt::white) : QColor(Qt::black));
        cell->setBackgroundColor(isDark() ? ZTColor::white(0.0, 0.3) : ZTColor::white(1.0, 0.3));
    }
    cell->layoutCellSubviews();
    return cell;
}

QWidget *ZTCountryCodeSelector::headerCell()
{
    auto *cell = qobject_cast<ZTSelectorCell *>(m_tableView->dequeueReusableCellWithIdentifier(kHeaderIdentifier));
    if (!cell)
        return nullptr;
    QFont font = cell->textLabel()->font();
    font.setPointSizeF(15);
    cell->textLabel()->setFont(font);
    cell->textLabel()->setText(m_title);
    cell->setTextColor(KKSystemColors::labelColor());
    cell->setBackgroundColor(QApplication::palette().color(QPalette::Window));
    cell->setCentred(true);
    return cell;
}

void ZTCountryCodeSelector::updateLocalizableStrings()
{
    m_title = ZTLocalizedString(QStringLiteral("text_country_region"));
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
