/*
 * Wraps one ICU SimpleDateFormat, built for a pattern, locale, calendar and zone, behind a mutex
 * that every public call takes before using it. Private::rebuild creates the formatter at
 * construction and on each locale change. When ICU refuses the pattern or locale, it leaves the
 * formatter null, and formatting and parsing then give empty results. System-zone formatters
 * compare a process-wide generation counter at each use and adopt ICU's default zone again once
 * systemTimeZoneDidChange has bumped it.
 */
#include "Expand/Language/ZTDateFormatter.h"

#include "Expand/Locale/ZTLocale.h"

#include <QMutex>
#include <QMutexLocker>
#include <atomic>
#include <cmath>
#include <unicode/calendar.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace {

// Bumped whenever the system zone is re-read, so formatters that follow it
// pick the new zone up at their next use.
std::atomic<int> g_systemZoneGeneration{0};

icu::UnicodeString toUnicode(const QString &text)
{
    // QString's UTF-16 units match UChar, so the text is passed by length with no conversion.
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

QString fromUnicode(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace

struct ZTDateFormatter::Private
{
    QString format;
    QString localeIdentifier;
    Calendar calendar;
    Zone zone;
    // Mutable so the const formatting calls can lock it.
    mutable QMutex mutex;
    std::unique_ptr<icu::SimpleDateFormat> icu; // null when ICU refused the pattern or locale
    mutable int zoneGeneration = -1;

    // Returns a new zone, which the calendar built from it adopts.
    icu::TimeZone *makeZone() const
    {
        return zone == Zone::GMT ? icu::TimeZone::createTimeZone("GMT") : icu::TimeZone::createDefault();
    }

    void rebuild()
    {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale = ZTLocale::icuLocale(localeIdentifier);
        auto formatter = std::make_unique<icu::SimpleDateFormat>(toUnicode(format), locale, status);
        if (U_FAILURE(status)) {
            icu.reset();
            return;
        }
        // Gregorian forces that calendar whatever the locale asks for; OfLocale takes the locale's
        // calendar, so '@calendar=japanese' gives Japanese eras.
        icu::Calendar *cal = calendar == Calendar::Gregorian
            ? new icu::GregorianCalendar(makeZone(), locale, status)
            : icu::Calendar::createInstance(makeZone(), locale, status);
        if (U_FAILURE(status) || !cal) {
            delete cal;
            icu.reset();
            return;
        }
        formatter->adoptCalendar(cal);
        // Strict parsing rejects out-of-range fields such as month 13 instead of rolling them
        // over.
        formatter->setLenient(false);
        // Records the generation the zone was read under, so followSystemZone does nothing until
        // the next change.
        zoneGeneration = g_systemZoneGeneration.load();
        icu = std::move(formatter);
    }

    // Called with the mutex held.
    void followSystemZone() const
    {
        if (zone != Zone::System || !icu)
            return;
        const int generation = g_systemZoneGeneration.load();
        if (generation == zoneGeneration)
            return;
        // Adopts a fresh copy of ICU's current default zone.
        icu->adoptTimeZone(icu::TimeZone::createDefault());
        zoneGeneration = generation;
    }
};

ZTDateFormatter::ZTDateFormatter(const QString &format, const QString &localeIdentifier, Calendar calendar,
                                 Zone zone)
    : d(std::make_unique<Private>())
{
    d->format = format;
    d->localeIdentifier = localeIdentifier;
    d->calendar = calendar;
    d->zone = zone;
    d->rebuild();
}

ZTDateFormatter::~ZTDateFormatter() = default;

QString ZTDateFormatter::format() const
{
    // No lock: the pattern is written only by the constructor.
    return d->format;
}

QString ZTDateFormatter::localeIdentifier() const
{
    QMutexLocker lock(&d->mutex);
    return d->localeIdentifier;
}

void ZTDateFormatter::setLocaleIdentifier(const QString &localeIdentifier)
{
    QMutexLocker lock(&d->mutex);
    // An unchanged identifier skips the rebuild only when the last build succeeded, so a failed
    // one is tried again.
    if (localeIdentifier == d->localeIdentifier && d->icu)
        return;
    d->localeIdentifier = localeIdentifier;
    d->rebuild();
}

QString ZTDateFormatter::stringFromDate(const QDateTime &date) const
{
    if (!date.isValid())
        return {};
    QMutexLocker lock(&d->mutex);
    if (!d->icu)
        return {};
    d->followSystemZone();
    icu::UnicodeString text;
    icu::FieldPosition position;
    UErrorCode status = U_ZERO_ERROR;
    // The instant goes in as UTC milliseconds; the formatter's zone decides the wall time written.
    d->icu->format(UDate(date.toMSecsSinceEpoch()), text, position, status);
    return U_SUCCESS(status) ? fromUnicode(text) : QString();
}

QDateTime ZTDateFormatter::dateFromString(const QString &text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QMutexLocker lock(&d->mutex);
    if (!d->icu)
        return {};
    d->followSystemZone();
    const icu::UnicodeString source = toUnicode(trimmed);
    icu::ParsePosition position(0);
    const UDate date = d->icu->parse(source, position);
    // Text with one extra character after a full match stops one short of its length and is
    // rejected, as is a parse that never started.
    if (position.getErrorIndex() >= 0 || position.getIndex() != source.length() || !std::isfinite(date))
        return {};
    // ICU's fractional milliseconds are rounded to the nearest whole one.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(date)), Qt::UTC);
}

QString ZTDateFormatter::dateFormatFromTemplate(const QString &dateTemplate, const QString &localeIdentifier)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(ZTLocale::icuLocale(localeIdentifier), status));
    if (U_FAILURE(status) || !generator)
        return dateTemplate;
    const icu::UnicodeString pattern = generator->getBestPattern(toUnicode(dateTemplate), status);
    return U_SUCCESS(status) ? fromUnicode(pattern) : dateTemplate;
}

QString ZTDateFormatter::posixLocaleIdentifier()
{
    return QStringLiteral("en_US_POSIX");
}

void ZTDateFormatter::systemTimeZoneDidChange()
{
    // The default zone is replaced before the counter is bumped, so a formatter that sees the new
    // generation also gets the new zone.
    icu::TimeZone::adoptDefault(icu::TimeZone::detectHostTimeZone());
    ++g_systemZoneGeneration;
}
