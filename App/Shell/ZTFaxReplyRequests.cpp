/*
 * Turns reply and forward notifications on a page into compose-window requests. A reply changes
 * the fax's status and opens a type 2 compose window for one temporary contact. A forward goes
 * through ZTFaxForwarding and changes the status and opens a type 1 window only once the file is
 * here.
 */
#include "Shell/ZTFaxReplyRequests.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Network/Fax/ZTFaxStateChanges.h"
#include "Shell/ZTFaxForwarding.h"

#include <QWidget>

namespace ZTFaxReplyRequests {

void observe(QWidget *page, OpenCompose open)
{
    ZTObject::observeNotification(page, QStringLiteral("kZTReplyFaxNotification"),
                                  [open](const ZTNotification &notification) {
                                      const auto fax = notification.object.value<ZTFaxModelPtr>();
                                      if (!fax)
                                          return;
                                      // The status change is made before the compose window opens,
                                      // with no completion callback.
                                      ZTFaxStateChanges::modifyStatus(fax, 13, nullptr);
                                      auto phone = std::make_shared<ZTContactsPhoneModel>();
                                      phone->setTempContactsName(fax->getContactsNames());
                                      // For fax type 1 the number comes from the caller ID,
                                      // otherwise from the fax's own number. The fax's contact
                                      // names become a temporary name on the phone.
                                      phone->setNumber(fax->type() == 1 ? fax->callerID() : fax->phoneNumber());
                                      open(2, fax, {phone});
                                  });
    ZTObject::observeNotification(page, QStringLiteral("kZTForwardFaxNotification"),
                                  [page, open](const ZTNotification &notification) {
                                      // A null fax is handed on as it is: forwardWhenFileIsHere
                                      // returns at once without forwarding.
                                      const auto fax = notification.object.value<ZTFaxModelPtr>();
                                      // Marked forwarded only once its pages are here to forward.
                                      ZTFaxForwarding::forwardWhenFileIsHere(fax, page, [open](const ZTFaxModelPtr &here) {
                                          // Both the status change and the compose window wait for
                                          // the file, so a fax whose file never arrives is not
                                          // marked.
                                          ZTFaxStateChanges::modifyStatus(here, 14, nullptr);
                                          open(1, here, {});
                                      });
                                  });
}

} // namespace ZTFaxReplyRequests
