#pragma once

#include "Expand/Language/ZTDateFormatter.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

// Shared, cached date formatters and the per-language date texts. A formatter
// is made once per format text and kept for the life of the process; the
// pointers stay valid. A null format gives a null formatter.
//
// Display texts (lists, reports, cover pages) follow the chosen language and
// the user's calendar. Texts that go on the wire or into file and log names
// use the POSIX locale and the Gregorian calendar, so they read the same on
// every machine.

// Display: the chosen language's locale (the system's for Auto), its calendar,
// the system time zone.
ZTDateFormatter *ZTDateFormatterWithFormat(const QString &format);
// Wire, files and logs: POSIX locale, Gregorian calendar, system time zone.
ZTDateFormatter *ZTPOSIXDateFormatterWithFormat(const QString &format);
// Wire texts in GMT wall-clock time: POSIX locale, Gregorian calendar, GMT.
ZTDateFormatter *ZTGMTDateFormatterWithFormat(const QString &format);

// The per-language patterns of the resolved language.
QString ZTLongDateTimeFormat();
QString ZTShortDateTimeFormat();
QString ZTLongDateFormat();
QString ZTShortDateFormat();

// Display texts of a date; a null text for an invalid date.
QString ZTLongDateString(const QDateTime &date);
QString ZTShortDateString(const QDateTime &date);
QString ZTLongDateTimeString(const QDateTime &date);
QString ZTShortDateTimeString(const QDateTime &date);
// The localised time of day; "" for an invalid date.
QString ZTTimeString(const QDateTime &date);

// The locale of the chosen language (the system's for Auto).
QLocale ZTCurrentLocale();

// The instant at which a GMT clock shows the text; invalid when it does not parse.
QDateTime ZTDateFromGMTString(const QString &text, const QString &format);
QDateTime ZTDateFromGMTDateTimeString(const QString &text); // "yyyy-MM-dd HH:mm:ss"
// The same as seconds since 1970; 0 when the text does not parse.
double ZTTimeIntervalFromGMTString(const QString &text, const QString &format);
double ZTTimeIntervalFromGMTDateTimeString(const QString &text);
