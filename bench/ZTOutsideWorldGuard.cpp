/*
 * Implements the guard as a local server on a port the system picks; its connections are counted
 * and dropped, and the settings' outside URLs are pointed at it.
 */
#include "ZTOutsideWorldGuard.h"

#include "Foundation/ZTAppSettings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QUrl>

ZTOutsideWorldGuard::ZTOutsideWorldGuard()
{
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_attempts;
            socket->close();
            socket->deleteLater();
        }
    });
    // If listening fails, the URLs stay as they were, and isListening() reports it.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        return;
    const QUrl here(QStringLiteral("https://127.0.0.1:%1/").arg(m_server.serverPort()));
    ZTAppSettings::setCloudServiceURL(here);
    ZTAppSettings::setRemoteAddressLookupURL(here);
    ZTAppSettings::setVersionLookupURL(here);
}

void ZTOutsideWorldGuard::settle()
{
    // Always runs the full 300 ms, pumping events in slices of up to 50 ms.
    const QDeadlineTimer deadline(300);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

int ZTOutsideWorldGuard::attempts()
{
    settle();
    return m_attempts;
}
