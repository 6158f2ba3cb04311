#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

// One Merova per user and data folder: the first process holds a lock file in
// the data folder and listens on a local socket; a later start finds the lock
// taken, asks the first process to come forward and gives up, so the same
// database is never opened twice.
class ZTSingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit ZTSingleInstance(const QString &dataFolder, QObject *parent = nullptr);
    ~ZTSingleInstance() override;

    // True when this process is the one instance; false after the running one
    // was asked to raise its window.
    bool claim();

    // Runs whenever a later start asks this instance to come forward.
    void setRaiseHandler(std::function<void()> handler) { m_raise = std::move(handler); }

    QString serverName() const { return m_serverName; }

private:
    bool askRunningInstanceToRaise() const;
    void listen();

    QString m_dataFolder;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    std::function<void()> m_raise;
};
