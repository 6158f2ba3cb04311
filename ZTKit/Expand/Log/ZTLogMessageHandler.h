#pragma once

#include <QString>
#include <QtGlobal>

// While one of these lives, Qt's debug output (qDebug, qInfo, qWarning and the
// warnings Qt writes itself) goes to the daily log instead of standard error.
// Critical and fatal messages go to the log and still reach standard error
// through the handler that was there before, so a failure is never silent.
// One at a time; the program keeps one for its whole run.
class ZTLogMessageHandler
{
public:
    ZTLogMessageHandler();
    ~ZTLogMessageHandler();
    ZTLogMessageHandler(const ZTLogMessageHandler &) = delete;
    ZTLogMessageHandler &operator=(const ZTLogMessageHandler &) = delete;

    // The log entry of a message: its kind, its category unless it is the
    // default one, and the text.
    static QString entryText(QtMsgType type, const char *category, const QString &message);

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);
};
