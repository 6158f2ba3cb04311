#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

// One date pattern bound to a locale, a calendar and a time zone. Patterns use
// the Unicode (ICU) syntax, not Qt's: "zzz" is a short zone name ("GMT+8"),
// "a" the AM/PM marker, "SSS" milliseconds. Every call is safe from any thread.
class ZTDateFormatter
{
public:
    enum class Calendar {
        OfLocale,  // the locale's own calendar (display texts)
        Gregorian, // always Gregorian (wire texts, file names)
    };
    enum class Zone {
        System, // the system time zone, followed when systemTimeZoneDidChange() is called
        GMT,
    };

    ZTDateFormatter(const QString &format, const QString &localeIdentifier, Calendar calendar, Zone zone);
    ~ZTDateFormatter();
    ZTDateFormatter(const ZTDateFormatter &) = delete;
    ZTDateFormatter &operator=(const ZTDateFormatter &) = delete;

    QString format() const;
    // An ICU locale identifier ("zh_Hant", "en_US_POSIX", "ja_JP@calendar=japanese").
    QString localeIdentifier() const;
    void setLocaleIdentifier(const QString &localeIdentifier);

    // The instant as this pattern writes it; a null text for an invalid date.
    QString stringFromDate(const QDateTime &date) const;
    // The instant the whole text stands for; an invalid date when the text does
    // not match the pattern or has anything left over.
    QDateTime dateFromString(const QString &text) const;

    // The locale's own pattern for the fields of a template ("ahmmss" gives
    // "h:mm:ss a" in English, "a h:mm:ss" in Korean).
    static QString dateFormatFromTemplate(const QString &dateTemplate, const QString &localeIdentifier);
    // The locale identifier used for texts that leave the program.
    static QString posixLocaleIdentifier();
    // Re-reads the system time zone (TZ or the system setting) for every
    // formatter that follows it.
    static void systemTimeZoneDidChange();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
