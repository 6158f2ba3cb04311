#include "Expand/Log/ZTLogHelper.h"

#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"
#include "Expand/Language/ZTDateFormatters.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutexLocker>
#include <QSysInfo>

#include <algorithm>

namespace {

// Machine text in the system time zone, the same on every machine ("zzz" is
// the short zone name, such as "GMT+8").
QString dayText(const QDateTime &time)
{
    return ZTPOSIXDateFormatterWithFormat(QStringLiteral("yyyy-MM-dd"))->stringFromDate(time);
}

QString stampText(const QDateTime &time)
{
    return ZTPOSIXDateFormatterWithFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss zzz"))->stringFromDate(time);
}

// Continuation lines of a message are indented by this much.
const QLatin1String kContinuationIndent("         ");

} // namespace

QString ZTLogHelper::lineSafeText(const QString &text, bool startsLine)
{
    // Messages carry text from servers and files (IDs, names). Only the
    // writer may start an entry: no carriage return or other control
    // character reaches the file, and a line inside a message never starts
    // with the "[" of an entry's time stamp. Line feeds stay, as the
    // program's own messages use them.
    QString safe;
    safe.reserve(text.size());
    bool atLineStart = startsLine;
    for (const QChar c : text) {
        if (atLineStart && c == QLatin1Char('['))
            safe += kContinuationIndent;
        atLineStart = c == QLatin1Char('\n');
        const QChar::Category category = c.category();
        const bool control = category == QChar::Other_Control || category == QChar::Separator_Line ||
                             category == QChar::Separator_Paragraph;
        if (control && c != QLatin1Char('\n') && c != QLatin1Char('\t'))
            safe += QChar(QChar::ReplacementCharacter);
        else
            safe += c;
    }
    return safe;
}

QString ZTLogHelper::quotedText(const QString &value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('\n'), QChar(QChar::ReplacementCharacter));
    return lineSafeText(quoted, false);
}

void ZTLog(const QString &message)
{
    ZTLogHelper::writeLog(message);
}

void ZTLogWithInfo(const QString &message, const QString &info)
{
    ZTLogHelper::writeMessage(message, info, true);
}

ZTLogHelper &ZTLogHelper::helper()
{
    static ZTLogHelper instance(ZTFileHelper::logFilesPath());
    return instance;
}

ZTLogHelper::ZTLogHelper(const QString &folder, std::function<QDateTime()> clock)
    : m_folder(folder)
    , m_clock(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); })
{
}

void ZTLogHelper::writeLog(const QString &message)
{
    helper().append(message, QString(), false);
}

void ZTLogHelper::writeMessage(const QString &message, const QString &info, bool hasMoreInfo)
{
    helper().append(message, info, hasMoreInfo);
}

QStringList ZTLogHelper::logFileNames()
{
    return helper().fileNames();
}

QStringList ZTLogHelper::fileNames() const
{
    // Date names sort by time; newest first is what a reader looks for.
    QStringList names = QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    std::reverse(names.begin(), names.end());
    return names;
}

QString ZTLogHelper::fileName() const
{
    QMutexLocker lock(&m_mutex);
    return m_fileName;
}

void ZTLogHelper::append(const QString &message, const QString &info, bool hasMoreInfo)
{
    QMutexLocker lock(&m_mutex);
    const QDateTime now = m_clock();
    const QByteArray entry = entryText(now, message, info, hasMoreInfo);
    if (m_opening) {
        m_pending += entry;
        return;
    }
    const QString day = dayText(now);
    if (m_fileName != day)
        openFileForDay(day);
    if (m_file.isOpen()) {
        m_file.write(entry);
        m_file.flush();
    }
}

void ZTLogHelper::openFileForDay(const QString &day)
{
    m_file.close();
    m_fileName = day;
    const QString path = QDir(m_folder).filePath(day);
    m_opening = true;
    ZTCreateFileIfMissing(path);
    m_opening = false;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        m_pending.clear();
        return;
    }
    if (!m_pending.isEmpty()) {
        m_file.write(m_pending);
        m_pending.clear();
    }
}

QByteArray ZTLogHelper::entryText(const QDateTime &now, const QString &message, const QString &info,
                                  bool hasMoreInfo) const
{
    QString text = QLatin1Char('[') + stampText(now) + QLatin1Char(']');
    if (hasMoreInfo) {
        QString version = QCoreApplication::applicationVersion();
        if (version.isEmpty())
            version = QStringLiteral(MEROVA_VERSION);
        text += QStringLiteral("\r\nApp Version %1(Build %2)").arg(version, QStringLiteral(MEROVA_VERSION));
        text += QStringLiteral("\r\nOS %1\r\n").arg(QSysInfo::prettyProductName());
    }
    // After the versions, or after the stamp with no versions but an info
    // text, the next text starts a line of its own.
    bool startsLine = hasMoreInfo;
    if (!info.isEmpty()) {
        text += lineSafeText(info, startsLine) + QStringLiteral("\r\n");
        startsLine = true;
    }
    text += lineSafeText(message, startsLine) + QStringLiteral("\r\n");
    return text.toUtf8();
}
