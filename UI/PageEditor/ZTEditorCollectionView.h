#pragma once

#include <QScrollArea>
#include <QWidget>
#include <functional>

// One tile of an editor's collection: knows whether it is selected and
// reports clicks to its collection.
class ZTEditorCollectionItem : public QWidget
{
    Q_OBJECT
public:
    explicit ZTEditorCollectionItem(QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);

signals:
    void clicked(ZTEditorCollectionItem *item);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_selected = false;
    bool m_pressed = false;
};

// A vertically scrolling grid of equal tiles for the editors' sidebars, with
// exactly one tile selected once there is one (a click asks first).
class ZTEditorCollectionView : public QScrollArea
{
    Q_OBJECT
public:
    explicit ZTEditorCollectionView(QWidget *parent = nullptr);

    std::function<int()> numberOfItems;
    // A new tile for the index (the view owns it).
    std::function<ZTEditorCollectionItem *(int index)> itemForIndex;
    // A user click on a tile: true accepts the selection.
    std::function<bool(int index)> shouldSelectItem;

    QSize itemSize() const { return m_itemSize; }
    void setItemSize(QSize size);
    void setSpacing(int spacing);
    // Tiles start at the left edge instead of being centred as a block
    // (strips laid out beside other controls).
    void setLeftAligned(bool leftAligned);

    void reloadData();
    void reloadItem(int index);
    int count() const { return int(m_items.size()); }
    ZTEditorCollectionItem *itemAt(int index) const;
    int indexOf(const ZTEditorCollectionItem *item) const;
    // -1 when nothing is selected.
    int selectedIndex() const { return m_selectedIndex; }
    // Out of range: nothing selected.
    void selectItem(int index);
    // What a click does (for the mouse and tests).
    void clickItem(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutItems();
    ZTEditorCollectionItem *makeItem(int index);

    QWidget *m_content = nullptr;
    QList<ZTEditorCollectionItem *> m_items;
    QSize m_itemSize{90, 90};
    int m_spacing = 5;
    bool m_leftAligned = false;
    int m_selectedIndex = -1;
};
