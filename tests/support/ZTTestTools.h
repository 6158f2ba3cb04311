#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <sys/stat.h>

// Files and the command-line programs (libtiff-tools, poppler-utils, qpdf)
// that tests check their output with. A test skips when its program is missing.
namespace ZTTestTools {

inline QString toolPath(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

struct ToolResult
{
    bool started = false;
    int exitCode = -1;
    QByteArray output; // stdout and stderr
};

// Runs the program to its end, a minute at most.
inline ToolResult runTool(const QString &program, const QStringList &arguments)
{
    ToolResult result;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    result.started = process.waitForStarted(10000);
    if (!result.started)
        return result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return result;
    }
    result.output = process.readAll();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

// The permission bits of a file or folder (07777 at most); -1 when it is not there.
inline int modeOf(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace ZTTestTools

#define ZT_REQUIRE_TOOL(program)                                                                                    \
    do {                                                                                                            \
        if (ZTTestTools::toolPath(QStringLiteral(program)).isEmpty())                                               \
            GTEST_SKIP() << program << " is not installed";                                                         \
    } while (false)
