#pragma once

#include "Base/Empty/ZTEmptyView.h"
#include "List/KKIndexPath.h"

#include <QList>
#include <QPointer>

class QPushButton;
class ZTTableView;

// The empty state of the older lists, with the list that takes its place
// once there is content and a toolbar for multi-select mode (the owner's
// buttons centred in it, a cancel button at the right). Subclasses answer
// the table's questions by overriding the four defaults below.
class ZTTableEmptyView : public ZTEmptyView
{
    Q_OBJECT
public:
    explicit ZTTableEmptyView(QWidget *parent = nullptr);

    ZTTableView *tableView();
    QWidget *toolbar();
    QWidget *toolbarSeparator();
    QPushButton *cancelButton();

    void setHasContent(bool hasContent) override;

    bool isSelecting() const;
    void setSelecting(bool selecting);
    void cancelSelecting();

    QList<QWidget *> toolbarItems() const;
    void setToolbarItems(const QList<QWidget *> &items);

    static constexpr int kToolbarHeight = 60;
    static constexpr int kToolbarItemSpacing = 45;

    // The x of each toolbar item: the row of items, 45 points apart, centred.
    static QList<int> toolbarItemPositions(int toolbarWidth, const QList<int> &itemWidths);

protected:
    void initSubviews() override;
    void resizeEvent(QResizeEvent *event) override;
    void layoutSubviews();
    // After the mode changed (the rows' ticks are already shown or gone).
    virtual void selectingDidChange(bool selecting) { Q_UNUSED(selecting); }
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;

    // The table's questions: 1 section, no rows, no cells, rows of 50 points.
    virtual int numberOfSectionsInTableView(ZTTableView *table);
    virtual int tableViewNumberOfRowsInSection(ZTTableView *table, int section);
    virtual QWidget *tableViewCellForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path);
    virtual double tableViewHeightForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path);

private:
    ZTTableView *m_tableView = nullptr;
    ZTView *m_toolbar = nullptr;
    QWidget *m_toolbarSeparator = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QList<QPointer<QWidget>> m_toolbarItems;
};
