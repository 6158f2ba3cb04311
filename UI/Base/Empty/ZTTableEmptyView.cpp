/*
 * Adds to the empty state a table that shows only while there is content, and a bottom toolbar
 * that shows only in selecting mode. The table, toolbar, separator and cancel button are made on
 * first access. The table's data source and delegate forward to virtual methods, so subclasses
 * answer with their rows. Switching selecting mode shows the toolbar, shortens the table and tells
 * subclasses through selectingDidChange.
 */
#include "Base/Empty/ZTTableEmptyView.h"

#include "Base/Scroll/ZTRefreshControl.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"

#include <QPushButton>
#include <cmath>

ZTTableEmptyView::ZTTableEmptyView(QWidget *parent)
    : ZTEmptyView(parent)
{
}

void ZTTableEmptyView::initSubviews()
{
    ZTEmptyView::initSubviews();
    tableView();
    toolbar();
    toolbarSeparator();
    cancelButton();
    layoutSubviews();
}

ZTTableView *ZTTableEmptyView::tableView()
{
    if (!m_tableView) {
        m_tableView = KKMake<ZTTableView>(0, this);
        m_tableView->hide();
        ZTTableViewDataSource source;
        source.numberOfSectionsInTableView = [this](ZTTableView *table) { return numberOfSectionsInTableView(table); };
        source.numberOfRowsInSection = [this](ZTTableView *table, int section) {
            return tableViewNumberOfRowsInSection(table, section);
        };
        source.cellForRowAtIndexPath = [this](ZTTableView *table, const KKIndexPath &path) {
            return tableViewCellForRowAtIndexPath(table, path);
        };
        ZTTableViewDelegate delegate;
        delegate.heightForRowAtIndexPath = [this](ZTTableView *table, const KKIndexPath &path) {
            return tableViewHeightForRowAtIndexPath(table, path);
        };
        m_tableView->setDataSource(this, std::move(source));
        m_tableView->setDelegate(this, std::move(delegate));
    }
    return m_tableView;
}

QWidget *ZTTableEmptyView::toolbar()
{
    if (!m_toolbar) {
        m_toolbar = KKMake<ZTView>(this);
        m_toolbar->setResponseMode(ZTView::ResponseSwallow);
        m_toolbar->hide();
        // Re-runs the appearance now that the toolbar exists; until now the mode setup skipped
        // colouring it.
        setUpAppearance();
    }
    return m_toolbar;
}

QWidget *ZTTableEmptyView::toolbarSeparator()
{
    if (!m_toolbarSeparator) {
        m_toolbarSeparator = new QWidget(toolbar());
        QPalette palette = m_toolbarSeparator->palette();
        palette.setColor(QPalette::Window, ZTColor::white(0.5, 0.3));
        m_toolbarSeparator->setPalette(palette);
        // A plain QWidget paints its palette's Window colour only with autoFillBackground set.
        m_toolbarSeparator->setBackgroundRole(QPalette::Window);
        m_toolbarSeparator->setAutoFillBackground(true);
    }
    return m_toolbarSeparator;
}

QPushButton *ZTTableEmptyView::cancelButton()
{
    if (!m_cancelButton) {
        m_cancelButton = new QPushButton(toolbar());
        m_cancelButton->setFlat(true);
        m_cancelButton->setFocusPolicy(Qt::NoFocus);
        m_cancelButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
        m_cancelButton->setIcon(QIcon(ZTImageView::imageNamed(QStringLiteral("DeleteGray"))));
        m_cancelButton->setIconSize(QSize(20, 20));
        connect(m_cancelButton, &QPushButton::clicked, this, &ZTTableEmptyView::cancelSelecting);
    }
    return m_cancelButton;
}

void ZTTableEmptyView::setHasContent(bool hasContent)
{
    ZTEmptyView::setHasContent(hasContent);
    // The table takes the empty parts' place: shown with content, hidden without.
    tableView()->setVisible(hasContent);
}

bool ZTTableEmptyView::isSelecting() const
{
    // False until the table is built; asking does not build it.
    return m_tableView && m_tableView->isSelecting();
}

void ZTTableEmptyView::setSelecting(bool selecting)
{
    if (selecting == isSelecting())
        return;
    tableView()->setSelecting(selecting);
    toolbar()->setVisible(selecting);
    // The refresh header is turned off while selecting and back on afterwards.
    if (ZTRefreshControl *header = m_tableView->refreshHeader())
        header->setDisable(selecting);
    // Layout runs before the hook, so subclasses see the table already resized around the toolbar.
    layoutSubviews();
    selectingDidChange(selecting);
}

void ZTTableEmptyView::cancelSelecting()
{
    if (isSelecting())
        setSelecting(false);
}

QList<QWidget *> ZTTableEmptyView::toolbarItems() const
{
    QList<QWidget *> items;
    // Items deleted elsewhere leave null pointers behind, which are skipped.
    for (const auto &item : m_toolbarItems) {
        if (item)
            items << item;
    }
    return items;
}

void ZTTableEmptyView::setToolbarItems(const QList<QWidget *> &items)
{
    for (const auto &item : m_toolbarItems) {
        // Items in both lists are kept; each old item left out is hidden, detached and deleted
        // later.
        if (item && !items.contains(item.data())) {
            item->hide();
            item->setParent(nullptr);
            item->deleteLater();
        }
    }
    m_toolbarItems.clear();
    for (QWidget *item : items) {
        if (!item)
            continue;
        // The toolbar takes each new item; null entries are skipped.
        item->setParent(toolbar());
        item->show();
        m_toolbarItems << item;
    }
    layoutSubviews();
}

QList<int> ZTTableEmptyView::toolbarItemPositions(int toolbarWidth, const QList<int> &itemWidths)
{
    QList<int> positions;
    if (itemWidths.isEmpty())
        return positions;
    int total = 0;
    for (int width : itemWidths)
        total += width;
    // For a 400-point toolbar with items 50 and 50 wide: total 100, row 45 + 100 = 145, first x
    // (400 - 145) / 2 = 127, then 127 + 50 + 45 = 222. A row wider than the toolbar starts at a
    // negative x.
    const int row = static_cast<int>((itemWidths.size() - 1) * kToolbarItemSpacing + total);
    int x = (toolbarWidth - row) / 2;
    for (int width : itemWidths) {
        positions << x;
        x += width + kToolbarItemSpacing;
    }
    return positions;
}

void ZTTableEmptyView::resizeEvent(QResizeEvent *event)
{
    ZTEmptyView::resizeEvent(event);
    layoutSubviews();
}

void ZTTableEmptyView::layoutSubviews()
{
    // Does nothing until both the toolbar and the table exist; initSubviews lays out again after
    // building them.
    if (!m_toolbar || !m_tableView)
        return;
    const int w = width();
    const int h = height();
    // The toolbar keeps its place along the bottom whether hidden or not; only the table's height
    // follows it.
    m_toolbar->setGeometry(0, h - kToolbarHeight, w, kToolbarHeight);
    // Along the toolbar's top edge.
    toolbarSeparator()->setGeometry(0, 0, w, 1);
    // A 20-point button 20 points from the right edge, centred in the 60-point height: top (60 -
    // 20) / 2 = 20.
    cancelButton()->setGeometry(w - 40, (kToolbarHeight - 20) / 2, 20, 20);
    m_tableView->setGeometry(0, 0, w, m_toolbar->isHidden() ? h : h - kToolbarHeight);

    const QList<QWidget *> items = toolbarItems();
    QList<int> widths;
    for (QWidget *item : items) {
        // Each item takes its preferred size before the row is measured, then is centred
        // vertically in the toolbar.
        item->adjustSize();
        widths << item->width();
    }
    const QList<int> positions = toolbarItemPositions(w, widths);
    for (int i = 0; i < items.size(); ++i) {
        QWidget *item = items[i];
        item->setGeometry(positions[i], (kToolbarHeight - item->height()) / 2, item->width(), item->height());
    }
}

void ZTTableEmptyView::setUpAppearanceLightMode()
{
    ZTEmptyView::setUpAppearanceLightMode();
    if (m_toolbar)
        m_toolbar->setBackgroundColor(QColor(Qt::white));
}

void ZTTableEmptyView::setUpAppearanceDarkMode()
{
    ZTEmptyView::setUpAppearanceDarkMode();
    if (m_toolbar)
        m_toolbar->setBackgroundColor(ZTColorWithHex(0x222222));
}

int ZTTableEmptyView::numberOfSectionsInTableView(ZTTableView *)
{
    return 1;
}

int ZTTableEmptyView::tableViewNumberOfRowsInSection(ZTTableView *, int)
{
    return 0;
}

QWidget *ZTTableEmptyView::tableViewCellForRowAtIndexPath(ZTTableView *, const KKIndexPath &)
{
    return nullptr;
}

double ZTTableEmptyView::tableViewHeightForRowAtIndexPath(ZTTableView *, const KKIndexPath &)
{
    return 50;
}
