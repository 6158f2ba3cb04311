#pragma once

#include "PageEditor/Older/ZTFaxPageSealCell.h"
#include "PageEditor/ZTEditorCollectionView.h"

// A collection tile whose view is a seal cell filling it.
class ZTFaxPageSealCellItem : public ZTEditorCollectionItem
{
    Q_OBJECT
public:
    explicit ZTFaxPageSealCellItem(QWidget *parent = nullptr);

    ZTFaxPageSealCell *cell() const { return m_cell; }
    ZTSealModelPtr representedObject() const { return m_cell->seal(); }
    void setRepresentedObject(const ZTSealModelPtr &seal);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ZTFaxPageSealCell *m_cell = nullptr;
};
