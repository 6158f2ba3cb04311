#pragma once

#include <QString>

// Notifications about one server, posted with the server's record as object.
// A server's connection status changed (a login, or the connection was lost).
inline const QString kZTDeviceStatusChangedNotification = QStringLiteral("kZTDeviceStatusChangedNotification");
// A server's stored values changed (name, account, extension, permission, ...).
inline const QString kZTDeviceUpdatedNotification = QStringLiteral("kZTDeviceUpdatedNotification");
// The server's keep-alive session is to log in again with the stored account.
inline const QString kZTDeviceReconnectNotification = QStringLiteral("kZTDeviceReconnectNotification");
