#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

// One named notification as the core posts it to the screens.
struct ZTNotification
{
    QString name;
    QVariant object;      // the sender's payload: a record, a number, a map, or nothing
    QVariantMap userInfo;
};

using ZTNotificationHandler = std::function<void(const ZTNotification &)>;
