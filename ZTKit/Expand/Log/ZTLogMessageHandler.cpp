/*
 * Routes Qt's messages into the daily log. The constructor installs handle and keeps the handler
 * it replaced in g_previous, and the destructor puts that one back. handle turns each message into
 * one entry through entryText and writes it with ZTLog. Critical and fatal messages are also
 * handed to the previous handler. A thread-local flag sends messages raised during the write
 * straight on.
 */
#include "Expand/Log/ZTLogMessageHandler.h"

#include "Expand/Log/ZTLogHelper.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<QtMessageHandler> g_previous{nullptr};
// Writing the log may itself warn (a file that cannot be opened); such a
// message goes the old way instead of round again.
thread_local bool t_writing = false;

const char *kindOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    // Reached only for a message type outside the listed kinds.
    return "message";
}

void passOn(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Nothing is passed on when no handler was stored.
    if (QtMessageHandler previous = g_previous.load())
        previous(type, context, message);
}

} // namespace

ZTLogMessageHandler::ZTLogMessageHandler()
{
    g_previous.store(qInstallMessageHandler(&ZTLogMessageHandler::handle));
}

ZTLogMessageHandler::~ZTLogMessageHandler()
{
    qInstallMessageHandler(g_previous.exchange(nullptr));
}

QString ZTLogMessageHandler::entryText(QtMsgType type, const char *category, const QString &message)
{
    QString text = QString::fromLatin1(kindOf(type));
    // A warning "x" in category "qt.network" becomes "warning (qt.network): x", and in the default
    // category "warning: x".
    if (category && std::strcmp(category, "default") != 0)
        text += QStringLiteral(" (%1)").arg(QString::fromUtf8(category));
    return text + QStringLiteral(": ") + message;
}

void ZTLogMessageHandler::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (t_writing) {
        passOn(type, context, message);
        return;
    }
    // This is set before writing, so any message the log write raises on this thread is passed on
    // instead of recursing.
    t_writing = true;
    ZTLog(entryText(type, context.category, message));
    t_writing = false;
    if (type == QtCriticalMsg || type == QtFatalMsg)
        passOn(type, context, message);
}
