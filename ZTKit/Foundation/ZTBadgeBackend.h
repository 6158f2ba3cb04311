#pragma once

#include <QString>

// Where the program's badge (the unread count) is shown: a launcher entry, a
// tray icon supplied by the screens, or a recorder in tests.
class ZTBadgeBackend
{
public:
    virtual ~ZTBadgeBackend() = default;
    // An empty label removes the badge.
    virtual void setBadgeLabel(const QString &label) = 0;
};
