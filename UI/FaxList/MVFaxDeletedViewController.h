#pragma once

#include "FaxList/MVFaxMixedListViewController.h"

// The recycle bin (list type 4): the selected servers' deleted faxes,
// latest deletion first, one MVFaxDeletedCell each. Selected faxes can be
// deleted for good or restored; the fax page empties the bin through it.
class MVFaxDeletedViewController : public MVFaxMixedListViewController
{
    Q_OBJECT
public:
    explicit MVFaxDeletedViewController(QWidget *parent = nullptr);
    quint64 faxListType() const override { return ZTFaxManager::ListDeleted; }

    void askDeleteFaxs();
    void deleteSelectedFaxs();
    void restoreFaxs();
    // Asks, then deletes the listed faxes for good and reads the bin anew
    // from the fax manager.
    void clearDeletedFaxes();

protected:
    QWidget *dequeueCell() override;
    void tableViewDidLoad() override;
    void initSubviews() override;
};
