#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>

// Seconds since 1970-01-01 00:00:00 GMT now, fraction dropped.
quint64 ZTCurrentTimestamp();
QVariant ZTCurrentTimestampNumber();

// Date arithmetic and duration texts. Dates are instants (QDateTime); calendar
// fields are read and set in the system time zone on the Gregorian calendar.
namespace ZTDate {

// The instant shifted by the system zone's offset from GMT at that instant:
// the GMT wall-clock reading of a local time and back.
QDateTime convertToLocal(const QDateTime &date);
QDateTime convertToGMT(const QDateTime &date);

QDateTime dateWithYear(int year, int month, int day, int hour, int minute, int second);
// 2000-01-01 at that time of day.
QDateTime dateWithHour(int hour, int minute, int second);
// Negative values go back.
QDateTime dateByAddingYear(const QDateTime &date, int years, int months, int days);
QDateTime dateByAddingHour(const QDateTime &date, qint64 hours, qint64 minutes, qint64 seconds);
// The same day with that time of day.
QDateTime dateByResetHour(const QDateTime &date, int hour, int minute, int second);

// "yyyy_MM_dd-yyyy_MM_dd" (file names, so always Gregorian digits).
QString stringFromDate(const QDateTime &from, const QDateTime &to);
// A stopwatch text with hundredths: "01:05.25", "01:02:05.50"; "00:00.00" below 0.
QString stringFromTimeInterval(double seconds);
// "59:59", "01:00:00", "100:00:00"; "00:00" below 0.
QString stringFromDuration(qint64 seconds);

bool largerThanDate(const QDateTime &date, const QDateTime &other);
bool lessThanDate(const QDateTime &date, const QDateTime &other);
// Whole days from other to date, truncated toward zero (signed).
qint64 dayInterval(const QDateTime &date, const QDateTime &other);

} // namespace ZTDate
