#pragma once

#include <QString>

// The daily log: one UTF-8 file a day in the log folder, entries ended by CR LF.
void ZTLog(const QString &message);
// An entry with the application and OS versions and an info text (usually the
// source position, see ZT_LOG_POSITION) before the message.
void ZTLogWithInfo(const QString &message, const QString &info);

// The info text naming where a log line was written.
#define ZT_LOG_POSITION \
    QStringLiteral("funcion %1, file %2 , line %3").arg(QString::fromUtf8(Q_FUNC_INFO), QString::fromUtf8(__FILE__)).arg(__LINE__)
