/*
 * Converts a server's time setting between its tagged text and Qt values, and builds the menu
 * texts of the server's zone table. readFields and writeFields pass the string fields through the
 * table from fields(); FSK_SYNC is handled apart because it is a bool. currentDateTime and
 * setCurrentDateTime are inverses joined by zoneShiftSeconds. The zone lists are statics built
 * once from kZones, so one index means the same row in the interval list, the value list and
 * timeZoneStringList; the labels get their zone names from ICU through zoneNamesAtOffset, which
 * walks timeZoneList.
 */
#include "Model/Setting/ZTDeviceDatetimeModel.h"

#include "Expand/Language/ZTHelper.h"
#include "Expand/Locale/ZTLocale.h"
#include "Expand/Text/ZTTextValue.h"
#include "Foundation/ZTSafeArray.h"
#include "Model/Setting/ZTSettingField.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unicode/timezone.h>
#include <unicode/tzfmt.h>

namespace {

// One row of the zone table; both columns are text so they compare directly with reply text.
struct ZoneEntry
{
    const char *minutes;    // sign opposite to the offset from GMT
    const char *identifier; // the server's name for the zone
};

// The row order is the zone index used throughout: index i of timeZoneIntervalList,
// timeZoneValueList and timeZoneStringList is row i here.
constexpr ZoneEntry kZones[ZTDeviceDatetimeModel::kTimeZoneCount] = {
    {"0", "841754208"},      {"-60", "-597617369"},   {"-120", "-1349406261"}, {"-180", "-458160825"},
    {"-210", "-1267219522"}, {"-240", "-390143037"},  {"-270", "-122188769"},  {"-300", "1789498774"},
    {"-330", "-553797723"},  {"-345", "492935165"},   {"-360", "2122713213"},  {"-390", "1711642931"},
    {"-420", "-1207455164"}, {"-480", "389818429"},   {"-510", "-225367830"},  {"-525", "-279006379"},
    {"-540", "-567549795"},  {"-570", "163801290"},   {"-600", "-1462538715"}, {"-630", "1892904370"},
    {"-660", "-1547339783"}, {"-720", "-1008984188"}, {"-765", "24312930"},    {"-780", "122004284"},
    {"-840", "987027643"},   {"60", "-671117372"},    {"120", "-476765353"},   {"180", "-1992580092"},
    {"210", "-2015442658"},  {"240", "1378518433"},   {"300", "-2069883963"},  {"360", "311439053"},
    {"420", "587346899"},    {"480", "1638072066"},   {"540", "51452679"},     {"570", "-26213643"},
    {"600", "522810887"},    {"660", "1197690908"},   {"720", "1498347095"},
};

// Zones the date page offers first; the first here ends up at the top.
constexpr const char *kTopZones[] = {
    "Australia/Sydney", "Europe/Paris",  "Europe/London", "America/New_York", "Europe/Moscow",
    "Asia/Tokyo",       "Asia/Seoul",    "Asia/Shanghai", "Asia/Hong_Kong",   "Asia/Macau",
};

// No real zone lies more than a day from GMT; a wilder value from a reply is
// held there so the date arithmetic stays sane.
constexpr qint64 kMaxZoneMinutes = 24 * 60;

// One column of kZones, chosen by pointer to member, in row order; &ZoneEntry::minutes gives "0",
// "-60", "-120" and so on.
QStringList column(const char *ZoneEntry::*field)
{
    QStringList list;
    for (const ZoneEntry &zone : kZones)
        list << QLatin1String(zone.*field);
    return list;
}

// The word the zone names of the chosen language carry and the menu leaves
// out ("China Time" shows as "China").
QString zoneNameFiller()
{
    switch (ZTHelper::helper().currentLanguage()) {
    case 1: return QStringLiteral(" Time");     // English
    case 2: return QStringLiteral("时间");      // Simplified Chinese
    case 4: return QStringLiteral("時間");      // Japanese
    case 5: return QStringLiteral("시간");      // Korean
    case 7: return QStringLiteral("hora de "); // Spanish
    default: return {};                         // Auto, Traditional Chinese, Russian
    }
}

// Short generic names ("China Time", "ET") of the zones whose offset from GMT
// is offsetSeconds at this moment, in the order of the zone list.
QStringList zoneNamesAtOffset(qint64 offsetSeconds)
{
    // One instant for every zone, so all offsets and names refer to the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const icu::Locale locale = ZTLocale::icuLocale(ZTHelper::helper().formatterLocaleIdentifier());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::TimeZoneFormat> format(icu::TimeZoneFormat::createInstance(locale, status));
    // Without a formatter there are no names, and the caller then shows the GMT label alone.
    if (U_FAILURE(status) || !format)
        return {};
    const QString filler = zoneNameFiller();
    const UDate instant = UDate(now.toMSecsSinceEpoch());

    QStringList names;
    for (const QTimeZone &zone : ZTDeviceDatetimeModel::timeZoneList()) {
        // The offset in force now, daylight saving included, so a zone can join or leave a label
        // with the season.
        if (zone.offsetFromUtc(now) != offsetSeconds)
            continue;
        std::unique_ptr<icu::TimeZone> icuZone(icu::TimeZone::createTimeZone(zone.id().constData()));
        // Ids Qt knows but ICU does not come back as the unknown zone and are left out.
        if (!icuZone || *icuZone == icu::TimeZone::getUnknown())
            continue;
        icu::UnicodeString name;
        format->format(UTZFMT_STYLE_GENERIC_SHORT, *icuZone, instant, name);
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(name.getBuffer()), name.length());
        if (!filler.isEmpty())
            text.remove(filler);
        names << text;
    }
    return names;
}

} // namespace

std::span<const ZTSettingField<ZTDeviceDatetimeModel>> ZTDeviceDatetimeModel::fields()
{
    using M = ZTDeviceDatetimeModel;
    static const ZTSettingField<M> table[] = {
        {"YEAR", &M::m_YEAR},     {"MONTH", &M::m_MONTH},   {"DAY", &M::m_DAY},
        {"HOUR", &M::m_HOUR},     {"MINUTE", &M::m_MINUTE}, {"SECOND", &M::m_SECOND},
        {"FSK_TIME_ZONE", &M::m_FSK_TIME_ZONE},
        {"FSK_TIME_ZONE_NAME", &M::m_FSK_TIME_ZONE_NAME},
    };
    // Guarantees zone fields after the clock ones, so the subspan taken in stringWithDatetime is
    // never empty.
    static_assert(std::size(table) > kClockFieldCount);
    return table;
}

ZTDeviceDatetimeModel ZTDeviceDatetimeModel::datetimeWithString(const QString &reply)
{
    const ZTSettingReply tags(reply);
    ZTDeviceDatetimeModel datetime;
    // The string fields go through the table; FSK_SYNC has no entry there because it is a bool.
    readFields(datetime, tags, fields());
    // "TRUE" / "FALSE" only; a number is no answer here.
    datetime.m_FSK_SYNC = ZTBoolFromString(tags.text("FSK_SYNC"));
    return datetime;
}

QString ZTDeviceDatetimeModel::stringWithDatetime() const
{
    ZTSettingBody body(QStringLiteral("SET_TIME_SETTING"));
    // The clock, "FSK_SYNC" in capitals, then the zone.
    writeFields(*this, body, fields().first(kClockFieldCount));
    body.setText("FSK_SYNC", ZTStringFromBool(m_FSK_SYNC).toUpper());
    writeFields(*this, body, fields().subspan(kClockFieldCount));
    return body.string();
}

qint64 ZTDeviceDatetimeModel::zoneShiftSeconds() const
{
    // Example: "-480" gives -480 × 60 = -28800 seconds; "99999" is held at 1440 and gives 86400.
    return qBound(-kMaxZoneMinutes, ZTSettingReply::integerValue(m_FSK_TIME_ZONE), kMaxZoneMinutes) * 60;
}

QDateTime ZTDeviceDatetimeModel::currentDateTime() const
{
    const auto field = [](const QString &text) {
        // Clamped to int so a huge number in a field cannot wrap into a plausible value; QDate and
        // QTime then reject anything out of range.
        return int(std::clamp<qint64>(ZTSettingReply::integerValue(text), std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
    };
    const QDate date(field(m_YEAR), field(m_MONTH), field(m_DAY));
    const QTime time(field(m_HOUR), field(m_MINUTE), field(m_SECOND));
    if (!date.isValid() || !time.isValid())
        return {};
    QDateTime local(date, time, Qt::LocalTime);
    if (!local.isValid()) {
        // A wall-clock time that a daylight-saving change skips: read it with
        // the offset in force before the change, which lands after the gap.
        const QDateTime asUTC(date, time, Qt::UTC);
        local = asUTC.addSecs(-asUTC.addDays(-1).toLocalTime().offsetFromUtc()).toLocalTime();
    }
    // Example with FSK_TIME_ZONE "-480": the shift is -28800, so the instant is 8 hours after the
    // fields read as local time.
    return local.addSecs(-zoneShiftSeconds());
}

void ZTDeviceDatetimeModel::setCurrentDateTime(const QDateTime &date)
{
    if (!date.isValid())
        return;
    // Inverse of currentDateTime: with "-480" the instant moves 8 hours earlier before it is split
    // into local-time fields; the zone fields stay as they are.
    const QDateTime clock = date.addSecs(zoneShiftSeconds()).toLocalTime();
    m_YEAR = ZTStringFromInteger(clock.date().year());
    m_MONTH = ZTStringFromInteger(clock.date().month());
    m_DAY = ZTStringFromInteger(clock.date().day());
    m_HOUR = ZTStringFromInteger(clock.time().hour());
    m_MINUTE = ZTStringFromInteger(clock.time().minute());
    m_SECOND = ZTStringFromInteger(clock.time().second());
}

const QStringList &ZTDeviceDatetimeModel::timeZoneIntervalList()
{
    static const QStringList list = column(&ZoneEntry::minutes);
    return list;
}

const QStringList &ZTDeviceDatetimeModel::timeZoneValueList()
{
    static const QStringList list = column(&ZoneEntry::identifier);
    return list;
}

QString ZTDeviceDatetimeModel::timeZoneIntervalStringWithIndex(qsizetype index)
{
    // QStringList::value answers a null string for a negative or too large index.
    return timeZoneIntervalList().value(index);
}

QString ZTDeviceDatetimeModel::timeZoneValueWithIndex(qsizetype index)
{
    return timeZoneValueList().value(index);
}

qsizetype ZTDeviceDatetimeModel::indexWithTimeZoneInterval(const QString &minutes)
{
    // A null text never matches; any other text must equal a table entry exactly, so "-0480" or "
    // -480" gives -1.
    if (minutes.isNull())
        return -1;
    return timeZoneIntervalList().indexOf(minutes);
}

QString ZTDeviceDatetimeModel::timeZoneStringWithZoneValue(const QString &minutes)
{
    const qint64 value = ZTSettingReply::integerValue(minutes);
    // Negation done in unsigned arithmetic, so even the most negative qint64 gets a magnitude
    // without overflow.
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    // The sign is flipped back to the zone's own: "-480" gives value -480, sign "+", 480/60 = 08
    // and 480%60 = 00, so "GMT+08:00"; "0" gives "GMT+00:00".
    const QString label = QStringLiteral("GMT%1%2:%3")
                              .arg(value > 0 ? QLatin1Char('-') : QLatin1Char('+'))
                              .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
                              .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
    // Beyond a day no zone can match, so ICU is not asked.
    if (magnitude > quint64(kMaxZoneMinutes))
        return label;
    // Minutes to seconds with the sign of a Qt offset: "-330" asks for the zones at +19800
    // seconds.
    const QStringList names = zoneNamesAtOffset(-value * 60);
    if (names.isEmpty())
        return label;
    return label + QStringLiteral("  ") + names.join(QLatin1Char(','));
}

QStringList ZTDeviceDatetimeModel::timeZoneStringList()
{
    QStringList list;
    // One label per table row, in the order of the interval list; each label walks every system
    // zone through ICU.
    for (const QString &minutes : timeZoneIntervalList())
        list << timeZoneStringWithZoneValue(minutes);
    return list;
}

const QList<QTimeZone> &ZTDeviceDatetimeModel::timeZoneList()
{
    // Built on first use; every later call shares the same list.
    static const QList<QTimeZone> list = [] {
        // Moving each top zone to the front, last one first, leaves all of them at the head in
        // kTopZones order.
        QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
        for (auto it = std::rbegin(kTopZones); it != std::rend(kTopZones); ++it)
            ZTArray::setTopObject(ids, QByteArray(*it));
        QList<QTimeZone> zones;
        zones.reserve(ids.size());
        for (const QByteArray &id : ids)
            zones << QTimeZone(id);
        return zones;
    }();
    return list;
}
