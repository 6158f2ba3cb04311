/*
 * Checks how the fax history query splits a date range into windows sent to the test outbox, and
 * how it reports results. The fixture's query helper starts a session through queryDevice, keeps
 * the returned list and the no-more flag in the fixture's fields, and counts successes. windowDays
 * turns each recorded window back into its width in days, so later tests can check how windows
 * narrow and widen. The tests cover time zone conversion, begin and end given in either order, the
 * type and user fields, the walk across windows, filtering by number, the walk with no dates, and
 * failure paths.
 */
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Fax/ZTQueryFaxHistorySession.h"

#include "ZTFaxSessionFixture.h"
#include "support/ZTSystemTimeZone.h"

namespace {

QDateTime localDay(int year, int month, int day, QTime time = QTime(12, 0))
{
    return QDateTime(QDate(year, month, day), time);
}

class ZTQueryFaxHistorySessionTest : public ZTFaxSessionTest
{
protected:
    // Defaults ask for both directions, no number filter, no user and a desired count of zero; the
    // success lambda overwrites faxes and noMoreData on each call, so a test reads only the latest
    // result.
    ZTQueryFaxHistorySession *query(const QDateTime &begin, const QDateTime &end, const QString &number = {},
                                    qint64 countDesired = 0, bool receive = true, bool send = true,
                                    const QString &user = {})
    {
        return track(ZTQueryFaxHistorySession::queryDevice(
            device, user, begin, end, number, receive, send, countDesired,
            [this](const ZTQueryFaxHistorySession::FaxList &list, bool noMore) {
                faxes = list;
                noMoreData = noMore;
                ++outcome.successes;
            },
            outcome.failure()));
    }

    // Widths of the windows asked for, in whole days (begin 00:00:01 to end 23:59:59).
    QList<qint64> windowDays() const
    {
        QList<qint64> days;
        for (const auto &window : outbox.historyQueries()) {
            const QDateTime begin = ZTFaxTestOutbox::parseWindowTime(window.begin);
            const QDateTime end = ZTFaxTestOutbox::parseWindowTime(window.end);
            // A window runs from 00:00:01 on its first day to 23:59:59 on its last, which is two
            // seconds short of whole days, so adding 2 makes the division exact: a one-day window
            // gives (86398 + 2) / 86400 = 1.
            days.append((begin.secsTo(end) + 2) / 86400);
        }
        return days;
    }

    ZTQueryFaxHistorySession::FaxList faxes;
    bool noMoreData = false;
};

TEST_F(ZTQueryFaxHistorySessionTest, WindowTimesAreGMTWallClockAndDatesInTheWrongOrderAreExchanged)
{
    // Shanghai is eight hours ahead of GMT, so local 00:00:01 on the begin day is sent as 16:00:01
    // GMT on the day before, and local 23:59:59 on the end day as 15:59:59 GMT that same day.
    ZTSystemTimeZone zone("Asia/Shanghai");
    const QDateTime march5 = localDay(2024, 3, 5), march20 = localDay(2024, 3, 20);
    // The second pair swaps begin and end, and both passes must produce the same window.
    for (const auto &[begin, end] : {std::pair{march5, march20}, std::pair{march20, march5}}) {
        outcome = {};
        // Counting queries before each pass proves that each pass sends exactly one new window.
        const int before = outbox.historyQueries().size();
        ASSERT_NE(query(begin, end), nullptr);
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_TRUE(noMoreData);
        ASSERT_EQ(outbox.historyQueries().size(), before + 1);
        const ZTFaxTestOutbox::HistoryQuery window = outbox.historyQueries().last();
        EXPECT_EQ(window.begin, QStringLiteral("2024-3-4 16:00:01"));
        EXPECT_EQ(window.end, QStringLiteral("2024-3-20 15:59:59"));
        EXPECT_EQ(window.type, QStringLiteral("recvsend"));
    }
}

TEST_F(ZTQueryFaxHistorySessionTest, TypeAndUserGoOutEscaped)
{
    const struct
    {
        bool receive, send;
        // With neither direction chosen, the last case still sends "recvsend".
        const char *type;
    } cases[] = {{true, false, "recv"}, {false, true, "send"}, {true, true, "recvsend"}, {false, false, "recvsend"}};
    for (const auto &c : cases) {
        outcome = {};
        ASSERT_NE(query(localDay(2024, 3, 5), localDay(2024, 3, 6), {}, 0, c.receive, c.send,
                        QStringLiteral("ann<b>")),
                  nullptr);
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outbox.historyQueries().last().type, QLatin1String(c.type));
    }
    // The user goes out with < and > replaced by "&lt" and "&gt" with no semicolon, exactly as
    // this string expects.
    EXPECT_TRUE(server.requests(QStringLiteral("GET_SEND_FAX_STATUS")).last().text.contains(
        QStringLiteral("<QY_USER>ann&ltb&gt</QY_USER>")));
}

TEST_F(ZTQueryFaxHistorySessionTest, ACrowdedWindowIsNarrowedAndEmptyWindowsWiden)
{
    const QDateTime end = localDay(2024, 6, 30);
    // 300 faxes over the 365 days before the end date (none at midnight,
    // which falls between two windows), nothing earlier.
    QList<QDateTime> times;
    for (int i = 0; i < 300; ++i) {
        // The 64-bit cast keeps the product from overflowing an int: 299 * 86400 * 365 is about
        // 9.4 billion. Each step is 105120 seconds, which is 365/300 of a day.
        const QDateTime time = end.addSecs(-qint64(i) * 86400 * 365 / 300);
        // A time within two seconds after midnight would fall in the gap between two windows, so
        // it moves an hour later.
        times.append(time.time() < QTime(0, 0, 2) ? time.addSecs(3600) : time);
    }
    outbox.addMany(ZTFaxTestOutbox::sentFax(), times);
    outbox.itemBlockSize = 64 * 1024;
    // No begin and the largest int as the desired count make the walk go on until it runs out of
    // windows rather than stopping at a count.
    ASSERT_NE(query({}, end, {}, std::numeric_limits<int>::max()), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.done(); }, 10000));
    EXPECT_EQ(outcome.successes, 1) << outcome.status << outcome.message.toStdString();
    EXPECT_TRUE(noMoreData);

    const QList<qint64> days = windowDays();
    ASSERT_GE(days.size(), 3);
    EXPECT_EQ(days.at(0), 365);   // back 365 days from the end day's last second
    EXPECT_EQ(days.at(1), 37);    // narrowed to the 36 days before the end day, and that day
    // Later windows are 36 days wide while they hold faxes; empty ones widen by 30, 60, 90, ...
    const qsizetype firstEmpty = days.indexOf(66);
    ASSERT_GT(firstEmpty, 2);
    EXPECT_EQ(days.at(firstEmpty - 1), 36);
    // After the last window that holds faxes, each empty window grows by a further 30 days: 36 +
    // 30 = 66, 66 + 60 = 126, 126 + 90 = 216, 216 + 120 = 336. The next step, 336 + 150 = 486, is
    // expected to be held at 365.
    EXPECT_EQ(days.mid(firstEmpty, 5), (QList<qint64>{66, 126, 216, 336, 365}));

    EXPECT_EQ(faxes.size(), 300);
    // The combined list must come back newest first.
    for (qsizetype i = 1; i < faxes.size(); ++i)
        EXPECT_GE(faxes.at(i - 1)->dateTime(), faxes.at(i)->dateTime());
}

TEST_F(ZTQueryFaxHistorySessionTest, AFaxNumberEndsTheWalkOnceMoreThanOneMatchAndKeepsTheOthers)
{
    const QDateTime end = localDay(2024, 6, 30);
    // Of these four numbers, 5550100 and 0015550100 both contain the filter number; 5550199 is
    // returned as well, because matches stop the walk without dropping the other faxes of that
    // window.
    outbox.add(ZTFaxTestOutbox::sentFax(0, QStringLiteral("5550100"), end.addDays(-2)));
    outbox.add(ZTFaxTestOutbox::sentFax(0, QStringLiteral("5550199"), end.addDays(-3)));
    outbox.add(ZTFaxTestOutbox::sentFax(0, QStringLiteral("0015550100"), end.addDays(-4)));
    // This match lies outside the first 365-day window; the walk must end before reaching it,
    // which is why only one query is sent and noMoreData stays false.
    outbox.add(ZTFaxTestOutbox::sentFax(0, QStringLiteral("5550100"), end.addDays(-400)));
    // Items cut inside an item: 1500 bytes, then the rest.
    outbox.itemBlockSizes = {1500};
    ASSERT_NE(query({}, end, QStringLiteral("5550100")), nullptr);
    ASSERT_TRUE(waitForOutcome());

    EXPECT_EQ(outbox.historyQueries().size(), 1);
    EXPECT_FALSE(noMoreData);
    ASSERT_EQ(faxes.size(), 3);
    EXPECT_EQ(faxes.at(0)->phoneNumber(), QStringLiteral("5550100"));
    EXPECT_EQ(faxes.at(1)->phoneNumber(), QStringLiteral("5550199"));
    EXPECT_EQ(faxes.at(2)->phoneNumber(), QStringLiteral("0015550100"));
}

TEST_F(ZTQueryFaxHistorySessionTest, WithoutDatesTheWalkStartsTodayAndStopsAtTheYear2000)
{
    ASSERT_NE(query({}, {}), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.done(); }, 10000));
    EXPECT_TRUE(noMoreData);
    const auto windows = outbox.historyQueries();
    ASSERT_GE(windows.size(), 2);
    // With no dates given, the first window starts at today's 00:00:01 and ends at the far-future
    // end that this session uses.
    const QDateTime today = QDateTime(QDate::currentDate(), QTime(0, 0, 1));
    EXPECT_EQ(windows.first().begin, ZTQueryFaxHistorySession::windowText(today));
    EXPECT_EQ(windows.first().end, ZTQueryFaxHistorySession::windowText(QDateTime(QDate(2999, 1, 1), QTime(23, 59, 59))));
    // Each following window ends two seconds before the previous one began, at 23:59:59 of the day
    // before.
    EXPECT_EQ(windows.at(1).end, ZTQueryFaxHistorySession::windowText(today.addSecs(-2)));
    EXPECT_EQ(windows.last().begin, ZTQueryFaxHistorySession::windowText(QDateTime(QDate(2000, 1, 1), QTime(0, 0, 1))));
}

TEST_F(ZTQueryFaxHistorySessionTest, ARefusalFailsAndMissingCallbacksStartNothing)
{
    server.setFault(QStringLiteral("GET_SEND_FAX_STATUS"), ZTFaxTestServer::Fault::MalformedReply);
    ASSERT_NE(query(localDay(2024, 3, 5), localDay(2024, 3, 6)), nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);

    // A null success callback makes queryDevice return null at once instead of starting a session.
    EXPECT_EQ(ZTQueryFaxHistorySession::queryDevice(device, {}, {}, {}, {}, true, true, 0, nullptr, outcome.failure()),
              nullptr);
}

} // namespace
