#pragma once

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <functional>

// The daily log: one UTF-8 file a day in the log folder, entries ended by CR LF.
void ZTLog(const QString &message);
// An entry with the application and OS versions and an info text (usually the
// source position, see ZT_LOG_POSITION) before the message.
void ZTLogWithInfo(const QString &message, const QString &info);

// The info text naming where a log line was written.
#define ZT_LOG_POSITION \
    QStringLiteral("funcion %1, file %2 , line %3").arg(QString::fromUtf8(Q_FUNC_INFO), QString::fromUtf8(__FILE__)).arg(__LINE__)

// Writes the daily log files "<log folder>/yyyy-MM-dd". The day's file stays
// open for appending until the first entry of a later day. Entries may come
// from any thread: one lock keeps each entry whole and the file opened once.
class ZTLogHelper
{
public:
    // The program's log in the log folder beside the data folder.
    static ZTLogHelper &helper();

    // A log in `folder`; `clock` stands in for the current time (tests).
    explicit ZTLogHelper(const QString &folder, std::function<QDateTime()> clock = {});
    ZTLogHelper(const ZTLogHelper &) = delete;
    ZTLogHelper &operator=(const ZTLogHelper &) = delete;

    static void writeLog(const QString &message);
    static void writeMessage(const QString &message, const QString &info, bool hasMoreInfo);
    // Names of the log files, newest first; empty when the folder is missing.
    static QStringList logFileNames();

    // Appends one entry to this log.
    void append(const QString &message, const QString &info, bool hasMoreInfo);
    QStringList fileNames() const;
    QString folder() const { return m_folder; }
    // The date text of the file currently open; null before the first entry.
    QString fileName() const;

    // `text` as an entry writes it: control characters but line feed and tab
    // replaced by U+FFFD, and a line starting with "[" indented, so text from
    // outside cannot pass for an entry of its own. `startsLine`: the text
    // begins a line of the file.
    static QString lineSafeText(const QString &text, bool startsLine);
    // A value from outside quoted inside one line of a message: every
    // control character, line feed included, replaced by U+FFFD.
    static QString quotedText(const QString &value);

private:
    void openFileForDay(const QString &day);
    QByteArray entryText(const QDateTime &now, const QString &message, const QString &info, bool hasMoreInfo) const;

    const QString m_folder;
    const std::function<QDateTime()> m_clock;

    mutable QRecursiveMutex m_mutex;
    QString m_fileName;
    QFile m_file;
    // Entries written while the day's file is being created (the file
    // functions log too) wait here and go first into the new file.
    bool m_opening = false;
    QByteArray m_pending;
};
