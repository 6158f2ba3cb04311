/*
 * Builds and shifts QDateTime instants in the system time zone and formats durations as text. The
 * constructors go through localDate, which folds out-of-range fields into extra days before it
 * builds the QDateTime. The arithmetic works on the local reading of the given instant, and an
 * invalid input date gives an invalid QDateTime.
 */
#include "Expand/Date/ZTDate.h"

#include "Expand/Language/ZTDateFormatters.h"

#include <cmath>

quint64 ZTCurrentTimestamp()
{
    return quint64(QDateTime::currentSecsSinceEpoch());
}

QVariant ZTCurrentTimestampNumber()
{
    return QVariant::fromValue(ZTCurrentTimestamp());
}

namespace {

// Division that rounds toward minus infinity: floorDiv(-1, 86400) is -1, where plain division
// gives 0, so a negative time of day steps back a whole day.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Fields out of range carry over, as calendars do (month 13 is January of the
// next year, second 60 the next minute).
QDateTime localDate(int year, int month, int day, qint64 hour, qint64 minute, qint64 second)
{
    // Example: hour 25 gives 90000 seconds, one extra day and 01:00 on the next day; hour -1 gives
    // -3600 seconds, -1 day and 23:00 on the day before.
    const qint64 seconds = hour * 3600 + minute * 60 + second;
    const qint64 extraDays = floorDiv(seconds, 86400);
    // Months are added to January 1 before the days, so month 13 lands in January of the next year
    // and day 0 lands on the last day of the month before.
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1 + extraDays);
    const QTime time = QTime(0, 0).addSecs(int(seconds - extraDays * 86400));
    return QDateTime(date, time, Qt::LocalTime);
}

qint64 offsetFromGMT(const QDateTime &date)
{
    // The offset of the system zone at that instant, so daylight saving in force at that moment is
    // included.
    return date.toLocalTime().offsetFromUtc();
}

} // namespace

namespace ZTDate {

QDateTime convertToLocal(const QDateTime &date)
{
    return date.isValid() ? date.addSecs(offsetFromGMT(date)) : QDateTime();
}

QDateTime convertToGMT(const QDateTime &date)
{
    return date.isValid() ? date.addSecs(-offsetFromGMT(date)) : QDateTime();
}

QDateTime dateWithYear(int year, int month, int day, int hour, int minute, int second)
{
    return localDate(year, month, day, hour, minute, second);
}

QDateTime dateWithHour(int hour, int minute, int second)
{
    return localDate(2000, 1, 1, hour, minute, second);
}

QDateTime dateByAddingYear(const QDateTime &date, int years, int months, int days)
{
    if (!date.isValid())
        return {};
    // Years and months go in one addMonths step, so adding one year and one month to January 31
    // gives the last day of February.
    return date.toLocalTime().addMonths(years * 12 + months).addDays(days);
}

QDateTime dateByAddingHour(const QDateTime &date, qint64 hours, qint64 minutes, qint64 seconds)
{
    if (!date.isValid())
        return {};
    return date.addSecs(hours * 3600 + minutes * 60 + seconds);
}

QDateTime dateByResetHour(const QDateTime &date, int hour, int minute, int second)
{
    if (!date.isValid())
        return {};
    const QDate day = date.toLocalTime().date();
    return localDate(day.year(), day.month(), day.day(), hour, minute, second);
}

QString stringFromDate(const QDateTime &from, const QDateTime &to)
{
    ZTDateFormatter *formatter = ZTPOSIXDateFormatterWithFormat(QStringLiteral("yyyy_MM_dd"));
    return QStringLiteral("%1-%2").arg(formatter->stringFromDate(from), formatter->stringFromDate(to));
}

QString stringFromTimeInterval(double seconds)
{
    if (!(seconds >= 0) || !std::isfinite(seconds))
        return QStringLiteral("00:00.00");
    // The 9.0e15 cap keeps the cast inside qint64. Hundredths are truncated, so 65.259 gives
    // "01:05.25".
    const qint64 whole = qint64(std::min(seconds, 9.0e15));
    const qint64 hundredths = qint64((seconds - double(whole)) * 100);
    const qint64 hours = whole / 3600;
    const qint64 minutes = whole % 3600 / 60;
    const qint64 rest = whole % 60;
    const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    // Below one hour the hours field is left out; hours never wrap, so 360000 seconds shows as
    // "100:00:00.00".
    if (whole < 3600)
        return QStringLiteral("%1:%2.%3").arg(two(minutes), two(rest), two(hundredths));
    return QStringLiteral("%1:%2:%3.%4").arg(two(hours), two(minutes), two(rest), two(hundredths));
}

QString stringFromDuration(qint64 seconds)
{
    if (seconds < 0)
        return QStringLiteral("00:00");
    const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    if (seconds < 3600)
        return QStringLiteral("%1:%2").arg(two(seconds % 3600 / 60), two(seconds % 60));
    return QStringLiteral("%1:%2:%3").arg(two(seconds / 3600), two(seconds % 3600 / 60), two(seconds % 60));
}

bool largerThanDate(const QDateTime &date, const QDateTime &other)
{
    return date > other;
}

bool lessThanDate(const QDateTime &date, const QDateTime &other)
{
    return date < other;
}

qint64 dayInterval(const QDateTime &date, const QDateTime &other)
{
    // Milliseconds become seconds and then days, and both divisions truncate toward zero: 1.5 days
    // apart gives 1, and -1.5 days gives -1.
    const qint64 seconds = (date.toMSecsSinceEpoch() - other.toMSecsSinceEpoch()) / 1000;
    return seconds / 86400;
}

} // namespace ZTDate
