#pragma once

#include "Base/Cell/ZTTableViewCell.h"
#include "Model/Fax/ZTFaxModel.h"

class QMenu;
class ZTFaxDirectionView;
class ZTImageView;
class ZTLabel;

// What the older outbox, favourite and recycle-bin rows share: the fax, its
// page count over the page picture, time, remarks and priority, the
// multi-select state and a menu on a secondary click. Clicks are the box's.
class ZTFaxRecordCell : public ZTTableViewCell
{
    Q_OBJECT
public:
    explicit ZTFaxRecordCell(QWidget *parent = nullptr);

    ZTFaxModelPtr fax() const { return m_fax; }
    void setFax(const ZTFaxModelPtr &fax);
    // Sets up all content again.
    virtual void reloadData();
    // The row's menu, built anew each time (null: none).
    virtual QMenu *menu() = 0;
    void setSelecting(bool selecting) override;

    // The row height: the smaller one when the fax has no remarks.
    static int heightFor(const ZTFaxModel *fax, int plain, int withRemarks);

    ZTLabel *pageLabel() const { return m_pageLabel; }
    ZTLabel *timeLabel() const { return m_timeLabel; }
    ZTLabel *remarkLabel() const { return m_remarkLabel; }
    ZTImageView *pageBGImageView() const { return m_pageBGImageView; }
    ZTImageView *priorityImageView() const { return m_priorityImageView; }
    ZTFaxDirectionView *directionLabel() const { return m_directionLabel; }
    QString pageImageName() const { return m_pageImageName; }
    QString priorityImageName() const { return m_priorityImageName; }

protected:
    void initSubviews() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    virtual void appearanceChanged() {}

    bool isDark() const { return m_dark; }
    void makePriorityView();
    void makeDirectionView();
    void setupPageCount();
    void setupPriority();
    void setupTime();
    // Favourite and recycle-bin rows: "sender/receiver → counterpart".
    void setupDirection();
    // Lays the page picture at x and its count left of it; answers the count's left edge.
    int layoutPage(int x, int y);

    ZTFaxModelPtr m_fax;
    ZTLabel *m_timeLabel = nullptr;
    ZTLabel *m_remarkLabel = nullptr;
    ZTLabel *m_pageLabel = nullptr;
    ZTImageView *m_pageBGImageView = nullptr;
    ZTImageView *m_priorityImageView = nullptr;
    ZTFaxDirectionView *m_directionLabel = nullptr;
    QString m_pageImageName;
    QString m_priorityImageName;

private:
    bool m_dark = false;
};
