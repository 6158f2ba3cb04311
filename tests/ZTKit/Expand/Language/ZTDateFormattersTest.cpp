/*
 * Checks the date helpers of the language module: strict reading of GMT "yyyy-MM-dd HH:mm:ss"
 * texts into seconds, the per-format formatter caches, display formatters that follow the user
 * language while GMT formatters keep English texts, and the choice of calendar. The user language
 * is process-wide state, so the fixture sets it back to 0 after each test to keep later tests from
 * inheriting it. Texts that depend on the system time zone are checked by starting this same test
 * program again with TZ set, so the zone is in force from launch. The child suite does nothing
 * when the zone variable is absent.
 */
#include "Expand/Date/ZTDate.h"
#include "Expand/Language/ZTDateFormatters.h"
#include "Expand/Language/ZTHelper.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// Set only in the relaunched child; its value names the zone under test, and when it is absent the
// child suite returns at once.
const QString kZoneChildVariable = QStringLiteral("MEROVA_ZONE_CHILD");
// 2024-03-05 07:04:05 GMT
const QDateTime kMarchFifth = QDateTime::fromSecsSinceEpoch(1709622245, Qt::UTC);

class ZTDateFormattersTest : public ::testing::Test
{
protected:
    void TearDown() override { ZTHelper::setUserLanguage(0); }
};

TEST_F(ZTDateFormattersTest, GMTTextsAreReadStrictly)
{
    const struct
    {
        const char *text;
        // A failed read and the epoch both give 0, so the failing cases differ from "1970-01-01
        // 00:00:00" only in their text.
        double seconds;
    } cases[] = {
        {"1970-01-01 00:00:00", 0},
        {"2024-03-05 07:04:05", 1709622245},
        {" 2024-03-05 07:04:05\r\n", 1709622245},
        {"1999-12-31 23:59:59", 946684799},
        {"2024-02-29 24:00:00", 0}, // no such hour
        {"2024-02-30 00:00:00", 0}, // no such day
        {"2024-03-05 07:04:05 trailing", 0},
        {"2024-03-05", 0},
        {"", 0},
        {"garbage", 0},
    };
    // White space around the text, a trailing CRLF included, is tolerated; other trailing words, a
    // missing time, hour 24 or a day past the month's end give 0.
    for (const auto &c : cases)
        EXPECT_EQ(ZTTimeIntervalFromGMTDateTimeString(QString::fromUtf8(c.text)), c.seconds) << c.text;
    EXPECT_FALSE(ZTDateFromGMTDateTimeString("garbage").isValid());
    // Custom formats are read as GMT too: 07:04 with no seconds gives 1709622240, five seconds
    // before kMarchFifth.
    EXPECT_EQ(ZTTimeIntervalFromGMTString("05/03/2024 07:04", "dd/MM/yyyy HH:mm"), 1709622240);
}

TEST_F(ZTDateFormattersTest, FormattersAreCachedPerFormat)
{
    // An empty format gives no formatter at all rather than one that prints nothing.
    EXPECT_EQ(ZTDateFormatterWithFormat(QString()), nullptr);
    EXPECT_EQ(ZTPOSIXDateFormatterWithFormat(QString()), nullptr);
    // The same format returns the same cached object, while the POSIX lookup keeps objects of its
    // own.
    EXPECT_EQ(ZTDateFormatterWithFormat("yyyy"), ZTDateFormatterWithFormat("yyyy"));
    EXPECT_NE(ZTDateFormatterWithFormat("yyyy"), ZTPOSIXDateFormatterWithFormat("yyyy"));
    // An invalid date gives a null long date string; the time string only has to compare equal to
    // empty.
    EXPECT_TRUE(ZTLongDateString(QDateTime()).isNull());
    EXPECT_EQ(ZTTimeString(QDateTime()), "");
}

TEST_F(ZTDateFormattersTest, DisplayFollowsTheLanguageWireTextsDoNot)
{
    // Taken before the language changes, so the next check shows that a formatter already handed
    // out is updated in place.
    ZTDateFormatter *display = ZTDateFormatterWithFormat("MMMM");
    ZTHelper::setUserLanguage(7);
    EXPECT_EQ(display->stringFromDate(kMarchFifth), "marzo") << "cached formatters move to the new language";
    ZTHelper::setUserLanguage(6);
    // GMT formatters keep English month names under language 6, so wire texts do not change with
    // the user language.
    EXPECT_EQ(ZTGMTDateFormatterWithFormat("dd MMM yyyy HH:mm")->stringFromDate(kMarchFifth), "05 Mar 2024 07:04");
    EXPECT_EQ(ZTGMTDateFormatterWithFormat("MMMM")->stringFromDate(kMarchFifth), "March");
    // The display formatter gives the Russian month in the genitive form used inside a date.
    EXPECT_EQ(ZTDateFormatterWithFormat("MMMM")->stringFromDate(kMarchFifth), QStringLiteral("марта"));
}

TEST_F(ZTDateFormattersTest, CalendarsOnlyReachDisplayTexts)
{
    // With the locale's own calendar, th_TH counts Buddhist years: 2024 + 543 = 2567.
    const ZTDateFormatter buddhistDisplay("yyyy", "th_TH", ZTDateFormatter::Calendar::OfLocale,
                                          ZTDateFormatter::Zone::GMT);
    // Same locale with the Gregorian calendar forced, so the year stays 2024.
    const ZTDateFormatter buddhistLocaleWire("yyyy", "th_TH", ZTDateFormatter::Calendar::Gregorian,
                                             ZTDateFormatter::Zone::GMT);
    EXPECT_EQ(buddhistDisplay.stringFromDate(kMarchFifth), "2567");
    EXPECT_EQ(buddhistLocaleWire.stringFromDate(kMarchFifth), "2024");
    EXPECT_EQ(ZTGMTDateFormatterWithFormat("yyyy-MM-dd")->stringFromDate(kMarchFifth), "2024-03-05");
}

// The zone-dependent checks run in a child process of this test program with
// its own TZ, so the zone is fixed from the start and nothing is restored.
TEST(ZTDateFormattersZoneTest, TextsInSeveralSystemZones)
{
    // Each zone gets a child of its own: TZ is given at launch, and the zone variable tells the
    // child which expectations apply.
    for (const char *zone : {"Asia/Shanghai", "America/Los_Angeles", "Asia/Seoul"}) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TZ", zone);
        environment.insert(kZoneChildVariable, zone);
        child.setProcessEnvironment(environment);
        // Merged channels put the child's error output into the failure messages as well.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Only the child suite runs, so the child does not start this zone test again.
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ZTDateFormattersZoneChild.*"});
        ASSERT_TRUE(child.waitForFinished(60000)) << zone;
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << zone << "\n" << output.toStdString();
        // Exit code 0 alone would also pass if the filter matched no test, so the summary must
        // report exactly one passed test.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << zone << "\n" << output.toStdString();
    }
}

TEST(ZTDateFormattersZoneChild, RunsInTheChildOnly)
{
    const QString zone = qEnvironmentVariable("MEROVA_ZONE_CHILD");
    if (zone.isEmpty())
        return; // started by TextsInSeveralSystemZones
    const QDateTime epoch = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    ZTDateFormatter *local = ZTPOSIXDateFormatterWithFormat("yyyy-MM-dd HH:mm:ss zzz");

    // Reading GMT texts ignores TZ: the epoch text gives 0 in every zone.
    EXPECT_EQ(ZTTimeIntervalFromGMTDateTimeString("1970-01-01 00:00:00"), 0);
    if (zone == "Asia/Shanghai") {
        // The epoch is 08:00 in Shanghai; convertToLocal moves the instant forward by the 8-hour
        // offset and convertToGMT moves it back by the same amount.
        EXPECT_EQ(local->stringFromDate(epoch), "1970-01-01 08:00:00 GMT+8");
        EXPECT_EQ(ZTDate::convertToLocal(epoch).toSecsSinceEpoch(), 8 * 3600);
        EXPECT_EQ(ZTDate::convertToGMT(epoch).toSecsSinceEpoch(), -8 * 3600);
    } else if (zone == "America/Los_Angeles") {
        EXPECT_EQ(local->stringFromDate(epoch), "1969-12-31 16:00:00 PST");
        // GMT texts whose local reading falls into a clock change keep their hour.
        EXPECT_EQ(ZTTimeIntervalFromGMTDateTimeString("2024-03-10 02:30:00"), 1710037800);
        EXPECT_EQ(ZTTimeIntervalFromGMTDateTimeString("2024-11-03 01:30:00"), 1730597400);
        // Noon on 9 March plus one day is noon on 10 March, only 23 hours later, because the
        // clocks moved forward overnight.
        EXPECT_EQ(ZTDate::dateByAddingYear(ZTDate::dateWithYear(2024, 3, 9, 12, 0, 0), 0, 0, 1),
                  ZTDate::dateWithYear(2024, 3, 10, 12, 0, 0))
            << "a day across the clock change is a calendar day";
    } else if (zone == "Asia/Seoul") {
        ZTHelper::setUserLanguage(5);
        // Seoul is GMT+9, so 07:04:05 GMT prints as 16:04:05, the afternoon hour 4 in the Korean
        // texts.
        EXPECT_EQ(ZTLongDateTimeString(kMarchFifth), QStringLiteral("2024년03월05일 오후4:04:05"));
        EXPECT_EQ(ZTShortDateString(kMarchFifth), QStringLiteral("2024.03.05."));
        EXPECT_EQ(ZTTimeString(kMarchFifth), QStringLiteral("오후 4:04:05"));
        ZTHelper::setUserLanguage(1);
        EXPECT_EQ(ZTLongDateTimeString(kMarchFifth), "March 05,2024 4:04:05 PM");
        // The range text joins both dates in underscore form; 5 March plus 26 days is 31 March.
        EXPECT_EQ(ZTDate::stringFromDate(kMarchFifth, kMarchFifth.addDays(26)), "2024_03_05-2024_03_31");
        // This suite has no fixture, so the language is set back by hand.
        ZTHelper::setUserLanguage(0);
    }
}

} // namespace
