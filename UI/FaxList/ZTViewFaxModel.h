#pragma once

#include "Model/Fax/ZTFaxModel.h"

#include <memory>

class ZTViewFaxModel;
using ZTViewFaxModelPtr = std::shared_ptr<ZTViewFaxModel>;

// A request to view a fax at a page, coming from one list (1 inbox, 2 outbox,
// 4 recycle bin, 8 favourites). Viewing an unread received fax marks it read
// and lowers its server's unread count; the request then announces itself
// with kZTFaxShowNotification (object: the request) to the pages that show
// faxes. Main thread only.
class ZTViewFaxModel : public std::enable_shared_from_this<ZTViewFaxModel>
{
public:
    ZTViewFaxModel(ZTFaxModelPtr fax, quint64 listType, qint64 pageIndex)
        : m_fax(std::move(fax)), m_listType(listType), m_pageIndex(pageIndex)
    {
    }

    // Makes a request and views it; the caller keeps nothing.
    static void viewFax(const ZTFaxModelPtr &fax, quint64 listType, qint64 pageIndex);

    // Read mark, unread count and notifications: status, then count, then show.
    void view();

    ZTFaxModelPtr fax() const { return m_fax; }
    qint64 pageIndex() const { return m_pageIndex; }
    quint64 listType() const { return m_listType; }

    // A count lowered by one that never wraps below 0.
    static quint64 loweredCount(quint64 count) { return count > 0 ? count - 1 : 0; }

private:
    ZTFaxModelPtr m_fax;
    quint64 m_listType = 0;
    qint64 m_pageIndex = 0;
};
