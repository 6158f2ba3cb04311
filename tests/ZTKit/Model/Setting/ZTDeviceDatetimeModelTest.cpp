/*
 * Checks the device date-time model. It covers a fixed 39-row table pairing zone offsets in
 * minutes with server values, the display texts for offsets and an ordered list of system time
 * zones. It also covers converting between a device clock, held as strings plus a zone offset, and
 * an instant. The clock tests set the system zone to Europe/Berlin through ZTSystemTimeZone, so
 * local-time steps, the spring gap among them, are fixed. Replies and command bodies are read from
 * and written as tag-wrapped text.
 */
#include "Model/Setting/ZTDeviceDatetimeModel.h"

#include "Expand/Language/ZTHelper.h"
#include "support/ZTSystemTimeZone.h"

#include <gtest/gtest.h>

namespace {

using Datetime = ZTDeviceDatetimeModel;

// The rows must match the model's two lists position by position, and looking up an offset must
// give back its own row index.
TEST(ZTDeviceDatetimeModelTest, ZoneTableIsTheServersOwn)
{
    const std::pair<const char *, const char *> rows[] = {
        {"0", "841754208"},       {"-60", "-597617369"},   {"-120", "-1349406261"}, {"-180", "-458160825"},
        {"-210", "-1267219522"},  {"-240", "-390143037"},  {"-270", "-122188769"},  {"-300", "1789498774"},
        {"-330", "-553797723"},   {"-345", "492935165"},   {"-360", "2122713213"},  {"-390", "1711642931"},
        {"-420", "-1207455164"},  {"-480", "389818429"},   {"-510", "-225367830"},  {"-525", "-279006379"},
        {"-540", "-567549795"},   {"-570", "163801290"},   {"-600", "-1462538715"}, {"-630", "1892904370"},
        {"-660", "-1547339783"},  {"-720", "-1008984188"}, {"-765", "24312930"},    {"-780", "122004284"},
        {"-840", "987027643"},    {"60", "-671117372"},    {"120", "-476765353"},   {"180", "-1992580092"},
        {"210", "-2015442658"},   {"240", "1378518433"},   {"300", "-2069883963"},  {"360", "311439053"},
        {"420", "587346899"},     {"480", "1638072066"},   {"540", "51452679"},     {"570", "-26213643"},
        {"600", "522810887"},     {"660", "1197690908"},   {"720", "1498347095"},
    };
    ASSERT_EQ(Datetime::timeZoneIntervalList().size(), 39);
    ASSERT_EQ(Datetime::timeZoneValueList().size(), 39);
    for (qsizetype i = 0; i < 39; ++i) {
        EXPECT_EQ(Datetime::timeZoneIntervalList()[i], rows[i].first) << i;
        EXPECT_EQ(Datetime::timeZoneValueList()[i], rows[i].second) << i;
        EXPECT_EQ(Datetime::indexWithTimeZoneInterval(rows[i].first), i);
    }
}

TEST(ZTDeviceDatetimeModelTest, ZoneLookupsOutsideTheTable)
{
    Datetime datetime;
    datetime.setFSK_TIME_ZONE("-480");
    // -480 is row 13 of the table. -485, which is not in the table, and a null zone both give -1.
    EXPECT_EQ(datetime.timeZoneIndex(), 13);
    datetime.setFSK_TIME_ZONE("-485");
    EXPECT_EQ(datetime.timeZoneIndex(), -1);
    datetime.setFSK_TIME_ZONE(QString());
    EXPECT_EQ(datetime.timeZoneIndex(), -1);
    // Indexes outside 0 to 38 give null strings instead of failing; index 8 is the -330 row.
    EXPECT_TRUE(Datetime::timeZoneValueWithIndex(39).isNull());
    EXPECT_TRUE(Datetime::timeZoneValueWithIndex(-1).isNull());
    EXPECT_TRUE(Datetime::timeZoneIntervalStringWithIndex(39).isNull());
    EXPECT_EQ(Datetime::timeZoneValueWithIndex(8), "-553797723");
}

TEST(ZTDeviceDatetimeModelTest, ZoneDisplayTexts)
{
    // The expected texts are written for language 1; language 0 is set back at the end.
    ZTHelper::setUserLanguage(1);
    const std::pair<const char *, const char *> labels[] = {
        {"0", "GMT+00:00"}, {"-330", "GMT+05:30"}, {"-345", "GMT+05:45"},
        {"60", "GMT-01:00"}, {"570", "GMT-09:30"}, {"-840", "GMT+14:00"},
    };
    // The sign is the reverse of the label: -330 minutes reads GMT+05:30 and 60 reads GMT-01:00.
    for (const auto &[minutes, label] : labels)
        EXPECT_TRUE(Datetime::timeZoneStringWithZoneValue(minutes).startsWith(label)) << minutes;

    // India keeps GMT+05:30 all year; its name shows without the word "Time".
    const QString india = Datetime::timeZoneStringWithZoneValue("-330");
    EXPECT_TRUE(india.startsWith("GMT+05:30  ")) << india.toStdString();
    EXPECT_TRUE(india.contains("India")) << india.toStdString();
    EXPECT_FALSE(india.contains(" Time")) << india.toStdString();

    // No zone sits one minute off GMT.
    EXPECT_EQ(Datetime::timeZoneStringWithZoneValue("-1"), "GMT+00:01");
    // 99999999999 minutes is 1666666666 hours and 39 minutes; the hour field grows instead of
    // wrapping.
    EXPECT_EQ(Datetime::timeZoneStringWithZoneValue("99999999999"), "GMT-1666666666:39");

    const QStringList all = Datetime::timeZoneStringList();
    ASSERT_EQ(all.size(), 39);
    // Row 13 holds -480, so its text begins GMT+08:00.
    EXPECT_TRUE(all[13].startsWith("GMT+08:00")) << all[13].toStdString();
    ZTHelper::setUserLanguage(0);
}

TEST(ZTDeviceDatetimeModelTest, ZoneListStartsWithTheCommonZones)
{
    // The ten common zones come first in this order, and the rest of the list does not repeat
    // them, as the single Asia/Tokyo shows.
    const QList<QTimeZone> &zones = Datetime::timeZoneList();
    const QByteArray first[] = {"Australia/Sydney", "Europe/Paris", "Europe/London", "America/New_York",
                                "Europe/Moscow", "Asia/Tokyo", "Asia/Seoul", "Asia/Shanghai", "Asia/Hong_Kong",
                                "Asia/Macau"};
    ASSERT_GT(zones.size(), 10);
    for (qsizetype i = 0; i < 10; ++i)
        EXPECT_EQ(zones[i].id(), first[i]);
    EXPECT_EQ(std::count_if(zones.begin(), zones.end(), [](const QTimeZone &z) { return z.id() == "Asia/Tokyo"; }), 1);
}

TEST(ZTDeviceDatetimeModelTest, ClockRoundTripsInTheSystemZone)
{
    const ZTSystemTimeZone berlin("Europe/Berlin");
    struct Case
    {
        QDateTime instant;
        const char *zone;
        QStringList clock; // year, month, day, hour, minute, second
    };
    // The clock is Berlin local time plus the zone offset in minutes. In the third case, 22:59:59
    // UTC is 23:59:59 in Berlin, and adding -480 minutes gives 15:59:59 on the same day.
    const Case cases[] = {
        // Summer: Berlin is GMT+2, so a zone of GMT+1 puts the clock an hour behind local time.
        {QDateTime(QDate(2024, 7, 5), QTime(10, 20, 30), Qt::UTC), "-60", {"2024", "7", "5", "11", "20", "30"}},
        // Winter with the zone of Berlin itself: the clock shows GMT.
        {QDateTime(QDate(2024, 1, 9), QTime(23, 5, 0), Qt::UTC), "-60", {"2024", "1", "9", "23", "5", "0"}},
        {QDateTime(QDate(2023, 12, 31), QTime(22, 59, 59), Qt::UTC), "-480", {"2023", "12", "31", "15", "59", "59"}},
        {QDateTime(QDate(2024, 3, 1), QTime(0, 0, 0), Qt::UTC), "300", {"2024", "3", "1", "6", "0", "0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.instant.toString(Qt::ISODate).toStdString() + " " + c.zone);
        Datetime datetime;
        datetime.setFSK_TIME_ZONE(c.zone);
        datetime.setCurrentDateTime(c.instant);
        EXPECT_EQ(QStringList({datetime.YEAR(), datetime.MONTH(), datetime.DAY(), datetime.HOUR(),
                               datetime.MINUTE(), datetime.SECOND()}),
                  c.clock);
        // Reading the clock back with the same zone must give the exact instant.
        EXPECT_EQ(datetime.currentDateTime().toUTC(), c.instant);
    }
}

TEST(ZTDeviceDatetimeModelTest, ClockInTheSpringGapStillGivesAnInstant)
{
    const ZTSystemTimeZone berlin("Europe/Berlin");
    // With zone 0 the clock is read as Berlin local time with no shift.
    Datetime datetime = Datetime::datetimeWithString(
        "<YEAR>2024</YEAR><MONTH>3</MONTH><DAY>31</DAY><HOUR>2</HOUR><MINUTE>30</MINUTE><SECOND>0</SECOND>"
        "<FSK_TIME_ZONE>0</FSK_TIME_ZONE>");
    // 02:30 does not exist in Berlin that night; it reads as 03:30 summer time.
    EXPECT_EQ(datetime.currentDateTime().toUTC(), QDateTime(QDate(2024, 3, 31), QTime(1, 30), Qt::UTC));
}

TEST(ZTDeviceDatetimeModelTest, ClockThatIsNoDateGivesNoInstant)
{
    // Month 13 and 30 February are not dates, so they give no valid instant; 29 February 2024
    // exists.
    Datetime datetime = Datetime::datetimeWithString(
        "<YEAR>2024</YEAR><MONTH>13</MONTH><DAY>1</DAY><HOUR>0</HOUR><MINUTE>0</MINUTE><SECOND>0</SECOND>");
    EXPECT_FALSE(datetime.currentDateTime().isValid());
    datetime.setMONTH("2");
    datetime.setDAY("30");
    EXPECT_FALSE(datetime.currentDateTime().isValid());
    datetime.setDAY("29");
    EXPECT_TRUE(datetime.currentDateTime().isValid());

    // An absurd zone from a reply is held to a day, not overflowed.
    datetime.setFSK_TIME_ZONE("-99999999999999999999");
    // A negative offset moves the instant later, so this zone, held to a day, puts the instant
    // exactly 24 hours after the one for zone 0.
    const QDateTime shifted = datetime.currentDateTime();
    datetime.setFSK_TIME_ZONE("0");
    EXPECT_EQ(datetime.currentDateTime().secsTo(shifted), 24 * 3600);
}

TEST(ZTDeviceDatetimeModelTest, ReplyAndCommandBody)
{
    const char *reply = "<FEEDBACK>OK</FEEDBACK><YEAR>2024</YEAR><MONTH>7</MONTH><DAY>5</DAY><HOUR>9</HOUR>"
                        "<MINUTE>3</MINUTE><SECOND>0</SECOND><FSK_SYNC>true</FSK_SYNC>"
                        "<FSK_TIME_ZONE>-330</FSK_TIME_ZONE><FSK_TIME_ZONE_NAME>-553797723</FSK_TIME_ZONE_NAME>";
    // The FEEDBACK tag is passed over, FSK_SYNC true sets the flag, and zone -330 lands on row 8.
    Datetime datetime = Datetime::datetimeWithString(reply);
    EXPECT_TRUE(datetime.FSK_SYNC());
    EXPECT_EQ(datetime.timeZoneIndex(), 8);
    // The command body starts with the SET_TIME_SETTING action, writes the fields in a fixed order
    // and spells the flag in upper case.
    EXPECT_EQ(datetime.stringWithDatetime(),
              "<ACTION>SET_TIME_SETTING</ACTION><YEAR>2024</YEAR><MONTH>7</MONTH><DAY>5</DAY><HOUR>9</HOUR>"
              "<MINUTE>3</MINUTE><SECOND>0</SECOND><FSK_SYNC>TRUE</FSK_SYNC><FSK_TIME_ZONE>-330</FSK_TIME_ZONE>"
              "<FSK_TIME_ZONE_NAME>-553797723</FSK_TIME_ZONE_NAME>");

    // The digit 1 is not read as true, so FSK_SYNC stays off.
    EXPECT_FALSE(Datetime::datetimeWithString("<FSK_SYNC>1</FSK_SYNC>").FSK_SYNC());
    datetime.setFSK_SYNC(false);
    EXPECT_TRUE(datetime.stringWithDatetime().contains("<FSK_SYNC>FALSE</FSK_SYNC>"));
}

} // namespace
