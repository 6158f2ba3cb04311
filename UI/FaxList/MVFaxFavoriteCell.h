#pragma once

#include "FaxList/MVFaxMixedListCell.h"

// The row of the favourites list: the shared mixed-list row with the status
// mark over a sent fax's icon, and the favourites menu (reply, forward,
// remove from favourites, distribute when allowed, remarks, delete). No
// menu while the list is multi-selecting.
class MVFaxFavoriteCell : public MVFaxMixedListCell
{
    Q_OBJECT
public:
    explicit MVFaxFavoriteCell(QWidget *parent = nullptr);

    QMenu *menu() override;

    void reply();
    void forwarding();
    void favorite();
    void distribute();
    void remarks();
    void askDelete();

protected:
    bool showsStatusMark() const override { return true; }
};
