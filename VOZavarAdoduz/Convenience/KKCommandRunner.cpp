/*
 * Runs command-line tools synchronously and returns what they print. resolve splits a command
 * string and accepts only an existing absolute path or a bare name found in the two system
 * folders. The string-returning runCommand collects standard output only. The completion form
 * resolves the command and hands off to executeTask, which collects output and error separately
 * and reports through the completion before returning. Refusals and launch failures give null
 * texts or the launch error text instead of output.
 */
#include "Convenience/KKCommandRunner.h"

#include "Expand/Log/ZTLogHelper.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace KKCommandRunner {

namespace {

// Searched in this order, so a tool in both folders resolves to the one in /usr/bin.
const char *const kSystemFolders[] = {"/usr/bin", "/usr/sbin"};

bool isFile(const QString &path)
{
    const QFileInfo info(path);
    // A folder or a missing path is not accepted as a tool.
    return info.exists() && info.isFile();
}

QString decoded(const QByteArray &data)
{
    // Empty output gives a null string, so callers can test for it with isNull.
    return data.isEmpty() ? QString() : QString::fromUtf8(data);
}

} // namespace

std::optional<Resolved> resolve(const QString &command)
{
    if (command.isEmpty())
        return std::nullopt;
    // Consecutive spaces produce empty arguments, and a leading space makes the first word empty,
    // which is refused. Example: "ls -l /tmp" becomes "/usr/bin/ls" with "-l" and "/tmp" if that
    // file exists.
    QStringList parts = command.split(QLatin1Char(' '));
    const QString first = parts.takeFirst();
    if (first.isEmpty())
        return std::nullopt;
    if (first.contains(QLatin1Char('/'))) {
        // A path: only an absolute one, never one relative to the working folder.
        if (!QDir::isAbsolutePath(first) || !isFile(first))
            return std::nullopt;
        return Resolved{first, parts};
    }
    for (const char *folder : kSystemFolders) {
        const QString candidate = QString::fromLatin1(folder) + QLatin1Char('/') + first;
        if (isFile(candidate))
            return Resolved{candidate, parts};
    }
    return std::nullopt;
}

QString runCommand(const QString &command)
{
    const auto resolved = resolve(command);
    if (!resolved)
        return {};
    QProcess process;
    // Standard error goes straight to this process's own error output, so only standard output is
    // read below.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(resolved->program, resolved->arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted()) {
        ZTLog(QStringLiteral("Run command error:%1").arg(process.errorString()));
        // The error text comes back in place of output, and callers cannot tell the two apart by
        // type.
        return process.errorString();
    }
    // There is no time limit, so a tool that never exits blocks the caller.
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void runCommand(const QString &command, const Completion &completion)
{
    const auto resolved = resolve(command);
    if (!resolved) {
        if (completion)
            completion(QString(), QString());
        return;
    }
    executeTask(resolved->program, resolved->arguments, completion);
}

void executeTask(const QString &path, const QStringList &arguments, const Completion &completion)
{
    // The file is checked again here, because this function is also called directly with any path.
    if (!isFile(path)) {
        if (completion)
            completion(QString(), QString());
        return;
    }
    // QProcess drains both pipes as they fill, so a tool writing much to one
    // never stalls while the other is read.
    QProcess process;
    // The default channel mode keeps standard output and standard error separate, so both can be
    // read afterwards.
    process.start(path, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted()) {
        // Nothing ran: no pipes to read; the error text says why.
        if (completion)
            completion(QString(), process.errorString());
        return;
    }
    process.waitForFinished(-1);
    const QString output = decoded(process.readAllStandardOutput());
    const QString error = decoded(process.readAllStandardError());
    if (completion)
        completion(output, error);
}

} // namespace KKCommandRunner
