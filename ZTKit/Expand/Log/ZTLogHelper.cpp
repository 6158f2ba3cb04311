#include "Expand/Log/ZTLogHelper.h"

#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutexLocker>
#include <QSysInfo>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <algorithm>

// The log's time stamps are machine text in the system time zone: ICU patterns
// in the POSIX locale ("zzz" is the short zone name, such as "GMT+8").
class ZTLogHelper::DateFormats
{
public:
    DateFormats()
        : m_day(pattern("yyyy-MM-dd"))
        , m_stamp(pattern("yyyy-MM-dd HH:mm:ss zzz"))
    {
    }

    QString day(const QDateTime &time) const { return format(m_day.get(), time); }
    QString stamp(const QDateTime &time) const { return format(m_stamp.get(), time); }

private:
    static std::unique_ptr<icu::SimpleDateFormat> pattern(const char *text)
    {
        UErrorCode status = U_ZERO_ERROR;
        auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(text),
                                                               icu::Locale("en_US_POSIX"), status);
        return U_SUCCESS(status) ? std::move(format) : nullptr;
    }

    static QString format(const icu::SimpleDateFormat *format, const QDateTime &time)
    {
        if (!format)
            return time.toString(Qt::ISODate);
        icu::UnicodeString text;
        format->format(static_cast<UDate>(time.toMSecsSinceEpoch()), text);
        return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
    }

    std::unique_ptr<icu::SimpleDateFormat> m_day;
    std::unique_ptr<icu::SimpleDateFormat> m_stamp;
};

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
    , m_formats(std::make_unique<DateFormats>())
{
}

ZTLogHelper::~ZTLogHelper() = default;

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
    const QString day = m_formats->day(now);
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
    QString text = QLatin1Char('[') + m_formats->stamp(now) + QLatin1Char(']');
    if (hasMoreInfo) {
        QString version = QCoreApplication::applicationVersion();
        if (version.isEmpty())
            version = QStringLiteral(MEROVA_VERSION);
        text += QStringLiteral("\r\nApp Version %1(Build %2)").arg(version, QStringLiteral(MEROVA_VERSION));
        text += QStringLiteral("\r\nOS %1\r\n").arg(QSysInfo::prettyProductName());
    }
    if (!info.isEmpty())
        text += info + QStringLiteral("\r\n");
    text += message + QStringLiteral("\r\n");
    return text.toUtf8();
}
