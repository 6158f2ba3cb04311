#pragma once

#include <QList>
#include <functional>
#include <memory>

class QWidget;
class ZTContactsPhoneModel;
class ZTFaxModel;

// Turns the lists' and viewer's "reply" and "forward" requests into compose
// requests: the fax is marked replied (13) or forwarded (14) and the window
// that observes opens a compose window of type 2 (reply, to the fax's other
// party) or 1 (forward, with the fax's pages; see ZTFaxForwarding for a fax
// whose file is not here). Both main windows answer them.
namespace ZTFaxReplyRequests {

using OpenCompose = std::function<void(unsigned type, const std::shared_ptr<ZTFaxModel> &fax,
                                       const QList<std::shared_ptr<ZTContactsPhoneModel>> &phones)>;

// Observes both requests for as long as `page` lives; its window shows why a
// fax cannot be forwarded.
void observe(QWidget *page, OpenCompose open);

} // namespace ZTFaxReplyRequests
