#pragma once

#include <memory>

class ZTRecipientCell;
class ZTRecipientModel;
using ZTRecipientModelPtr = std::shared_ptr<ZTRecipientModel>;

// What a recipient row asks of the compose window. Every operation is
// optional: the defaults answer false ("not implemented"), and a row lets a
// key it reports keep its usual meaning when the answer is false.
class ZTRecipientCellDelegate
{
public:
    // The list actions of the row's more menu.
    enum Action { ActionDelete = 0, ActionSelectRecipients = 1 };

    virtual ~ZTRecipientCellDelegate() = default;

    // Tab in the number field.
    virtual bool recipientCellNext(ZTRecipientCell *, const ZTRecipientModelPtr &) { return false; }
    // Return in the number field.
    virtual bool recipientCellEnter(ZTRecipientCell *, const ZTRecipientModelPtr &) { return false; }
    // The add button.
    virtual bool recipientCellInsert(ZTRecipientCell *, const ZTRecipientModelPtr &) { return false; }
    virtual bool recipientCellAction(ZTRecipientCell *, const ZTRecipientModelPtr &, int) { return false; }
};
