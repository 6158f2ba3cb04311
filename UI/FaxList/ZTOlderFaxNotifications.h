#pragma once

#include <QString>

// The requests between the older fax rows, boxes and page. The multiple-
// selection and restore requests carry the fax (ZTFaxModelPtr) as object.
inline const QString kZTInboxMultipleSelectionNotification = QStringLiteral("kZTInboxMultipleSelectionNotification");
inline const QString kZTOutboxMultipleSelectionNotification = QStringLiteral("kZTOutboxMultipleSelectionNotification");
inline const QString kZTDeletedMultipleSelectionNotification = QStringLiteral("kZTDeletedMultipleSelectionNotification");
inline const QString kZTRestoreFaxNotification = QStringLiteral("kZTRestoreFaxNotification");
// The page's clear button asks the recycle bin to empty itself (no object).
inline const QString kZTClearDeletedFaxesNotification = QStringLiteral("kZTClearDeletedFaxesNotification");
// A desktop notice about a fax (object: the fax, or none for several new faxes).
inline const QString kZTShowFaxNotificationAlert = QStringLiteral("kZTShowFaxNotificationAlert");
