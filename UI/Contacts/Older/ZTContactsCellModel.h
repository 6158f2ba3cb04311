#pragma once

#include "Contacts/Older/ZTContactsPhoneCellModel.h"
#include "Model/Contacts/ZTContactsModel.h"

#include <QList>
#include <memory>

// The state of one contact row of the older contacts list: the contact, the
// section it was made for, the list's mode as the row knows it, whether it
// is expanded (its numbers listed under it), its own tick (rows with fewer
// than two numbers) and the ticks of its numbers, built on demand.
class ZTContactsCellModel
{
public:
    ZTContactsModelPtr contacts;
    qint64 sectionIndex = 0;
    bool isMultiselect = false;
    bool isShowMore = false;
    bool isSelected = false;
    // Click guard: set for a moment after an accepted click in multi-select mode.
    bool isOpening = false;
    QList<ZTContactsPhoneCellModelPtr> phoneCellInfoList;

    // Two or more numbers: the row expands instead of taking a tick.
    bool hasMore() const;
    // Multi-select mode only: one entry per number of the contact, in order;
    // a number that had an entry before keeps its tick.
    void initPhoneCellInfoList();
    // Every number of the contact has a ticked entry (the row's own tick and
    // entries for a row with fewer than two numbers).
    bool isFullySelected() const;
};

using ZTContactsCellModelPtr = std::shared_ptr<ZTContactsCellModel>;
