/*
 * Tests ZTDeviceLogSession, which fetches one log file per day from the test fax server, each
 * named by its ISO date, and returns the files joined together. The file store serves or refuses
 * each day's file, and the download helper records every progress report as done, total and
 * percent. The tests pin down the day order, the skipping of missing or refused days within a
 * range, progress reaching 100, a reply that never ends, the single-day case with no end date,
 * early failure without a start date, and the cap on how many days a range yields.
 */
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Files/ZTDeviceLogSession.h"

#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestSessionFixture.h"

namespace {

QDateTime day(int year, int month, int dayOfMonth)
{
    return QDateTime(QDate(year, month, dayOfMonth), QTime(12, 0));
}

QString logPath(const QString &dayText)
{
    // The backslash separator appears unchanged in the DOWN_FILE request text checked below.
    return QStringLiteral("$STG_DIR$log\\%1.log").arg(dayText);
}

class ZTDeviceLogSessionTest : public ZTFaxTestSessionFixture
{
protected:
    ZTDeviceLogSession *download(const QDateTime &from, const QDateTime &to)
    {
        // Each progress report is stored as done, total and percent, each cast to int.
        return ZTDeviceLogSession::downloadWithFromDate(
            from, to, endpoint,
            [this](qint64 done, qint64 total, int percent) { progress.append({int(done), int(total), percent}); },
            outcome.dataSuccess(), outcome.failure());
    }

    ZTFaxTestFileStore files{server};
    QList<QList<int>> progress;
};

TEST_F(ZTDeviceLogSessionTest, ARangeGivenInReverseFetchesEveryDayInOrder)
{
    files.setFile(logPath(QStringLiteral("2024-03-01")), QByteArray("first\n"));
    files.setFile(logPath(QStringLiteral("2024-03-02")), QByteArray(2000, 'b'));
    files.setFile(logPath(QStringLiteral("2024-03-03")), QByteArray("third\n"));
    // The start date is after the end date, yet the days still come earliest first, and the data
    // is the files joined in that order.
    ASSERT_NE(download(day(2024, 3, 3), day(2024, 3, 1)), nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(files.downloadedPaths(), QStringList({logPath(QStringLiteral("2024-03-01")), logPath(QStringLiteral("2024-03-02")),
                                                    logPath(QStringLiteral("2024-03-03"))}));
    EXPECT_EQ(outcome.data, QByteArray("first\n") + QByteArray(2000, 'b') + QByteArray("third\n"));
    const auto request = server.requests(QStringLiteral("DOWN_FILE")).first();
    // The first request names the earliest day.
    EXPECT_EQ(request.text, QStringLiteral("<ACTION>DOWN_FILE</ACTION><FILE>$STG_DIR$log\\2024-03-01.log</FILE><BUFSIZE>1200</BUFSIZE>"));
}

TEST_F(ZTDeviceLogSessionTest, MissingAndRefusedDaysInARangeAreSkipped)
{
    files.setFile(logPath(QStringLiteral("2024-05-04")), QByteArray("day four"));
    files.setFile(logPath(QStringLiteral("2024-05-07")), QByteArray(1500, '7'));
    files.refuse(logPath(QStringLiteral("2024-05-09")), QStringLiteral("Busy"));
    // Ten days are requested; only days 4 and 7 have files and day 9 is refused, yet the download
    // succeeds with just those two files.
    ASSERT_NE(download(day(2024, 5, 1), day(2024, 5, 10)), nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(files.downloadedPaths().size(), 10);
    EXPECT_EQ(outcome.data, QByteArray("day four") + QByteArray(1500, '7'));
    ASSERT_FALSE(progress.isEmpty());
    // Progress counts days, not bytes: it ends at 10 of 10 and never goes backwards.
    EXPECT_EQ(progress.last(), QList<int>({10, 10, 100}));
    for (qsizetype i = 1; i < progress.size(); ++i)
        EXPECT_LE(progress.at(i - 1).at(2), progress.at(i).at(2));
}

TEST_F(ZTDeviceLogSessionTest, ProgressReachesAHundredOnTheLastDay)
{
    files.setFile(logPath(QStringLiteral("2024-05-01")), QByteArray(3000, 'a'));
    files.setFile(logPath(QStringLiteral("2024-05-02")), QByteArray(100, 'b'));
    ASSERT_NE(download(day(2024, 5, 1), day(2024, 5, 2)), nullptr);
    ASSERT_TRUE(waitForOutcome());
    // Two days give four reports; the third is 1 of 2 at 50 percent, halfway by days even though
    // the first file is thirty times the size of the second.
    ASSERT_EQ(progress.size(), 4);
    EXPECT_EQ(progress.at(0), QList<int>({0, 2, 20}));
    EXPECT_EQ(progress.at(2), QList<int>({1, 2, 50}));
    EXPECT_EQ(progress.last(), QList<int>({2, 2, 100}));
}

// The announcement of a day's log never ends its text: the download fails
// (status 18) and the connection is closed, rather than the reply growing
// until the server gives up.
TEST_F(ZTDeviceLogSessionTest, AnAnnouncementThatNeverEndsFailsTheDownload)
{
    files.setFile(logPath(QStringLiteral("2024-06-01")), QByteArray("log\n"));
    server.setFault(QStringLiteral("DOWN_FILE"), ZTFaxTestServer::Fault::EndlessReply);
    // An invalid end date means a single day is fetched.
    ASSERT_NE(download(day(2024, 6, 1), QDateTime()), nullptr);
    // A longer wait than in the other tests, because the session itself must detect the reply that
    // never ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.done(); }, 30000));
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.connections().isEmpty(); }, 5000));
}

TEST_F(ZTDeviceLogSessionTest, ASingleDay)
{
    const struct
    {
        const char *name;
        bool refused;
        int successes;
        int failures;
    } cases[] = {{"without a log succeeds empty", false, 1, 0}, {"refused fails", true, 0, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        outcome = {};
        if (c.refused)
            files.refuse(logPath(QStringLiteral("2024-06-01")), QStringLiteral("Busy"));
        ASSERT_NE(download(day(2024, 6, 1), QDateTime()), nullptr);
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.successes, c.successes);
        EXPECT_EQ(outcome.failures, c.failures);
        EXPECT_TRUE(outcome.data.isEmpty());
        if (c.failures)
            EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    }
}

TEST_F(ZTDeviceLogSessionTest, NoDateFailsAtOnceAndNoSuccessCallbackDoesNothing)
{
    // Without a start date, the failure callback runs inside the call.
    EXPECT_EQ(download(QDateTime(), QDateTime()), nullptr);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    // With no success callback, the call returns null, does not call failure a second time, and
    // opens no connection.
    EXPECT_EQ(ZTDeviceLogSession::downloadWithFromDate(day(2024, 1, 1), QDateTime(), endpoint, nullptr, nullptr, outcome.failure()),
              nullptr);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(ZTDeviceLogSessionTest, ALongRangeStopsAfter7301Days)
{
    // A forty-year range yields only kMaxDays entries, and the list still ends at the requested
    // last day.
    const QStringList days = ZTDeviceLogSession::dateListFromDate(day(1990, 1, 1), day(2030, 1, 1));
    ASSERT_EQ(days.size(), ZTDeviceLogSession::kMaxDays);
    EXPECT_EQ(days.last(), QStringLiteral("2030-01-01"));
    // The leap day is included.
    EXPECT_EQ(ZTDeviceLogSession::dateListFromDate(day(2024, 2, 28), day(2024, 3, 1)),
              QStringList({QStringLiteral("2024-02-28"), QStringLiteral("2024-02-29"), QStringLiteral("2024-03-01")}));
}

} // namespace
