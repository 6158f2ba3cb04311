#pragma once

#include "Foundation/ZTBadgeBackend.h"

#include <QDBusConnection>
#include <QString>

// The badge of the program's launcher in docks and task bars that follow the
// launcher-entry convention (a "com.canonical.Unity.LauncherEntry" Update
// signal on the session bus). Numbers show as a count; "999+" as 1000; any
// other label hides the count. Without a session bus nothing happens.
class ZTLauncherEntryBadgeBackend : public ZTBadgeBackend
{
public:
    explicit ZTLauncherEntryBadgeBackend(const QString &desktopFileName = QString(),
                                         const QDBusConnection &connection = QDBusConnection::sessionBus());
    void setBadgeLabel(const QString &label) override;

private:
    QString m_applicationURI;
    QDBusConnection m_connection;
};
