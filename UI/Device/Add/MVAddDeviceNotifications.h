#pragma once

#include <QString>

// The Add button of a found server's row; object: the ZTDeviceModelPtr.
inline const QString kZTAddFindDeviceNotification = QStringLiteral("kZTAddFindDeviceNotification");
