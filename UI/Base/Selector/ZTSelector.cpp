#include "Base/Selector/ZTSelector.h"

#include "Base/Selector/ZTSelectorCell.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTAttributedString.h"
#include "Base/ZTColorFunctions.h"
#include "SectionTable/KKTableView.h"

#include <QFontMetricsF>
#include <QLabel>

namespace {

const QString kDefaultIdentifier = QStringLiteral("kZTTableViewCellStyleDefaultIdentifier");
const QString kHeaderIdentifier = QStringLiteral("Header");

bool isDark()
{
    return ZTAppearance::appearance()->mode() == 1;
}

QColor textColor()
{
    return isDark() ? ZTColor::white(0.9) : QColor(Qt::black);
}

} // namespace

ZTSelector::ZTSelector(QWidget *parent)
    : KKTemplateView(parent)
{
}

void ZTSelector::initSubviews()
{
    m_tableView = KKMake<KKTableView>(0, this);
    m_tableView->setAutoFillBackground(false);
    m_tableView->registerClass(kDefaultIdentifier, [] { return KKMake<ZTSelectorCell>(0, kDefaultIdentifier); });
    m_tableView->registerClass(kHeaderIdentifier, [] { return KKMake<ZTSelectorCell>(0, kHeaderIdentifier); });
    m_tableView->setRowHeight(kRowHeight);

    KKTableViewDataSource source;
    source.numberOfRowsInSection = [this](KKTableView *, int) { return int(m_options.size()); };
    source.cellForRowAtIndexPath = [this](KKTableView *, const KKIndexPath &path) { return cellForRow(path.row); };
    m_tableView->setDataSource(this, source);

    KKTableViewDelegate delegate;
    delegate.heightForRowAtIndexPath = [](KKTableView *, const KKIndexPath &) { return kRowHeight; };
    // No title: no header row at all (nothing to hide above the list).
    delegate.heightForHeaderInSection = [this](KKTableView *, int) {
        return m_title.isEmpty() ? 0.0 : std::abs(m_titleBarHeight);
    };
    delegate.viewForHeaderInSection = [this](KKTableView *, int) { return headerCell(); };
    delegate.willSelectRowAtIndexPath = [this](KKTableView *, const KKIndexPath &path) -> std::optional<KKIndexPath> {
        chooseRow(path.row);
        return std::nullopt;
    };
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
    if (!delegate) {
        ZTPopoverDelegate own;
        own.popoverShouldClose = [this](ZTPopover *p) { return popoverShouldClose(p); };
        delegate = own;
    }
    popover->setDelegate(std::move(delegate));
    setUpContentSize();
    popover->setContentViewController(this);
    popover->showRelativeToRect(view ? view->rect() : QRect(), view, preferredEdge);
    m_tableView->reloadData();
}

void ZTSelector::setTitle(const QString &title)
{
    m_title = title;
    setUpContentSize();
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
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignHCenter | Qt::TextWordWrap, text);
        widest = std::max(widest, bounds.width());
    }
    return std::clamp(widest + 50, kMinWidth, kMaxWidth);
}

double ZTSelector::controlHeight()
{
    const double rows = kRowHeight * double(m_options.size());
    m_titleBarHeight = m_title.isEmpty() ? -kRowHeight : kTitleBarHeight;
    const double height = m_title.isEmpty() ? rows : rows + kTitleBarHeight;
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
        const Result block = std::exchange(m_block, nullptr);
        block(false, m_seletctIndex);
    }
    return true;
}

void ZTSelector::chooseRow(qint64 row)
{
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
    auto *cell = qobject_cast<ZTSelectorCell *>(m_tableView->dequeueReusableCellWithIdentifier(kDefaultIdentifier));
    if (!cell)
        return nullptr;
    // An out-of-range row shows an empty cell.
    cell->textLabel()->setText(row >= 0 && row < m_options.size() ? m_options.at(row) : QString());
    const bool current = m_seletctIndex >= 0 && m_seletctIndex < m_options.size() && m_seletctIndex == row;
    cell->setAccessoryType(current ? 2 : 0);
    cell->setTextColor(textColor());
    cell->setBackgroundColor(Qt::transparent);
    cell->layoutCellSubviews();
    return cell;
}

QWidget *ZTSelector::headerCell()
{
    if (m_title.isEmpty())
        return nullptr;
    auto *cell = qobject_cast<ZTSelectorCell *>(m_tableView->dequeueReusableCellWithIdentifier(kHeaderIdentifier));
    if (!cell)
        return nullptr;
    QFont font = cell->textLabel()->font();
    font.setPointSizeF(15);
    cell->textLabel()->setFont(font);
    cell->textLabel()->setText(m_title);
    cell->setTextColor(textColor());
    cell->setBackgroundColor(isDark() ? QColor(Qt::transparent) : ZTColor::white(1.0, 0.3));
    cell->setCentred(true);
    return cell;
}

void ZTSelector::updateAppearance()
{
    if (!m_tableView)
        return;
    m_tableView->setSeparatorColor(isDark() ? ZTColor::white(1.0, 0.2) : ZTColor::white(0.0, 0.2));
    m_tableView->reloadData();
}

void ZTSelector::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    m_tableView->setGeometry(rect());
}

void ZTSelector::showEvent(QShowEvent *event)
{
    KKTemplateView::showEvent(event);
    m_tableView->setGeometry(rect());
}
