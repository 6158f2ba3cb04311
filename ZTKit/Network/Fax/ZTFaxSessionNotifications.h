#pragma once

#include <QString>

// Posted with the fax (a ZTFaxModelPtr) by the upload and status sessions.
// A fax's status, upload progress or server values changed.
inline const QString kZTFaxStatusChangedNotificaion = QStringLiteral("kZTFaxStatusChangedNotificaion");
// An outbox fax is leaving and re-entering the outbox lists (its place may change).
inline const QString kZTOutboxFaxRemoveNotification = QStringLiteral("kZTOutboxFaxRemoveNotification");
inline const QString kZTOutboxFaxInsertNotificaion = QStringLiteral("kZTOutboxFaxInsertNotificaion");
// An outbox fax has just been sent or has failed.
inline const QString kZTFaxSendResultChangedNotificaion = QStringLiteral("kZTFaxSendResultChangedNotificaion");
