#include "Shell/ZTSingleInstance.h"

#include "Expand/File/ZTFileFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Log/ZTLogHelper.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryFile>
#include <QThread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char kRaiseMessage[] = "raise\n";
// A running instance listens right after it takes the lock; a start that
// comes in between tries again for this long.
constexpr int kRaiseAttempts = 10;
constexpr int kRaiseAttemptPauseMs = 100;

QString runtimeFolder()
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR");
}

// Every private place the instance of `dataFolder` may listen in, best first.
QStringList socketPaths(const QString &dataFolder, const QString &runtime)
{
    const QString absolute = QDir(dataFolder).absolutePath();
    // One name per data folder, so each data folder is an instance of its own.
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    QStringList paths;
    const auto offer = [&](const QString &folder, const QString &name) {
        const QString path = QDir(folder).filePath(name);
        if (ZTIsPrivateDirectory(folder) && QFile::encodeName(path).size() <= ZTSingleInstance::maximumSocketPathLength())
            paths.append(path);
    };
    offer(runtime, QStringLiteral("merova-%1.socket").arg(digest));
    offer(absolute, QStringLiteral(".merova.socket"));
    return paths;
}

} // namespace

ZTSingleInstance::ZTSingleInstance(const QString &dataFolder, QObject *parent)
    : QObject(parent),
      m_dataFolder(QDir(dataFolder).absolutePath())
{
}

ZTSingleInstance::~ZTSingleInstance() = default;

int ZTSingleInstance::maximumSocketPathLength()
{
    return int(sizeof(sockaddr_un::sun_path)) - 1; // room for the closing NUL
}

QString ZTSingleInstance::socketPath(const QString &dataFolder, const QString &runtimeFolder)
{
    return socketPaths(dataFolder, runtimeFolder).value(0);
}

QString ZTSingleInstance::lockFilePath() const
{
    return QDir(m_dataFolder).filePath(QStringLiteral(".merova.lock"));
}

ZTSingleInstance::Claim ZTSingleInstance::claim()
{
    m_failure.clear();
    QString reason;
    if (!ZTCreatePrivateDirectory(m_dataFolder, &reason)) {
        m_failure = folderFailure(reason);
        return Claim::Failed;
    }
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // A lock left by a crashed process is recognised as stale and taken over.
    m_lock->setStaleLockTime(0);
    bool locked = m_lock->tryLock(100);
    // A lock file nobody can read (cut short by a full disk, say) names no
    // running Merova: it is removed, unless a live process still holds it.
    if (!locked && m_lock->error() == QLockFile::LockFailedError && !lockHeldElsewhereIsReadable()
        && m_lock->removeStaleLockFile())
        locked = m_lock->tryLock(100);
    if (locked) {
        // It names this machine and process: the user's alone.
        QFile::setPermissions(lockFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        listen();
        return Claim::Claimed;
    }

    const QLockFile::LockError error = m_lock->error();
    m_lock.reset();
    if (error == QLockFile::LockFailedError) {
        // Held by a live Merova: only then is this start another instance.
        if (askRunningInstanceToRaise())
            return Claim::HandedOver;
        m_failure = ZTLocalizedStringWithArguments(QStringLiteral("tips_merova_running_not_answering"),
                                                   {QDir::toNativeSeparators(m_dataFolder)});
        return Claim::Failed;
    }
    // The lock file could not be made: say what stops writes in the folder.
    QTemporaryFile probe(QDir(m_dataFolder).filePath(QStringLiteral(".merova-probe-XXXXXX")));
    if (!probe.open())
        reason = probe.errorString();
    else if (probe.write("probe") != 5 || !probe.flush())
        reason = probe.errorString();
    else
        reason = error == QLockFile::PermissionError ? QStringLiteral("Permission denied")
                                                     : QStringLiteral("the lock file could not be written");
    m_failure = folderFailure(reason);
    return Claim::Failed;
}

QString ZTSingleInstance::folderFailure(const QString &reason) const
{
    ZTLog(QStringLiteral("DATA FOLDER UNUSABLE:%1\n%2").arg(m_dataFolder, reason));
    return ZTLocalizedStringWithArguments(QStringLiteral("tips_data_folder_unusable"),
                                          {QDir::toNativeSeparators(m_dataFolder), reason});
}

bool ZTSingleInstance::lockHeldElsewhereIsReadable() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    return m_lock && m_lock->getLockInfo(&pid, &host, &application);
}

void ZTSingleInstance::listen()
{
    m_serverName = socketPath(m_dataFolder, runtimeFolder());
    if (m_serverName.isEmpty()) {
        // A later start then cannot raise this one; it says so instead.
        ZTLog(QStringLiteral("NO PRIVATE PLACE FOR THE INSTANCE SOCKET:%1").arg(m_dataFolder));
        return;
    }
    m_server = new QLocalServer(this);
    // The folder keeps others out, so the socket needs no access options
    // (which would also lengthen its path through a temporary folder).
    m_server->setSocketOptions(QLocalServer::NoOptions);
    if (!m_server->listen(m_serverName)) {
        // A socket left by a crashed process: we hold the lock, so it is ours to replace.
        QLocalServer::removeServer(m_serverName);
        if (!m_server->listen(m_serverName))
            ZTLog(QStringLiteral("INSTANCE SOCKET FAILED:%1").arg(m_server->errorString()));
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
    // The running instance may have been started with another runtime folder
    // (or none): every private place is tried.
    const QStringList paths = socketPaths(m_dataFolder, runtimeFolder());
    for (int attempt = 0; attempt < kRaiseAttempts; ++attempt) {
        for (const QString &path : paths) {
            QLocalSocket socket;
            socket.connectToServer(path);
            if (!socket.waitForConnected(1000))
                continue;
            socket.write(kRaiseMessage);
            socket.waitForBytesWritten(1000);
            socket.waitForDisconnected(1000);
            return true;
        }
        QThread::msleep(kRaiseAttemptPauseMs);
    }
    return false;
}
