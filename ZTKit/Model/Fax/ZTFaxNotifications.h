#pragma once

#include <QString>

// Posted with the fax (a ZTFaxModelPtr) for every block of its file that
// arrives and once more when the file is stored.
inline const QString kZTFaxDownloadFileNotification = QStringLiteral("kZTFaxDownloadFileNotification");
// Posted without object when a server's count of unread received faxes changed.
inline const QString kZTInboxFaxUnreadCountUpdatedNotification = QStringLiteral("kZTInboxFaxUnreadCountUpdatedNotification");
// Posted with the fax when its download was asked for again.
inline const QString kZTInboxFaxReloadNotificaion = QStringLiteral("kZTInboxFaxReloadNotificaion");
