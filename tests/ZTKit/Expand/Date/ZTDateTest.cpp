/*
 * Checks ZTDate's time texts, day differences, comparisons and calendar arithmetic. The calendar
 * cases show that overflowing fields carry into the next unit and month or year steps clamp to the
 * last valid day. dateWithHour places the time on 2000-01-01, and ZTCurrentTimestamp is checked
 * against the system clock.
 */
#include "Expand/Date/ZTDate.h"

#include <gtest/gtest.h>

namespace {

TEST(ZTDateTest, StopwatchTexts)
{
    const struct
    {
        double seconds;
        const char *text;
    } cases[] = {
        {-0.5, "00:00.00"}, {0, "00:00.00"},         {59.999, "00:59.99"},      {65.25, "01:05.25"},
        {3600, "01:00:00.00"}, {3725.5, "01:02:05.50"}, {360000, "100:00:00.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZTDate::stringFromTimeInterval(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(ZTDateTest, DurationTexts)
{
    const struct
    {
        qint64 seconds;
        const char *text;
    } cases[] = {{-1, "00:00"}, {0, "00:00"}, {3599, "59:59"}, {3600, "01:00:00"}, {360000, "100:00:00"}};
    for (const auto &c : cases)
        EXPECT_EQ(ZTDate::stringFromDuration(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(ZTDateTest, DayIntervalTruncatesTowardZero)
{
    const QDateTime base = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    // 36 hours is 1.5 days, which truncates to 1; -36 hours gives -1, not -2.
    EXPECT_EQ(ZTDate::dayInterval(base.addSecs(36 * 3600), base), 1);
    EXPECT_EQ(ZTDate::dayInterval(base.addSecs(-36 * 3600), base), -1);
    EXPECT_EQ(ZTDate::dayInterval(base, base), 0);
    EXPECT_TRUE(ZTDate::largerThanDate(base.addSecs(1), base));
    // Both comparisons are strict, so equal dates are neither larger nor less.
    EXPECT_FALSE(ZTDate::largerThanDate(base, base));
    EXPECT_FALSE(ZTDate::lessThanDate(base, base));
}

TEST(ZTDateTest, CalendarFieldsCarryOverAndClamp)
{
    // Month 13 carries into January of the next year, and second 60 carries into the next day.
    EXPECT_EQ(ZTDate::dateWithYear(2023, 13, 1, 0, 0, 0), ZTDate::dateWithYear(2024, 1, 1, 0, 0, 0));
    EXPECT_EQ(ZTDate::dateWithYear(2024, 3, 1, 23, 59, 60), ZTDate::dateWithYear(2024, 3, 2, 0, 0, 0));
    // Adding one month to 31 January 2024 clamps to 29 February, the last day of that leap-year
    // month.
    EXPECT_EQ(ZTDate::dateByAddingYear(ZTDate::dateWithYear(2024, 1, 31, 10, 0, 0), 0, 1, 0),
              ZTDate::dateWithYear(2024, 2, 29, 10, 0, 0));
    // 29 February 2024 plus one year clamps to 28 February 2025, and minus one day gives 27
    // February.
    EXPECT_EQ(ZTDate::dateByAddingYear(ZTDate::dateWithYear(2024, 2, 29, 10, 0, 0), 1, 0, -1),
              ZTDate::dateWithYear(2025, 2, 27, 10, 0, 0));
    EXPECT_EQ(ZTDate::dateByResetHour(ZTDate::dateWithYear(2024, 5, 6, 7, 8, 9), 23, 0, 0),
              ZTDate::dateWithYear(2024, 5, 6, 23, 0, 0));
    EXPECT_EQ(ZTDate::dateWithHour(8, 30, 0), ZTDate::dateWithYear(2000, 1, 1, 8, 30, 0));
    // 08:00 plus 1 hour, 30 minutes and -60 seconds gives 09:29.
    EXPECT_EQ(ZTDate::dateByAddingHour(ZTDate::dateWithHour(8, 0, 0), 1, 30, -60),
              ZTDate::dateWithHour(9, 29, 0));
}

TEST(ZTDateTest, CurrentTimestampIsNow)
{
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const quint64 now = ZTCurrentTimestamp();
    // The timestamp must lie between two clock reads taken just before and after it, in whole
    // seconds.
    EXPECT_GE(qint64(now), before);
    EXPECT_LE(qint64(now), QDateTime::currentSecsSinceEpoch());
}

} // namespace
