#pragma once

#include "Model/Fax/ZTFaxNotifications.h"

#include <QString>

// Posted with the fax (a ZTFaxModelPtr) when a state change moves it between
// the fax lists, so the list screens insert, remove or redraw it. The status
// and outbox names are in Network/Fax/ZTFaxSessionNotifications.h, the
// removal of a recycled fax's row in ZTFaxModel.h.
inline const QString kZTInboxFaxInsertNotificaion = QStringLiteral("kZTInboxFaxInsertNotificaion");
inline const QString kZTInboxFaxRemoveNotification = QStringLiteral("kZTInboxFaxRemoveNotification");
inline const QString kZTFavoriteFaxInsertNotificaion = QStringLiteral("kZTFavoriteFaxInsertNotificaion");
inline const QString kZTFavoriteFaxRemoveNotification = QStringLiteral("kZTFavoriteFaxRemoveNotification");
inline const QString kZTDeletedFaxInsertNotificaion = QStringLiteral("kZTDeletedFaxInsertNotificaion");
// kZTInboxFaxUnreadCountUpdatedNotification: Model/Fax/ZTFaxNotifications.h.
// Deleting a fax of a server's history for good: before, after, refused by
// the server, failed otherwise.
inline const QString kZTFaxWillDeletePermanentlyNotification = QStringLiteral("kZTFaxWillDeletePermanentlyNotification");
inline const QString kZTFaxDeletedPermanentlyNotification = QStringLiteral("kZTFaxDeletedPermanentlyNotification");
inline const QString kZTFaxNotAllowDeletePermanentlyNotification =
    QStringLiteral("kZTFaxNotAllowDeletePermanentlyNotification");
inline const QString kZTFaxDeletePermanentlyFailedNotification =
    QStringLiteral("kZTFaxDeletePermanentlyFailedNotification");
