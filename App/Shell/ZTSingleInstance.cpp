#include "Shell/ZTSingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

constexpr char kRaiseMessage[] = "raise\n";

} // namespace

ZTSingleInstance::ZTSingleInstance(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_dataFolder(dataFolder)
{
    // One name per data folder (and so per user), short enough for a socket path.
    const QByteArray digest = QCryptographicHash::hash(QDir(dataFolder).absolutePath().toUtf8(),
                                                       QCryptographicHash::Sha256)
                                  .toHex()
                                  .left(16);
    m_serverName = QStringLiteral("merova-") + QString::fromLatin1(digest);
}

ZTSingleInstance::~ZTSingleInstance() = default;

bool ZTSingleInstance::claim()
{
    QDir().mkpath(m_dataFolder);
    m_lock = std::make_unique<QLockFile>(QDir(m_dataFolder).filePath(QStringLiteral(".merova.lock")));
    // A lock left by a crashed process is recognised as stale and taken over.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(100)) {
        listen();
        return true;
    }
    askRunningInstanceToRaise();
    m_lock.reset();
    return false;
}

void ZTSingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        // A socket left by a crashed process: we hold the lock, so it is ours to replace.
        QLocalServer::removeServer(m_serverName);
        m_server->listen(m_serverName);
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().startsWith("raise") && m_raise)
                    m_raise();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool ZTSingleInstance::askRunningInstanceToRaise() const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(kRaiseMessage);
    socket.waitForBytesWritten(1000);
    socket.waitForDisconnected(1000);
    return true;
}
