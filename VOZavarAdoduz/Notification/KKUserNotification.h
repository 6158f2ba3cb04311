#pragma once

#include "Notification/KKDateComponents.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <optional>

// The description of one desktop notification handed to
// KKUserNotificationCenter. Texts are plain text: whatever they hold (names
// from fax servers included) is shown as it stands, never as markup.
struct KKUserNotification
{
    // Filled with a new UUID at delivery when empty.
    QString identifier;
    QString title;
    QString subtitle;
    QString body;
    // When to deliver; unset: at once.
    std::optional<QDateTime> deliveryDate;
    // Delivered again at every match; wins over deliveryDate.
    std::optional<KKDateComponents> deliveryRepeatInterval;
    // Handed back on a click.
    QVariantMap userInfo;
    // Null: no such button.
    QString actionButtonTitle;
    QString cancelButtonTitle;
};
