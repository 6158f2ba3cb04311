/*
 * Picks display patterns by the language ZTHelper resolves and formats them with ZTHelper's
 * formatters. Texts that leave the program use two process-wide caches, one on the system zone and
 * one on GMT, both Gregorian with the POSIX locale. GMT server texts in the standard 'yyyy-MM-dd
 * HH:mm:ss' form are read by character position first; any other text or format goes to the GMT
 * formatter.
 */
#include "Expand/Language/ZTDateFormatters.h"

#include "Expand/Language/ZTDateFormatterCache.h"
#include "Expand/Language/ZTHelper.h"

#include <array>
#include <optional>

namespace {

// Column order matches each row of kDateFormats.
enum FormatColumn { LongDateTime, ShortDateTime, LongDate, ShortDate };

// One row per resolved language (0 neutral, then en, zh-Hans, zh-Hant, ja, ko, ru, es).
const std::array<std::array<const char *, 4>, ZTHelper::kLanguageCount> kDateFormats = {{
    {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "yyyy-MM-dd"},
    {"MMMM dd,yyyy h:mm:ss a", "MMM dd,yyyy HH:mm:ss", "MMMM dd,yyyy", "MMM dd,yyyy"},
    {"yyyy年MM月dd日 a h:mm:ss", "yyyy年MM月dd日 HH:mm:ss", "yyyy年MM月dd日", "yyyy年MM月dd日"},
    {"yyyy年MM月dd日 a h:mm:ss", "yyyy年MM月dd日 HH:mm:ss", "yyyy年MM月dd日", "yyyy年MM月dd日"},
    {"yyyy年MM月dd日 HH:mm:ss", "yyyy/MM/dd HH:mm:ss", "yyyy年MM月dd日", "yyyy/MM/dd"},
    {"yyyy년MM월dd일 ah:mm:ss", "yyyy.MM.dd. HH:mm:ss", "yyyy년MM월dd일", "yyyy.MM.dd."},
    {"dd MMMM yyyyг. HH:mm:ss", "dd MMM yyyyг. HH:mm:ss", "dd MMMM yyyyг.", "dd MMM yyyyг."},
    {"dd MMMM yyyy HH:mm:ss", "dd MMM yyyy HH:mm:ss", "dd MMMM yyyy", "dd MMM yyyy"},
}};

QString dateFormat(FormatColumn column)
{
    const quint64 language = ZTHelper::helper().alikeLanguage();
    // A language outside the table falls back to row 0, the neutral patterns.
    const auto &row = kDateFormats[language < kDateFormats.size() ? language : 0];
    return QString::fromUtf8(row[column]);
}

QString displayString(const QDateTime &date, FormatColumn column)
{
    if (!date.isValid())
        return {};
    // Invalid dates stop before any formatter is looked up.
    return ZTDateFormatterWithFormat(dateFormat(column))->stringFromDate(date);
}

// Also the only format for which the positional fast path is tried.
const QString kGMTDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

ZTDateFormatter *ZTDateFormatterWithFormat(const QString &format)
{
    if (format.isNull())
        return nullptr;
    return ZTHelper::helper().dateFormatterWithFormat(format);
}

ZTDateFormatter *ZTPOSIXDateFormatterWithFormat(const QString &format)
{
    // Built on first call and kept for the process; it is on the system zone, so it follows
    // systemTimeZoneDidChange.
    static ZTDateFormatterCache cache(ZTDateFormatter::posixLocaleIdentifier(), ZTDateFormatter::Calendar::Gregorian,
                                      ZTDateFormatter::Zone::System);
    return cache.formatterWithFormat(format);
}

ZTDateFormatter *ZTGMTDateFormatterWithFormat(const QString &format)
{
    static ZTDateFormatterCache cache(ZTDateFormatter::posixLocaleIdentifier(), ZTDateFormatter::Calendar::Gregorian,
                                      ZTDateFormatter::Zone::GMT);
    return cache.formatterWithFormat(format);
}

QString ZTLongDateTimeFormat()
{
    return dateFormat(LongDateTime);
}

QString ZTShortDateTimeFormat()
{
    return dateFormat(ShortDateTime);
}

QString ZTLongDateFormat()
{
    return dateFormat(LongDate);
}

QString ZTShortDateFormat()
{
    return dateFormat(ShortDate);
}

QString ZTLongDateString(const QDateTime &date)
{
    return displayString(date, LongDate);
}

QString ZTShortDateString(const QDateTime &date)
{
    return displayString(date, ShortDate);
}

QString ZTLongDateTimeString(const QDateTime &date)
{
    return displayString(date, LongDateTime);
}

QString ZTShortDateTimeString(const QDateTime &date)
{
    return displayString(date, ShortDateTime);
}

QString ZTTimeString(const QDateTime &date)
{
    return ZTHelper::helper().timeString(date);
}

QLocale ZTCurrentLocale()
{
    return ZTHelper::helper().locale();
}

namespace {

// The servers' own form, "yyyy-MM-dd HH:mm:ss", read by position: every
// synchronised fax carries one, and the general parser costs far more. Any
// other text (spaces inside, no such day, years where the calendar used
// before the Gregorian one would differ) goes to the general parser.
std::optional<QDateTime> gmtDateTimeByPosition(const QString &text)
{
    // '0' marks a digit position; every other character must match exactly.
    static const QString shape = QStringLiteral("0000-00-00 00:00:00");
    const QStringView trimmed = QStringView(text).trimmed();
    // Only leading and trailing spaces are trimmed; any other length is not this form.
    if (trimmed.size() != shape.size())
        return std::nullopt;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const char16_t c = trimmed[i].unicode();
        if (shape[i] == u'0' ? (c < u'0' || c > u'9') : c != shape[i].unicode())
            return std::nullopt;
    }
    // Fields sit at fixed offsets: year 0-3, month 5-6, day 8-9, hour 11-12, minute 14-15, second
    // 17-18.
    const auto number = [trimmed](qsizetype at, qsizetype digits) { return trimmed.mid(at, digits).toInt(); };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    // A day the month lacks, hour 24 or a year below 1900 goes to the general parser; an invalid
    // QDate reports year 0, so it also fails the year test.
    if (date.year() < 1900 || !date.isValid() || !time.isValid())
        return std::nullopt;
    // Built directly as UTC, so no zone conversion can shift it.
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

// Read straight in GMT: reading as local time and adding the zone offset
// would shift texts that fall into a daylight-saving change by an hour.
QDateTime ZTDateFromGMTString(const QString &text, const QString &format)
{
    // The fast path applies only to this exact format, and a nullopt from it falls through.
    if (format == kGMTDateTimeFormat) {
        if (const std::optional<QDateTime> date = gmtDateTimeByPosition(text))
            return *date;
    }
    ZTDateFormatter *formatter = ZTGMTDateFormatterWithFormat(format);
    return formatter ? formatter->dateFromString(text) : QDateTime();
}

QDateTime ZTDateFromGMTDateTimeString(const QString &text)
{
    return ZTDateFromGMTString(text, kGMTDateTimeFormat);
}

double ZTTimeIntervalFromGMTString(const QString &text, const QString &format)
{
    const QDateTime date = ZTDateFromGMTString(text, format);
    // Seconds since 1970 with a millisecond fraction; an unreadable text gives 0.0, the same value
    // as the epoch itself.
    return date.isValid() ? double(date.toMSecsSinceEpoch()) / 1000.0 : 0.0;
}

double ZTTimeIntervalFromGMTDateTimeString(const QString &text)
{
    return ZTTimeIntervalFromGMTString(text, kGMTDateTimeFormat);
}
