/*
 * Shows the badge as a count on the program's launcher entry by broadcasting a LauncherEntry
 * Update signal over D-Bus. The application URI is fixed at construction from the desktop file
 * name. Each setBadgeLabel call sends one signal carrying the count and whether it is visible.
 */
#include "Foundation/ZTLauncherEntryBadgeBackend.h"

#include <QDBusMessage>
#include <QGuiApplication>
#include <QVariantMap>

ZTLauncherEntryBadgeBackend::ZTLauncherEntryBadgeBackend(const QString &desktopFileName,
                                                         const QDBusConnection &connection)
    : m_connection(connection)
{
    QString name = desktopFileName;
    if (name.isEmpty() && qGuiApp)
        name = QGuiApplication::desktopFileName();
    if (name.isEmpty())
        name = QStringLiteral("merova");
    if (!name.endsWith(QStringLiteral(".desktop")))
        name += QStringLiteral(".desktop");
    m_applicationURI = QStringLiteral("application://") + name;
}

void ZTLauncherEntryBadgeBackend::setBadgeLabel(const QString &label)
{
    if (!m_connection.isConnected())
        return;
    bool isNumber = false;
    qint64 count = label.toLongLong(&isNumber);
    // ZTDockTile's overflow label is not a number, so it is mapped to 1000 to keep the count
    // showing.
    if (label == QStringLiteral("999+")) {
        count = 1000;
        isNumber = true;
    }
    // An empty or non-numeric label, or a count of 0 or less, hides the count and sends 0.
    const bool visible = isNumber && count > 0;
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/com/merova/Merova/LauncherEntry"),
                                                     QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    signal << m_applicationURI
           << QVariantMap{{QStringLiteral("count"), visible ? count : qint64(0)},
                          {QStringLiteral("count-visible"), visible}};
    m_connection.send(signal);
}
