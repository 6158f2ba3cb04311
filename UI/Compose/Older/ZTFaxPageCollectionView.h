#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QScrollArea>
#include <functional>

class ZTFaxPageGridArea;
class ZTFaxPageItem;

// The grid of the older compose window's page collection: the items it is
// given (the pages, then the add tile) in rows that wrap with the width,
// scrolling vertically. It runs the reordering drags of its page items and
// leaves every decision to its owner: whether an item may be dragged and
// where a drop goes.
class ZTFaxPageCollectionView : public QScrollArea
{
    Q_OBJECT
public:
    // The drag's data type: the index of the dragged item as text.
    static inline const QString kPasteboardType = QStringLiteral("application/x-merova-ZTSendFaxViewCtrl");
    static constexpr int kItemWidth = 100;
    static constexpr int kItemHeight = 140;
    static constexpr int kSpacing = 20;
    static constexpr int kInset = 10;

    explicit ZTFaxPageCollectionView(QWidget *parent = nullptr);

    // The items in their order; the collection takes them as children and
    // lets the former ones go.
    void setItems(const QList<QWidget *> &items);
    const QList<QWidget *> &items() const { return m_items; }
    QWidget *itemAtIndex(qsizetype index) const { return m_items.value(index); }
    QWidget *documentView() const { return m_documentView; }

    // Where item i of `count` stands in a collection `width` wide.
    static QList<QRect> itemFrames(qsizetype count, int width);
    // The item a drop at `point` (document coordinates) lands on; the last
    // item for the space after the items.
    qsizetype indexAtPoint(const QPoint &point) const;

    std::function<bool(qsizetype index)> canDragItemAtIndex;
    std::function<bool(qsizetype from, qsizetype to)> acceptDrop;

    // Starts the reordering drag of a page item. Only drags started in this
    // collection are taken: another window's index means another list.
    bool beginDrag(ZTFaxPageItem *item);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutItems();

    ZTFaxPageGridArea *m_gridArea = nullptr;
    QWidget *m_documentView = nullptr;
    QList<QWidget *> m_items;
};
