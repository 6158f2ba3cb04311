#pragma once

#include "FaxList/MVFaxListBaseViewController.h"
#include "Service/Manager/ZTFaxManager.h"

// What the favourites and the recycle-bin lists share over the list base:
// the table set-up for 60/75-point rows of one cell class, the view's
// background, paging at the bottom, and the finish after removing selected
// faxes (the list reloads from the fax manager once it is empty).
class MVFaxMixedListViewController : public MVFaxListBaseViewController
{
    Q_OBJECT
public:
    explicit MVFaxMixedListViewController(QWidget *parent = nullptr);

    int numberOfRows() override;
    QWidget *cellForRow(int row) override;
    double heightOfRow(int row) override;

protected:
    // The row class's new or reused cell.
    virtual QWidget *dequeueCell() = 0;
    void initSubviews() override;
    void initCallbacks() override;
    void updateAppearance() override;
    // After faxes left the list: reloads the list from the fax manager when
    // it is empty (scrolled to the top), else redraws a table left blank.
    void removeSelectedFaxesCompleted();
};
