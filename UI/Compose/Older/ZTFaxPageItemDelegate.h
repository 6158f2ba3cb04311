#pragma once

#include <memory>

class ZTFaxPage;
class ZTFaxPageItem;
using ZTFaxPagePtr = std::shared_ptr<ZTFaxPage>;

// What a page thumbnail of the older compose window asks of its owner.
// Every operation is optional: the defaults answer false ("not implemented").
class ZTFaxPageItemDelegate
{
public:
    virtual ~ZTFaxPageItemDelegate() = default;

    virtual bool faxPageItemPreview(ZTFaxPageItem *, const ZTFaxPagePtr &) { return false; }
    virtual bool faxPageItemEditCoverInfo(ZTFaxPageItem *, const ZTFaxPagePtr &) { return false; }
    virtual bool faxPageItemEdit(ZTFaxPageItem *, const ZTFaxPagePtr &) { return false; }
    virtual bool faxPageItemRemove(ZTFaxPageItem *, const ZTFaxPagePtr &) { return false; }
};
