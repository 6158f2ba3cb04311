/*
 * Shows option strings as a table inside a popover and reports one choice through a stored result
 * block. present() stores the options, title, index and block, gives the popover a delegate (the
 * caller's, else one routing dismissal to popoverShouldClose), sizes the view, then shows the
 * popover and fills the table. The table's lambdas read the stored members at every reload.
 * popoverShouldClose and chooseRow both clear the block before calling it.
 */
#include "Base/Selector/ZTSelector.h"

#include "Base/Cell/ZTTableViewCell.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTAttributedString.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTLabel.h"

#include <QFontMetricsF>

namespace {

const QString kSelectorHeaderIdentifier = QStringLiteral("Header");

bool selectorIsDark()
{
    return ZTAppearance::appearance()->mode() == 1;
}

QColor textColor()
{
    return selectorIsDark() ? ZTColor::white(0.9) : QColor(Qt::black);
}

} // namespace

ZTSelector::ZTSelector(QWidget *parent)
    : KKTemplateView(parent)
{
}

void ZTSelector::initSubviews()
{
    m_tableView = KKMake<ZTTableView>(0, this);
    m_tableView->setBackgroundColor(Qt::transparent);

    ZTTableViewDataSource source;
    // Read at every reload, so a new options list shows only after reloadData.
    source.numberOfRowsInSection = [this](ZTTableView *, int) { return int(m_options.size()); };
    source.cellForRowAtIndexPath = [this](ZTTableView *, const KKIndexPath &path) { return cellForRow(path.row); };
    m_tableView->setDataSource(this, source);

    ZTTableViewDelegate delegate;
    delegate.heightForRowAtIndexPath = [](ZTTableView *, const KKIndexPath &) { return kRowHeight; };
    // Without a title the empty 35-point header row lies above the visible area.
    delegate.heightForHeaderInSection = [this](ZTTableView *, int) { return std::abs(m_titleBarHeight); };
    delegate.viewForHeaderInSection = [this](ZTTableView *, int) { return headerCell(); };
    delegate.didSelectRowAtIndexPath = [this](ZTTableView *, const KKIndexPath &path) { chooseRow(path.row); };
    m_tableView->setDelegate(this, delegate);
}

void ZTSelector::present(ZTPopover *popover, QWidget *view, const QString &title, const QStringList &options,
                         qint64 selectedIndex, int preferredEdge, std::optional<ZTPopoverDelegate> delegate,
                         Result result)
{
    m_title = title;
    m_block = std::move(result);
    m_options = options;
    m_seletctIndex = selectedIndex;
    m_popover = popover;
    // Only without a caller's delegate does a dismissal reach popoverShouldClose and answer the
    // block.
    if (!delegate) {
        ZTPopoverDelegate own;
        own.popoverShouldClose = [this](ZTPopover *p) { return popoverShouldClose(p); };
        delegate = own;
    }
    popover->setDelegate(std::move(delegate));
    // m_popover is set first so the size computed here also reaches the popover before it is
    // shown.
    setUpContentSize();
    popover->setContentViewController(this);
    popover->showRelativeToRect(view ? view->rect() : QRect(), view, preferredEdge);
    layoutTable();
    m_tableView->reloadData();
}

void ZTSelector::setTitle(const QString &title)
{
    m_title = title;
    setUpContentSize();
    layoutTable();
    m_tableView->reloadData();
}

double ZTSelector::controlWidth() const
{
    QStringList texts = m_options;
    if (!m_title.isEmpty())
        texts.append(m_title);
    if (texts.isEmpty())
        return kMinWidth;
    const QFont font = ZTTextAttributes::attributesWithTextAlignment(Qt::AlignHCenter, Qt::ElideNone, 15).font;
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString &text : texts) {
        // A 1e6-wide box lets each text keep its natural width; only explicit line breaks split
        // it.
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignHCenter | Qt::TextWordWrap, text);
        widest = std::max(widest, bounds.width());
    }
    // Adds 50 points around the widest text, held to 180..600: a widest text of 100 gives 180, one
    // of 200 gives 250, one of 700 gives 600.
    return std::clamp(widest + 50, kMinWidth, kMaxWidth);
}

double ZTSelector::controlHeight()
{
    const double rows = kRowHeight * double(m_options.size());
    // Sets the header height as a side effect, which is why this is not const and must run before
    // a reload reads that height.
    m_titleBarHeight = m_title.isEmpty() ? -kRowHeight : kTitleBarHeight;
    const double height = m_title.isEmpty() ? rows : rows + kTitleBarHeight;
    // Four options with a title: 4 × 35 + 40 = 180; twelve without a title: 420, capped at 380.
    return std::min(height, kMaxHeight);
}

void ZTSelector::setUpContentSize()
{
    const QSize size(qRound(controlWidth()), qRound(controlHeight()));
    resize(size);
    if (m_popover)
        m_popover->setContentSize(size);
}

bool ZTSelector::popoverShouldClose(ZTPopover *)
{
    if (m_block) {
        // Cleared before the call so a close or reply set off inside the block cannot answer
        // again.
        const Result block = std::exchange(m_block, nullptr);
        block(false, m_seletctIndex);
    }
    return true;
}

void ZTSelector::chooseRow(qint64 row)
{
    // An out-of-range row or the already selected one leaves the popover open and the block
    // unanswered.
    if (row < 0 || row >= m_options.size() || row == m_seletctIndex)
        return;
    if (m_block) {
        const Result block = std::exchange(m_block, nullptr);
        block(true, row);
    }
    if (m_popover)
        m_popover->performClose();
}

QWidget *ZTSelector::cellForRow(qint64 row)
{
    ZTTableViewCell *cell = m_tableView->dequeueReusableCellWithIdentifier(ZTTableView::kDefaultIdentifier);
    if (!cell)
        return nullptr;
    // An out-of-range row shows an empty cell.
    cell->textLabel()->setText(row >= 0 && row < m_options.size() ? m_options.at(row) : QString());
    cell->textLabel()->setWordWrap(true);
    // Only an in-range selected index equal to this row gets accessory type 2; an index of -1
    // gives no row that type.
    const bool current = m_seletctIndex >= 0 && m_seletctIndex < m_options.size() && m_seletctIndex == row;
    cell->setAccessoryType(current ? 2 : 0);
    // Colours are set on every dequeue, so reused cells follow an appearance change once
    // updateAppearance reloads.
    cell->textLabel()->setTextColor(textColor());
    cell->setCheckmarkColor(textColor());
    cell->setBackgroundColor(Qt::transparent);
    cell->setSeparatorColor(selectorIsDark() ? ZTColor::white(1.0, 0.2) : ZTColor::white(0.0, 0.2));
    return cell;
}

QWidget *ZTSelector::headerCell()
{
    ZTTableViewCell *cell = m_tableView->dequeueReusableCellWithIdentifier(kSelectorHeaderIdentifier);
    if (!cell) {
        // Font, alignment and wrapping are set only when the cell is first made; colours and title
        // on every call.
        cell = ZTTableViewCell::cellWithStyle(0, kSelectorHeaderIdentifier);
        cell->textLabel()->setAlignment(Qt::AlignCenter);
        QFont font = cell->textLabel()->font();
        font.setPointSizeF(15);
        cell->textLabel()->setFont(font);
        cell->textLabel()->setWordWrap(true);
    }
    cell->textLabel()->setTextColor(textColor());
    cell->setBackgroundColor(selectorIsDark() ? QColor(Qt::transparent) : ZTColor::white(1.0, 0.3));
    cell->textLabel()->setText(m_title);
    return cell;
}

void ZTSelector::layoutTable()
{
    if (!m_tableView)
        return;
    // Without a title the table starts 35 above and grows by 35: with four options (height 140) it
    // spans -35..140, so the 35-tall header sits at -35..0 and the rows fill 0..140.
    if (m_title.isEmpty())
        m_tableView->setGeometry(0, -int(kRowHeight), width(), height() + int(kRowHeight));
    else
        m_tableView->setGeometry(rect());
}

void ZTSelector::updateAppearance()
{
    if (m_tableView)
        m_tableView->reloadData();
}

void ZTSelector::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    layoutTable();
}

void ZTSelector::showEvent(QShowEvent *event)
{
    KKTemplateView::showEvent(event);
    layoutTable();
}
