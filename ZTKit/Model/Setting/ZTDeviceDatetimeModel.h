#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <span>

template <class Model>
struct ZTSettingField;

// A server's clock and time-zone setting ("GET_TIME_SETTING" /
// "SET_TIME_SETTING") and the table of the 39 zones the server knows.
//
// FSK_TIME_ZONE is a number of minutes whose sign is opposite to the zone's
// offset from GMT ("-480" is GMT+08:00); FSK_TIME_ZONE_NAME is the server's own
// identifier of that zone. The clock fields are the server's wall-clock time.
class ZTDeviceDatetimeModel
{
public:
    static constexpr qsizetype kTimeZoneCount = 39;

    static ZTDeviceDatetimeModel datetimeWithString(const QString &reply);
    // The body of "SET_TIME_SETTING".
    QString stringWithDatetime() const;

    // The server's clock as an instant: the fields read as local wall-clock
    // time, moved by FSK_TIME_ZONE. Invalid when the fields are no date.
    QDateTime currentDateTime() const;
    // Stores the instant as the server's clock fields (inverse of the above);
    // an invalid date changes nothing.
    void setCurrentDateTime(const QDateTime &date);

    // Position of FSK_TIME_ZONE in the zone table; -1 when it is not there.
    qsizetype timeZoneIndex() const { return indexWithTimeZoneInterval(m_FSK_TIME_ZONE); }

    static const QStringList &timeZoneIntervalList();
    static const QStringList &timeZoneValueList();
    // Null when the index is outside the table.
    static QString timeZoneIntervalStringWithIndex(qsizetype index);
    static QString timeZoneValueWithIndex(qsizetype index);
    static qsizetype indexWithTimeZoneInterval(const QString &minutes);
    // "GMT+05:30  India" and the names of the other zones at that offset now.
    static QString timeZoneStringWithZoneValue(const QString &minutes);
    static QStringList timeZoneStringList();
    // The system's zones, the ten most asked for first.
    static const QList<QTimeZone> &timeZoneList();

    const QString &YEAR() const { return m_YEAR; }
    void setYEAR(const QString &value) { m_YEAR = value; }
    const QString &MONTH() const { return m_MONTH; }
    void setMONTH(const QString &value) { m_MONTH = value; }
    const QString &DAY() const { return m_DAY; }
    void setDAY(const QString &value) { m_DAY = value; }
    const QString &HOUR() const { return m_HOUR; }
    void setHOUR(const QString &value) { m_HOUR = value; }
    const QString &MINUTE() const { return m_MINUTE; }
    void setMINUTE(const QString &value) { m_MINUTE = value; }
    const QString &SECOND() const { return m_SECOND; }
    void setSECOND(const QString &value) { m_SECOND = value; }
    bool FSK_SYNC() const { return m_FSK_SYNC; }
    void setFSK_SYNC(bool value) { m_FSK_SYNC = value; }
    const QString &FSK_TIME_ZONE() const { return m_FSK_TIME_ZONE; }
    void setFSK_TIME_ZONE(const QString &value) { m_FSK_TIME_ZONE = value; }
    const QString &FSK_TIME_ZONE_NAME() const { return m_FSK_TIME_ZONE_NAME; }
    void setFSK_TIME_ZONE_NAME(const QString &value) { m_FSK_TIME_ZONE_NAME = value; }

private:
    // The tags read and written alike: the clock (the first
    // `kClockFieldCount`), then the zone.
    static std::span<const ZTSettingField<ZTDeviceDatetimeModel>> fields();
    static constexpr std::size_t kClockFieldCount = 6;

    qint64 zoneShiftSeconds() const;

    QString m_YEAR;
    QString m_MONTH;
    QString m_DAY;
    QString m_HOUR;
    QString m_MINUTE;
    QString m_SECOND;
    bool m_FSK_SYNC = false;
    QString m_FSK_TIME_ZONE;
    QString m_FSK_TIME_ZONE_NAME;
};
