#pragma once

#include "FaxViewer/MVFaxViewerController.h" // reply, forward and ask-delete requests
#include "Model/Fax/ZTFaxListNotifications.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/Fax/ZTFaxNotifications.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"
#include "Service/Manager/ZTFaxManager.h"

#include <QString>

// The list names the core does not post yet: a list only listens for them.
inline const QString kZTDeletedFaxReloadNotificaion = QStringLiteral("kZTDeletedFaxReloadNotificaion");
inline const QString kZTFavoriteFaxReloadNotificaion = QStringLiteral("kZTFavoriteFaxReloadNotificaion");

// Fax-action requests of the rows, with the fax (ZTFaxModelPtr) as object.
inline const QString kZTFaxEditRemarksNotification = QStringLiteral("kZTFaxEditRemarksNotification");
inline const QString kZTFaxDistributeNotification = QStringLiteral("kZTFaxDistributeNotification");

// A request to view a fax; the object is the request (ZTViewFaxModelPtr).
inline const QString kZTFaxShowNotification = QStringLiteral("kZTFaxShowNotification");

// The insert, remove and reload names of a list type; empty names for any other type.
struct MVFaxListNotificationNames
{
    QString insert;
    QString remove;
    QString reload;

    static MVFaxListNotificationNames forListType(quint64 listType)
    {
        switch (listType) {
        case ZTFaxManager::ListInbox:
            return {kZTInboxFaxInsertNotificaion, kZTInboxFaxRemoveNotification, kZTInboxFaxReloadNotificaion};
        case ZTFaxManager::ListOutbox:
            return {kZTOutboxFaxInsertNotificaion, kZTOutboxFaxRemoveNotification, kZTOutboxFaxReloadNotificaion};
        case ZTFaxManager::ListDeleted:
            return {kZTDeletedFaxInsertNotificaion, kZTDeletedFaxRemoveNotification, kZTDeletedFaxReloadNotificaion};
        case ZTFaxManager::ListFavorite:
            return {kZTFavoriteFaxInsertNotificaion, kZTFavoriteFaxRemoveNotification, kZTFavoriteFaxReloadNotificaion};
        default:
            return {};
        }
    }
};
