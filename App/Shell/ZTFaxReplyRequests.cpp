#include "Shell/ZTFaxReplyRequests.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Network/Fax/ZTFaxStateChanges.h"

namespace ZTFaxReplyRequests {

void observe(QObject *context, OpenCompose open)
{
    ZTObject::observeNotification(context, QStringLiteral("kZTReplyFaxNotification"),
                                  [open](const ZTNotification &notification) {
                                      const auto fax = notification.object.value<ZTFaxModelPtr>();
                                      if (!fax)
                                          return;
                                      ZTFaxStateChanges::modifyStatus(fax, 13, nullptr);
                                      auto phone = std::make_shared<ZTContactsPhoneModel>();
                                      phone->setTempContactsName(fax->getContactsNames());
                                      phone->setNumber(fax->type() == 1 ? fax->callerID() : fax->phoneNumber());
                                      open(2, fax, {phone});
                                  });
    ZTObject::observeNotification(context, QStringLiteral("kZTForwardFaxNotification"),
                                  [open](const ZTNotification &notification) {
                                      const auto fax = notification.object.value<ZTFaxModelPtr>();
                                      if (!fax)
                                          return;
                                      ZTFaxStateChanges::modifyStatus(fax, 14, nullptr);
                                      open(1, fax, {});
                                  });
}

} // namespace ZTFaxReplyRequests
