/*
 * Carries a view request from a list to the fax pages: view() first marks an unread inbox fax
 * read, stores that status and lowers its device's unread count, then posts kZTFaxShowNotification
 * with the request as object.
 */
#include "FaxList/ZTViewFaxModel.h"

#include "Database/ZTDAO.h"
#include "FaxList/MVFaxListNotifications.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"

#include <QVariant>

void ZTViewFaxModel::viewFax(const ZTFaxModelPtr &fax, quint64 listType, qint64 pageIndex)
{
    // Made shared so that view() can post this very object through weak_from_this.
    auto request = std::make_shared<ZTViewFaxModel>(fax, listType, pageIndex);
    request->view();
}

void ZTViewFaxModel::view()
{
    if (m_fax && m_fax->status() == ZTFaxModel::StatusUnread && m_fax->type() == ZTFaxModel::TypeInbox) {
        m_fax->setStatus(ZTFaxModel::StatusRead);
        // Only the status column is written back.
        m_fax->updateWithColumns({QStringLiteral("status")});
        if (const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager()) {
            if (const ZTDeviceModelPtr device = manager->devicesMap().value(m_fax->deviceHexID()))
                device->setUnreadInboxFaxCount(loweredCount(device->unreadInboxFaxCount()));
        }
        ZTObject::postNotificationName(kZTFaxStatusChangedNotificaion, QVariant::fromValue(m_fax));
        ZTObject::postNotificationName(kZTInboxFaxUnreadCountUpdatedNotification);
    }
    // A shared request is posted itself; one made on the stack as a copy.
    ZTViewFaxModelPtr self = weak_from_this().lock();
    if (!self)
        self = std::make_shared<ZTViewFaxModel>(m_fax, m_listType, m_pageIndex);
    ZTObject::postNotificationName(kZTFaxShowNotification, QVariant::fromValue(self));
}
