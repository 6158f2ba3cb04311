#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A private home folder for a test or benchmark process: HOME and XDG_*
// point into a temporary folder (with "Documents"), so nothing touches the
// developer's own settings and data. Made before the application object.
class ZTPrivateHome
{
public:
    explicit ZTPrivateHome(const QString &prefix)
        : m_home(QDir::tempPath() + QLatin1Char('/') + prefix + QStringLiteral("-XXXXXX"))
    {
        if (m_home.isValid())
            pointHomeAt(m_home.path());
    }

    // Points HOME and XDG_* into `root` (made when missing). A process started
    // by a test to run a second program start shares its home this way.
    static void pointHomeAt(const QString &rootPath)
    {
        const QByteArray root = rootPath.toLocal8Bit();
        qputenv("HOME", root);
        qputenv("XDG_CONFIG_HOME", root + "/.config");
        qputenv("XDG_DATA_HOME", root + "/.local/share");
        qputenv("XDG_CACHE_HOME", root + "/.cache");
        qputenv("XDG_RUNTIME_DIR", root + "/.runtime");
        // Qt refuses a runtime folder others may read.
        const QString runtime = QString::fromLocal8Bit(root + "/.runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(QString::fromLocal8Bit(root + "/Documents"));
    }

    bool isValid() const { return m_home.isValid(); }

private:
    QTemporaryDir m_home;
};
