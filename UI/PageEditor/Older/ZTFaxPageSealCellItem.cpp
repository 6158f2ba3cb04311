/*
 * Wraps a seal cell as a collection tile. The cell is created with the item, seal changes are
 * forwarded to it, and each resize makes it fill the item.
 */
#include "PageEditor/Older/ZTFaxPageSealCellItem.h"

ZTFaxPageSealCellItem::ZTFaxPageSealCellItem(QWidget *parent)
    : ZTEditorCollectionItem(parent)
{
    m_cell = KKMake<ZTFaxPageSealCell>(this);
}

void ZTFaxPageSealCellItem::setRepresentedObject(const ZTSealModelPtr &seal)
{
    m_cell->setSeal(seal);
}

void ZTFaxPageSealCellItem::resizeEvent(QResizeEvent *event)
{
    ZTEditorCollectionItem::resizeEvent(event);
    // Keeps the cell covering the whole item on each resize.
    m_cell->setGeometry(rect());
}
