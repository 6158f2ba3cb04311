#pragma once

#include "FaxList/MVFaxMixedListCell.h"

// The row of the recycle bin: the shared mixed-list row (no status mark)
// with the recycle-bin menu: restore, multi-select, delete for good. No menu
// while the list is multi-selecting.
class MVFaxDeletedCell : public MVFaxMixedListCell
{
    Q_OBJECT
public:
    explicit MVFaxDeletedCell(QWidget *parent = nullptr);

    QMenu *menu() override;

    // Out of the recycle bin; nothing for a fax no longer in it.
    void restore();
    void askDelete();
};
