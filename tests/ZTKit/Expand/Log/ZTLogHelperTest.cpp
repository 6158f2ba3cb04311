/*
 * Checks the day-file log writer. Each entry is a bracketed stamp, then the message, then CRLF;
 * with extra info, a block of app version, OS and info lines sits between the stamp and the
 * message. Files live in the given folder, one per local day named yyyy-MM-dd, and a later writer
 * appends to the file that already exists for that day. The clock can be injected, entries from
 * several threads must not interleave, outside text is neutralized so it cannot imitate an entry,
 * and when the folder cannot hold files, appends do nothing.
 */
#include "Expand/Log/ZTLogHelper.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimeZone>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// "[yyyy-MM-dd HH:mm:ss <zone>]": the zone is a name such as "GMT+8" or
// "UTC", never milliseconds.
const QString kStamp = QStringLiteral(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d [A-Z][A-Za-z0-9+:\-]*\])");

class ZTLogHelperTest : public ::testing::Test
{
protected:
    // Returns a null string when the day file does not exist.
    QString readDay(const QString &day) const
    {
        QFile file(QDir(m_dir.path()).filePath(day));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Each test gets a fresh folder that is removed along with the fixture.
    QTemporaryDir m_dir;
};

TEST_F(ZTLogHelperTest, EntriesHaveTheStampThenOptionalVersionsAndInfoEachEndedByCRLF)
{
    ZTLogHelper log(m_dir.path());
    // Line feeds that the program writes itself are kept; only the end of the entry gets a CRLF.
    log.append(QStringLiteral("CREATED FILE:\n/tmp/x"), QString(), false);
    log.append(QStringLiteral("100% done %1 %s"), QStringLiteral("funcion f, file g.cpp , line 7"), true);

    const QString text = readDay(log.fileName());
    // QString::arg fills %1 and %2 in one pass, so the stamp pattern goes into %1 and the
    // message's literal "%1" enters through %2 without being replaced again; "%s" stays as
    // written, showing that messages are not formatted.
    const QRegularExpression entries(
        QStringLiteral("^%1CREATED FILE:\n/tmp/x\r\n"
                       "%1\r\nApp Version [^\r\n]+\\(Build [^\r\n]+\\)\r\nOS [^\r\n]*\r\n"
                       "funcion f, file g\\.cpp , line 7\r\n100% done %2 %s\r\n$")
            .arg(kStamp, QRegularExpression::escape(QStringLiteral("%1"))));
    EXPECT_TRUE(entries.match(text).hasMatch()) << qPrintable(text);
    // The day file name is the bare date.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\d$)")).match(log.fileName()).hasMatch());
}

// Text from outside (a server's ID, a file name) cannot write a line that
// passes for an entry: no carriage return or other control character reaches
// the file, and a line inside a message never starts with a stamp's "[".
TEST_F(ZTLogHelperTest, TextFromOutsideCannotForgeAnEntry)
{
    const struct
    {
        const char *name;
        QString message;
        QString info;
        bool hasMoreInfo;
        QString written; // the message as the entry holds it
    } cases[] = {
        {"CR LF and a stamp", QStringLiteral("ID A\r\n[2024-05-06 10:11:12 GMT+8]forged"), QString(), false,
         QStringLiteral("ID A\uFFFD\n         [2024-05-06 10:11:12 GMT+8]forged")},
        {"bare CR", QStringLiteral("ID B\r[2024-05-06 10:11:12 GMT+8]forged"), QString(), false,
         QStringLiteral("ID B\uFFFD[2024-05-06 10:11:12 GMT+8]forged")},
        {"other controls", QStringLiteral("a\x1b[2Jb\x0b" "c\u2028d\u0085e\x7f\tf"), QString(), false,
         QStringLiteral("a\uFFFD[2Jb\uFFFDc\uFFFDd\uFFFDe\uFFFD\tf")},
        {"message on its own line", QStringLiteral("[2024-05-06 10:11:12 GMT+8]forged"), QStringLiteral("info"), true,
         QStringLiteral("         [2024-05-06 10:11:12 GMT+8]forged")},
        {"the program's own line feeds", QStringLiteral("CREATED FILE:\n/tmp/x"), QString(), false,
         QStringLiteral("CREATED FILE:\n/tmp/x")},
    };
    // A carriage return becomes U+FFFD, and a line after a line feed that starts with "[" is
    // indented by nine spaces, as is a message that starts on its own line after the info block;
    // other control characters, U+2028 and DEL also become U+FFFD while a tab is kept.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ZTLogHelper log(dir.path());
        log.append(c.message, c.info, c.hasMoreInfo);
        QFile file(QDir(dir.path()).filePath(log.fileName()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.endsWith(c.written + QStringLiteral("\r\n"))) << qPrintable(text);
        // One stamp, at the start: every other line is the entry's own.
        EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("(^|\n)\\[\\d{4}-"))), 1) << qPrintable(text);
        // The only carriage returns are the line ends the writer adds: one for a plain entry, five
        // with the version, OS and info lines.
        EXPECT_EQ(text.count(QLatin1Char('\r')), c.hasMoreInfo ? 5 : 1) << qPrintable(text);
    }
}

TEST_F(ZTLogHelperTest, TwoRunsOnOneDayAppendToOneFile)
{
    {
        // The first writer goes out of scope before the second one starts, as a finished run
        // would.
        ZTLogHelper first(m_dir.path());
        first.append(QStringLiteral("first run"), QString(), false);
    }
    ZTLogHelper second(m_dir.path());
    second.append(QStringLiteral("second run"), QString(), false);

    // Both runs share a single file.
    EXPECT_EQ(second.fileNames().size(), 1);
    const QString text = readDay(second.fileName());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1first run\r\n%1second run\r\n$").arg(kStamp)).match(text).hasMatch())
        << qPrintable(text);
}

TEST_F(ZTLogHelperTest, TheFirstEntryOfANewDayStartsANewFile)
{
    // Local time one second before midnight; the lambda reads now by reference, so changing now
    // moves the writer's clock.
    QDateTime now(QDate(2024, 5, 6), QTime(23, 59, 59));
    ZTLogHelper log(m_dir.path(), [&] { return now; });
    log.append(QStringLiteral("before midnight"), QString(), false);
    // Two seconds later is 00:00:01 on 7 May, so the next entry opens a new file.
    now = now.addSecs(2);
    log.append(QStringLiteral("after midnight"), QString(), false);

    EXPECT_EQ(log.fileName(), QStringLiteral("2024-05-07"));
    // File names are listed newest first.
    EXPECT_EQ(log.fileNames(), (QStringList{QStringLiteral("2024-05-07"), QStringLiteral("2024-05-06")}));
    EXPECT_TRUE(readDay(QStringLiteral("2024-05-06")).endsWith(QStringLiteral("]before midnight\r\n")));
    EXPECT_TRUE(readDay(QStringLiteral("2024-05-07")).startsWith(QStringLiteral("[2024-05-07 00:00:01 ")));
}

TEST_F(ZTLogHelperTest, EntriesFromSeveralThreadsComeOutWhole)
{
    ZTLogHelper log(m_dir.path());
    constexpr int kThreads = 4;
    constexpr int kEntries = 250;
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread spins until all threads have started, so their appends overlap as much
            // as possible.
            ++ready;
            while (ready < kThreads) {
            }
            for (int i = 0; i < kEntries; ++i)
                log.append(QStringLiteral("thread %1 entry %2\nsecond line").arg(t).arg(i), QString(), i % 2 == 0);
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    const QString text = readDay(log.fileName());
    // \G anchors each match at the end of the previous one, so torn or interleaved text stops the
    // walk before the end of the file.
    const QRegularExpression entry(
        QStringLiteral("\\G%1(?:\r\nApp Version [^\r\n]+\r\nOS [^\r\n]*\r\n)?thread (\\d) entry (\\d+)\nsecond line\r\n")
            .arg(kStamp));
    QSet<QString> seen;
    qsizetype offset = 0;
    for (auto match = entry.match(text, offset); match.hasMatch(); match = entry.match(text, offset)) {
        seen.insert(match.captured(1) + QLatin1Char('/') + match.captured(2));
        offset = match.capturedEnd();
    }
    EXPECT_EQ(offset, text.size()) << "text that is not a whole entry starts at " << offset;
    // All 1000 distinct thread/entry pairs appear, so no entry was lost.
    EXPECT_EQ(seen.size(), kThreads * kEntries);
}

TEST_F(ZTLogHelperTest, AnUnopenableFileDropsEntriesQuietly)
{
    // A plain file stands where the log folder should be, so no day file can be created under it.
    const QString blocker = QDir(m_dir.path()).filePath(QStringLiteral("not-a-folder"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ZTLogHelper log(blocker);
    log.append(QStringLiteral("lost"), QString(), false);
    // The append fails quietly and leaves no file behind.
    EXPECT_TRUE(log.fileNames().isEmpty());
}

} // namespace
