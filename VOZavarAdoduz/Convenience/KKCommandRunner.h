#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Runs a command-line tool and collects what it prints. Everything here
// blocks the calling thread until the tool's output ends: call it from the
// thread pool, never from the main thread of a window.
//
// Only tools of the system are run: a command's first word is either an
// absolute path to an existing file or a bare name found in "/usr/bin" or
// "/usr/sbin". Relative paths and names found nowhere are refused, so nothing
// is ever started from the working folder.
namespace KKCommandRunner {

using Completion = std::function<void(const QString &output, const QString &error)>;

struct Resolved
{
    QString program;
    QStringList arguments;
};

// The command split at every single space (no quoting), the first word
// resolved as above; nullopt for an empty command or a refused tool.
std::optional<Resolved> resolve(const QString &command);

// Standard output as text; null for an empty or refused command; the
// launch error's text when the tool could not start.
QString runCommand(const QString &command);
// Output and error text through the completion (null texts when empty or
// when nothing ran); called before this returns.
void runCommand(const QString &command, const Completion &completion);
// A tool by path: nothing runs (null texts) when no file is there.
void executeTask(const QString &path, const QStringList &arguments, const Completion &completion);

} // namespace KKCommandRunner
