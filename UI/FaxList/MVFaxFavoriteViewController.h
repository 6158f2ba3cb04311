#pragma once

#include "FaxList/MVFaxMixedListViewController.h"

// The favourites list (list type 8): every server's favourites, newest
// favourite first, one MVFaxFavoriteCell each; a row grows when its fax
// gets remarks. Its multi-select toolbar has only its done button.
class MVFaxFavoriteViewController : public MVFaxMixedListViewController
{
    Q_OBJECT
public:
    explicit MVFaxFavoriteViewController(QWidget *parent = nullptr);
    quint64 faxListType() const override { return ZTFaxManager::ListFavorite; }

    void faxStatusDidChange(const ZTFaxModelPtr &fax);

protected:
    QWidget *dequeueCell() override;
    void tableViewDidLoad() override;
    void initCallbacks() override;
};
