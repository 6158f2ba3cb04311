#pragma once

#include <QString>

// Requests between the device screens and the pages that answer them; the
// object is the ZTDeviceModelPtr concerned.
// A row or menu asks to delete a server (after a question, by the device page).
inline const QString kZTDeviceDeleteNotification = QStringLiteral("kZTDeviceDeleteNotification");
// A fax list row asks to listen to its server's line.
inline const QString kZTMonitorDeviceNotification = QStringLiteral("kZTMonitorDeviceNotification");
// The add button asks the shell for its add-device window (no object).
inline const QString kZTShowAddDeviceWindowNotification = QStringLiteral("kZTShowAddDeviceWindowNotification");
// After an account change: the home window shows the inbox (no object).
inline const QString kZTDisplayInboxNotification = QStringLiteral("kZTDisplayInboxNotification");
