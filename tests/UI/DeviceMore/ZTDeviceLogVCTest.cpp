/*
 * Tests for the log page. SetUp points the page's static download directory at a temporary folder,
 * swaps the file opener for a recorder and seeds three day logs on the fake server, then binds the
 * shown page to the fixture's device. Each test picks a date range, starts a download by click or
 * by calling viewLog directly, and waits for the recorded URL before checking the saved file's
 * name and text, the button label and the progress state. Failure tests use server faults and
 * answer prompts through the shared alert center. TearDown resets the statics so they cannot reach
 * later tests.
 */
#include "Device/ZTDeviceLogVC.h"

#include "Base/MVProgressBar.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "UI/Device/ZTDevicePageFixture.h"

#include <QLabel>
#include <QAbstractButton>
#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Builds the server path of one day's log, e.g. "2024-05-01" gives "$STG_DIR$log\2024-05-01.log";
// seeded and refused files must use this form so the page's requests meet them.
QString logPath(const char *day)
{
    return QStringLiteral("$STG_DIR$log\\%1.log").arg(QString::fromLatin1(day));
}

class ZTDeviceLogVCTest : public ZTDevicePageFixture
{
protected:
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        // The temporary folder must exist before it becomes the download directory; a failed
        // ASSERT here stops the test before the page is made.
        ASSERT_TRUE(downloads.isValid());
        ZTDeviceLogVC::setDownloadDirectory(downloads.path());
        // Records each URL and reports success, so tests wait on opened instead of launching a
        // real file; the lambda captures this, which is why TearDown clears it.
        ZTDeviceLogVC::setFileOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
        files.setFile(logPath("2024-05-01"), QByteArray("first day\r\n"));
        files.setFile(logPath("2024-05-02"), QByteArray("second day\r\n"));
        files.setFile(logPath("2024-05-03"), QByteArray("third day\r\n"));
        page = KKMake<ZTDeviceLogVC>();
        page->resize(700, 400);
        page->show();
        page->setDevice(device);
    }
    void TearDown() override
    {
        delete page;
        // Both settings are static and outlive the fixture: left set, a later test would write
        // into a removed folder and call a lambda bound to a destroyed fixture.
        ZTDeviceLogVC::setDownloadDirectory(QString());
        ZTDeviceLogVC::setFileOpener({});
        ZTDevicePageFixture::TearDown();
    }
    // From and to may be given in either order; the test of reversed ranges relies on the page
    // accepting that.
    void pick(QDate from, QDate to)
    {
        page->fromDatePicker()->setDate(from);
        page->toDatePicker()->setDate(to);
    }
    // Yields an empty array when the file is missing or unreadable, so a missing file never
    // matches expected non-empty text.
    QByteArray written(const QString &name) const
    {
        QFile file(downloads.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir downloads;
    QList<QUrl> opened;
    ZTDeviceLogVC *page = nullptr;
};

// The default range is seven days counting today: with today the 10th, from is the 4th.
TEST_F(ZTDeviceLogVCTest, StartsWithTheLastSevenDaysAndNothingRead)
{
    EXPECT_EQ(page->toDatePicker()->date(), QDate::currentDate());
    EXPECT_EQ(page->fromDatePicker()->date(), QDate::currentDate().addDays(-6));
    // The short wait gives any read started by setDevice time to be recorded before checking that
    // none was.
    QTest::qWait(30);
    EXPECT_TRUE(actions().isEmpty());
    EXPECT_FALSE(page->progressView()->isVisible());
    EXPECT_EQ(page->viewLogButton()->text(), ZTLocalizedString(QStringLiteral("action_view_log")));
}

TEST_F(ZTDeviceLogVCTest, WritesTheRangeIntoOneFileNamedInThePickersOrderAndOpensIt)
{
    const struct
    {
        QDate from;
        QDate to;
        const char *name;
        QByteArray text;
    } cases[] = {
        {{2024, 5, 2}, {2024, 5, 2}, "2024_05_02-2024_05_02.txt", "second day\r\n"},
        {{2024, 5, 1}, {2024, 5, 3}, "2024_05_01-2024_05_03.txt", "first day\r\nsecond day\r\nthird day\r\n"},
        {{2024, 5, 3}, {2024, 5, 1}, "2024_05_03-2024_05_01.txt", "first day\r\nsecond day\r\nthird day\r\n"},
    };
    // Single day, forward range and reversed range; the file name follows the pickers' order, but
    // the text always runs from the oldest day to the newest.
    for (const auto &c : cases) {
        opened.clear();
        pick(c.from, c.to);
        QTest::mouseClick(page->viewLogButton(), Qt::LeftButton);
        // Straight after the click the page is downloading and the button reads Cancel; once the
        // file is opened both revert and progress is back to zero.
        EXPECT_TRUE(page->isDownloading());
        EXPECT_EQ(page->viewLogButton()->text(), ZTLocalizedString(QStringLiteral("action_cancel")));
        ASSERT_TRUE(ZTWaitUntil([&] { return !opened.isEmpty(); })) << c.name;
        EXPECT_EQ(opened.first(), QUrl::fromLocalFile(downloads.filePath(QString::fromLatin1(c.name))));
        EXPECT_EQ(written(QString::fromLatin1(c.name)), c.text);
        EXPECT_FALSE(page->isDownloading());
        EXPECT_EQ(page->progressView()->doubleValue(), 0);
    }
}

// A file already in Downloads under the log's name (the user's own, or an
// earlier download of the range) is kept: the log takes the next free name.
TEST_F(ZTDeviceLogVCTest, ADownloadNeverReplacesAFileAlreadyInDownloads)
{
    const QString name = QStringLiteral("2024_05_01-2024_05_01.txt");
    QFile own(downloads.filePath(name));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("the user's own notes");
    own.close();

    pick({2024, 5, 1}, {2024, 5, 1});
    page->viewLog();
    ASSERT_TRUE(ZTWaitUntil([&] { return opened.size() == 1; }));
    // Changing the server's file between downloads lets the second saved copy be told apart from
    // the first.
    files.setFile(logPath("2024-05-01"), QByteArray("rewritten\r\n"));
    page->viewLog();
    ASSERT_TRUE(ZTWaitUntil([&] { return opened.size() == 2; }));

    EXPECT_EQ(written(name), QByteArray("the user's own notes"));
    const QString first = QStringLiteral("2024_05_01-2024_05_01 (1).txt");
    const QString second = QStringLiteral("2024_05_01-2024_05_01 (2).txt");
    EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(downloads.filePath(first)),
                                   QUrl::fromLocalFile(downloads.filePath(second))}));
    EXPECT_EQ(written(first), QByteArray("first day\r\n"));
    EXPECT_EQ(written(second), QByteArray("rewritten\r\n"));
}

TEST_F(ZTDeviceLogVCTest, TheButtonCancelsADownloadUnderWayAtOnce)
{
    // With DOWN_FILE held back by the Silence fault, the download stays at 0% until cancelled.
    server.setFault(QStringLiteral("DOWN_FILE"), ZTFaxTestServer::Fault::Silence);
    pick({2024, 5, 1}, {2024, 5, 3});
    page->viewLog();
    ASSERT_TRUE(ZTWaitUntil([&] { return countOf(QStringLiteral("DOWN_FILE")) > 0; }));
    // Before the first block the page already says it is downloading.
    EXPECT_TRUE(page->progressLabel()->isVisible());
    EXPECT_EQ(page->progressLabel()->text(), ZTLocalizedString(QStringLiteral("text_downloading_log_percent")).arg(0));
    // The same button cancels; the state is checked right after the click, then the 100 ms wait
    // shows no late open or alert follows.
    QTest::mouseClick(page->viewLogButton(), Qt::LeftButton);
    EXPECT_FALSE(page->isDownloading());
    EXPECT_FALSE(page->progressView()->isVisible());
    EXPECT_FALSE(page->progressLabel()->isVisible());
    EXPECT_EQ(page->viewLogButton()->text(), ZTLocalizedString(QStringLiteral("action_view_log")));
    QTest::qWait(100);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
}

TEST_F(ZTDeviceLogVCTest, AFailedDownloadOffersRetryWithThePickersDates)
{
    // Day 4 is refused by the server; day 2 is seeded but its connection is closed. Both must end
    // in a retry alert.
    files.refuse(logPath("2024-05-04"), QStringLiteral("No log"));
    const struct
    {
        const char *what;
        QDate day;
        ZTFaxTestServer::Fault fault;
    } cases[] = {
        {"refused", {2024, 5, 4}, ZTFaxTestServer::Fault::None},
        {"dropped", {2024, 5, 2}, ZTFaxTestServer::Fault::Close},
    };
    for (const auto &c : cases) {
        opened.clear();
        server.setFault(QStringLiteral("DOWN_FILE"), c.fault);
        pick(c.day, c.day);
        page->viewLog();
        ASSERT_TRUE(waitForAlert()) << c.what;
        EXPECT_FALSE(page->isDownloading());
        EXPECT_TRUE(opened.isEmpty());
        server.setFault(QStringLiteral("DOWN_FILE"), ZTFaxTestServer::Fault::None);
        // The fault is cleared and the pickers moved to day 3 before answering retry, so the saved
        // day-3 file proves retry reads the pickers' current dates.
        pick({2024, 5, 3}, {2024, 5, 3});
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
        ASSERT_TRUE(ZTWaitUntil([&] { return !opened.isEmpty(); })) << c.what;
        EXPECT_EQ(written(QStringLiteral("2024_05_03-2024_05_03.txt")), QByteArray("third day\r\n"));
    }
}

TEST_F(ZTDeviceLogVCTest, AFolderThatCannotBeWrittenSaysWhoseLogWasNotSaved)
{
    // A folder that does not exist makes saving fail; the alert names the device by its fixture
    // name, "Front Office".
    ZTDeviceLogVC::setDownloadDirectory(downloads.filePath(QStringLiteral("missing")));
    EXPECT_FALSE(page->downloadLogsSuccessful(QByteArray("log"), QStringLiteral("2024_05_01-2024_05_01.txt")));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertText(), ZTLocalizedStringWithArguments(QStringLiteral("tips_log_not_saved_from"),
                                                          {QStringLiteral("Front Office")}));
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
