#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

// One Merova per user and data folder: the first process holds a lock file in
// the data folder and listens on a local socket; a later start finds the lock
// held by a live Merova, asks it to come forward and gives up, so the same
// database is never opened twice.
//
// Both places are the user's alone: the data folder is made (or tightened to)
// owner-only, the lock file too, and the socket lies in the user's private
// runtime folder, or else in the data folder, never in a shared one where
// another user could take its name first.
class ZTSingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Claim {
        Claimed,    // this process is the one instance
        HandedOver, // a running one was asked to come forward
        Failed,     // neither: failure() says why
    };

    explicit ZTSingleInstance(const QString &dataFolder, QObject *parent = nullptr);
    ~ZTSingleInstance() override;

    Claim claim();
    // What the user is told when the claim failed; null otherwise.
    QString failure() const { return m_failure; }

    // Runs whenever a later start asks this instance to come forward.
    void setRaiseHandler(std::function<void()> handler) { m_raise = std::move(handler); }

    // The socket's full path; empty when no private place has a path short
    // enough for a local socket (there is then no raise channel).
    QString serverName() const { return m_serverName; }
    QString lockFilePath() const;

    // Where the instance of `dataFolder` listens: inside `runtimeFolder` when
    // that is a folder of the user's that nobody else may enter, else inside
    // the data folder under the same rule; empty when neither qualifies or the
    // path would be too long for a local socket.
    static QString socketPath(const QString &dataFolder, const QString &runtimeFolder);
    // The longest socket path the system takes, in bytes.
    static int maximumSocketPathLength();

private:
    bool askRunningInstanceToRaise() const;
    bool lockHeldElsewhereIsReadable() const;
    QString folderFailure(const QString &reason) const;
    void listen();

    QString m_dataFolder;
    QString m_serverName;
    QString m_failure;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    std::function<void()> m_raise;
};
