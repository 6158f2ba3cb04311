/*
 * Runs the program as a child process on a home folder of its own. ZTPrepareProgramHome creates
 * that home's private runtime folder and a settings file whose lookup URLs point at a closed
 * loopback port. ZTProgramEnvironment aims HOME and the XDG folders into the same home and selects
 * the offscreen platform. Callers wait with ZTWaitForCondition and finish with ZTStopProgram.
 */
#pragma once

// The program itself as a child process on a home folder of its own.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>
#include <functional>

inline QProcessEnvironment ZTProgramEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/.runtime"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// The private runtime folder, and settings whose lookups ask a closed
// loopback port, never the outside. "Documents" is left to the caller.
inline bool ZTPrepareProgramHome(const QString &home)
{
    const QString runtime = home + QStringLiteral("/.runtime");
    QDir().mkpath(runtime);
    // Owner-only permissions, as the XDG specification expects of a runtime folder.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(home + QStringLiteral("/.config/Merova"));
    QFile settings(home + QStringLiteral("/.config/Merova/Merova.ini"));
    if (!settings.open(QIODevice::WriteOnly))
        return false;
    // Every lookup goes to port 9 on loopback, so the child never reaches an outside service.
    settings.write("[Settings]\nVersionLookupURL=https://127.0.0.1:9/\nCloudServiceURL=https://127.0.0.1:9/\n"
                   "RemoteAddressLookupURL=https://127.0.0.1:9/\n");
    return true;
}

inline bool ZTWaitForCondition(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before the timeout, so one that already holds returns true even
    // with 0 ms. Polling sleeps 20 ms each round and runs no events.
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QThread::msleep(20);
    }
    return true;
}

inline void ZTStopProgram(QProcess &program)
{
    program.terminate();
    // terminate() asks the program to quit; if it has not finished within 10 s, kill() ends it,
    // with 5 s more to wait.
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(5000);
    }
}
