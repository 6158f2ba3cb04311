#pragma once

class ZTContactsListView;
class ZTContactsModel;

#include <memory>

// What the older contacts list tells its host. Both have empty defaults, so
// a host answers only what its mode needs.
class ZTContactsListViewDelegate
{
public:
    virtual ~ZTContactsListViewDelegate() = default;
    // Single mode: a click on a contact row, every time (also the same row again).
    virtual void contactsListViewSelectedContacts(ZTContactsListView *listView,
                                                  const std::shared_ptr<ZTContactsModel> &contacts)
    {
        (void)listView;
        (void)contacts;
    }
    // Multi-select mode: after a row or number tick changed.
    virtual void contactsListViewSelectionDidChange(ZTContactsListView *listView) { (void)listView; }
};
