/*
 * Lays out equal tiles in a vertically scrolling grid inside a content widget that the view sizes
 * itself, and keeps one selection index in step with each tile's selected flag. Tiles come from
 * the numberOfItems and itemForIndex callbacks whenever reloadData or reloadItem runs. Each tile
 * is wired so its click goes through clickItem, which asks shouldSelectItem before calling
 * selectItem. Any change of item size, spacing, alignment or viewport width lays the tiles out
 * again.
 */
#include "PageEditor/ZTEditorCollectionView.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

ZTEditorCollectionItem::ZTEditorCollectionItem(QWidget *parent)
    : QWidget(parent)
{
}

void ZTEditorCollectionItem::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void ZTEditorCollectionItem::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms the click; a release outside the tile's rect afterwards clears it
    // without emitting.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ZTEditorCollectionItem::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked(this);
}

ZTEditorCollectionView::ZTEditorCollectionView(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    setWidget(m_content);
    // Clear: the sidebar shows through.
    QPalette clear = palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
    setBackgroundRole(QPalette::Window);
    viewport()->setPalette(clear);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
}

void ZTEditorCollectionView::setItemSize(QSize size)
{
    m_itemSize = size;
    layoutItems();
}

void ZTEditorCollectionView::setSpacing(int spacing)
{
    m_spacing = spacing;
    layoutItems();
}

void ZTEditorCollectionView::setLeftAligned(bool leftAligned)
{
    m_leftAligned = leftAligned;
    layoutItems();
}

ZTEditorCollectionItem *ZTEditorCollectionView::makeItem(int index)
{
    // Without a callback, or when it answers null, a plain tile stands in, so every index up to
    // the count gets a tile.
    ZTEditorCollectionItem *item = itemForIndex ? itemForIndex(index) : nullptr;
    if (!item)
        item = new ZTEditorCollectionItem;
    // Reparenting to the content widget hands the tile to the view, and the fixed size keeps the
    // grid arithmetic exact.
    item->setParent(m_content);
    item->setFixedSize(m_itemSize);
    connect(item, &ZTEditorCollectionItem::clicked, this,
            [this](ZTEditorCollectionItem *sender) { clickItem(indexOf(sender)); });
    item->show();
    return item;
}

void ZTEditorCollectionView::reloadData()
{
    qDeleteAll(m_items);
    m_items.clear();
    // A negative count is treated as zero. The old selection index survives the reload only while
    // it is still in range.
    const int total = numberOfItems ? std::max(0, numberOfItems()) : 0;
    for (int i = 0; i < total; ++i)
        m_items.append(makeItem(i));
    if (m_selectedIndex >= total)
        m_selectedIndex = -1;
    for (int i = 0; i < m_items.size(); ++i)
        m_items.at(i)->setSelected(i == m_selectedIndex);
    layoutItems();
}

void ZTEditorCollectionView::reloadItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    delete m_items.at(index);
    m_items[index] = makeItem(index);
    m_items.at(index)->setSelected(index == m_selectedIndex);
    layoutItems();
}

ZTEditorCollectionItem *ZTEditorCollectionView::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

int ZTEditorCollectionView::indexOf(const ZTEditorCollectionItem *item) const
{
    return int(m_items.indexOf(const_cast<ZTEditorCollectionItem *>(item)));
}

void ZTEditorCollectionView::selectItem(int index)
{
    // Each tile's flag is rewritten, so at most one tile shows as selected.
    m_selectedIndex = index >= 0 && index < m_items.size() ? index : -1;
    for (int i = 0; i < m_items.size(); ++i)
        m_items.at(i)->setSelected(i == m_selectedIndex);
}

void ZTEditorCollectionView::clickItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    // The callback may veto the selection; without one, every click in range selects.
    if (shouldSelectItem && !shouldSelectItem(index))
        return;
    // The tile may have been rebuilt by the answer.
    if (index < m_items.size())
        selectItem(index);
}

void ZTEditorCollectionView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutItems();
}

void ZTEditorCollectionView::layoutItems()
{
    const int width = viewport()->width();
    // Columns are as many tiles as fit, with spacing only between them, and at least one. A
    // 300-wide viewport with 90-wide tiles and spacing 5 gives (300+5)/(90+5) = 3 columns, 280
    // wide, so centred tiles start at (300-280)/2 = 10.
    const int columns = std::max(1, (width + m_spacing) / (m_itemSize.width() + m_spacing));
    const int used = columns * m_itemSize.width() + (columns - 1) * m_spacing;
    const int left = m_leftAligned ? 0 : std::max(0, (width - used) / 2);
    for (int i = 0; i < m_items.size(); ++i) {
        const int row = i / columns;
        const int column = i % columns;
        m_items.at(i)->move(left + column * (m_itemSize.width() + m_spacing), row * (m_itemSize.height() + m_spacing));
    }
    // Rows round up: 7 tiles in 3 columns make 3 rows, 3*90 + 2*5 = 280 high. The content keeps at
    // least 1 pixel of height even with no tiles.
    const int rows = (int(m_items.size()) + columns - 1) / columns;
    const int height = rows > 0 ? rows * m_itemSize.height() + (rows - 1) * m_spacing : 0;
    m_content->resize(width, std::max(height, 1));
}
