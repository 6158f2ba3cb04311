/*
 * Tests for the advanced parameters page. The page downloads the server's parameter file, stored
 * as UTF-16 little-endian, and shows it in the editor with LF line breaks. On Apply it uploads the
 * text again, and fileData restores the line breaks the downloaded file used. Further tests cover
 * Refresh discarding edits, a failed download leaving Apply off, the message shown for an empty or
 * unreadable file, and the refusal shown to a user without the needed permission.
 */
#include "Device/ZTDeviceAdvParamVC.h"

#include "Expand/Text/ZTString.h"
#include "ZTDevicePageFixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

namespace {

const QString kFile = QStringLiteral("$STG_DIR$SvrAdvParam.cfg");

// Encodes text the way the fixture's file store holds the parameter file, so stored and expected
// bytes compare directly.
QByteArray utf16(const QString &text)
{
    return ZTString::utf16LittleEndianData(text);
}

class ZTDeviceAdvParamVCTest : public ZTDevicePageFixture
{
protected:
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        page = KKMake<ZTDeviceAdvParamVC>();
        page->resize(660, 560);
        page->show();
    }
    void TearDown() override
    {
        delete page;
        ZTDevicePageFixture::TearDown();
    }

    bool showDownloaded()
    {
        page->setDevice(device);
        // Handing the page a server starts the download. The wait ends once the text has arrived
        // and no wait indicator is left.
        return ZTWaitUntil([&] { return page->hasDownloaded() && page->waitCount() == 0; });
    }
    bool applyAndWait()
    {
        // UP_FILE is counted before the click so the wait can tell a new upload from earlier ones.
        // The mouse click means a disabled button sends nothing.
        const int before = countOf(QStringLiteral("UP_FILE"));
        QTest::mouseClick(page->applyButton(), Qt::LeftButton);
        return ZTWaitUntil([&] { return countOf(QStringLiteral("UP_FILE")) > before && page->waitCount() == 0; });
    }

    ZTDeviceAdvParamVC *page = nullptr;
};

TEST_F(ZTDeviceAdvParamVCTest, AChineseServerNameAndCRLFLinesComeBackByteForByte)
{
    const QByteArray original = utf16(QStringLiteral("[FAXOPTIONS]\r\nServerName=前台传真机\r\nRings=3\r\n"));
    files.setFile(kFile, original);
    ASSERT_TRUE(showDownloaded());
    EXPECT_EQ(page->textView()->toPlainText(), QStringLiteral("[FAXOPTIONS]\nServerName=前台传真机\nRings=3\n"));
    // Clearing the stored file first proves that the bytes checked next were written by the
    // upload.
    files.setFile(kFile, QByteArray());
    ASSERT_TRUE(applyAndWait());
    EXPECT_EQ(files.file(kFile), original);
}

TEST_F(ZTDeviceAdvParamVCTest, EditsKeepTheFilesLineBreaks)
{
    files.setFile(kFile, utf16(QStringLiteral("[FAXOPTIONS]\r\nRings=3\r\n")));
    ASSERT_TRUE(showDownloaded());
    page->textView()->setPlainText(QStringLiteral("[FAXOPTIONS]\nRings=5\n"));
    ASSERT_TRUE(applyAndWait());
    EXPECT_EQ(files.file(kFile), utf16(QStringLiteral("[FAXOPTIONS]\r\nRings=5\r\n")));
}

// One fileData case: the text as downloaded, the editor's text, and the text expected in the
// upload.
struct FileDataCase
{
    const char *label;
    QString downloaded;
    QString edited;
    QString sent;
};

// Makes gtest print a case by its label.
void PrintTo(const FileDataCase &c, std::ostream *os)
{
    *os << c.label;
}

class ZTDeviceAdvParamFileDataTest : public ::testing::TestWithParam<FileDataCase>
{
};

TEST_P(ZTDeviceAdvParamFileDataTest, WritesTheBreaksTheFileUsed)
{
    const FileDataCase &c = GetParam();
    // fileData takes the edited text first and the downloaded text second.
    EXPECT_EQ(ZTDeviceAdvParamVC::fileData(c.edited, c.downloaded), utf16(c.sent));
}

// When the edit changes nothing, the original bytes go back unchanged, even with mixed breaks:
// "a\r\nb\nc\rd" keeps its CRLF, LF and CR. An all-CRLF file gets CRLF on edited lines, and an LF
// file stays LF. With no downloaded file the typed text goes as it is, and an emptied editor sends
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZTDeviceAdvParamFileDataTest,
    ::testing::Values(
        FileDataCase{"UnchangedCRLF", QStringLiteral("a\r\nb\r\n"), QStringLiteral("a\nb\n"), QStringLiteral("a\r\nb\r\n")},
        FileDataCase{"UnchangedMixed", QStringLiteral("a\r\nb\nc\rd"), QStringLiteral("a\nb\nc\nd"),
                     QStringLiteral("a\r\nb\nc\rd")},
        FileDataCase{"EditedCRLF", QStringLiteral("a\r\nb\r\n"), QStringLiteral("a\nc\n"), QStringLiteral("a\r\nc\r\n")},
        FileDataCase{"EditedLF", QStringLiteral("a\nb\n"), QStringLiteral("a\nc\n"), QStringLiteral("a\nc\n")},
        FileDataCase{"NoFileYet", QString(), QStringLiteral("x=1"), QStringLiteral("x=1")},
        FileDataCase{"Emptied", QStringLiteral("a\r\n"), QString(), QString()}),
    [](const ::testing::TestParamInfo<FileDataCase> &info) { return std::string(info.param.label); });

TEST_F(ZTDeviceAdvParamVCTest, RefreshDiscardsLocalEdits)
{
    files.setFile(kFile, utf16(QStringLiteral("x=1")));
    ASSERT_TRUE(showDownloaded());
    page->textView()->setPlainText(QStringLiteral("x=2"));
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    // The re-download must replace the local edit "x=2" with the stored "x=1".
    ASSERT_TRUE(ZTWaitUntil([&] { return page->textView()->toPlainText() == QStringLiteral("x=1"); }));
}

TEST_F(ZTDeviceAdvParamVCTest, AFailedDownloadEmptiesTheEditorAndApplyStaysOff)
{
    files.setFile(kFile, utf16(QStringLiteral("x=1")));
    ASSERT_TRUE(showDownloaded());
    // The next download of the file is refused, so the refresh fails and raises an alert.
    files.refuse(kFile, QStringLiteral("No such file"));
    page->refresh();
    ASSERT_TRUE(waitForAlert());
    EXPECT_TRUE(page->textView()->toPlainText().isEmpty());
    EXPECT_FALSE(page->applyButton()->isEnabled());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
    // Apply after the failed download must send no UP_FILE within 50 ms.
    page->apply();
    QTest::qWait(50);
    EXPECT_EQ(countOf(QStringLiteral("UP_FILE")), 0);
}

TEST_F(ZTDeviceAdvParamVCTest, AnEmptyOrUnreadableFileSaysSoInTheEditor)
{
    using State = ZTDeviceAdvParamVC::FileState;
    QLabel *message = page->emptyStateLabel();
    EXPECT_FALSE(message->isVisible());   // nothing read yet, nothing claimed

    // A file that holds no text (a length of zero is refused by the transfer).
    files.setFile(kFile, QByteArray(2, '\0'));
    ASSERT_TRUE(showDownloaded());
    EXPECT_EQ(page->fileState(), State::Empty);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(),
              QStringLiteral("The server has no advanced parameters. Type them here and press Apply to save them on the server."));
    // An empty file may still be written; the message steps aside for the text.
    EXPECT_FALSE(page->textView()->isReadOnly());
    EXPECT_TRUE(page->applyButton()->isEnabled());
    page->textView()->setPlainText(QStringLiteral("Rings=3"));
    EXPECT_FALSE(message->isVisible());

    // Even after reading an empty file, a failed refresh switches the page to the Failed state and
    // makes the editor read-only.
    files.refuse(kFile, QStringLiteral("No such file"));
    page->refresh();
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
    // Cancel leaves the page with its reason, not an empty box.
    EXPECT_EQ(page->fileState(), State::Failed);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(),
              QStringLiteral("The parameter file could not be read from the server. Press Refresh to try again."));
    EXPECT_TRUE(page->textView()->isReadOnly());

    // Lifts the refusal, so the next refresh reads the file and the message goes away.
    files.accept(kFile);
    files.setFile(kFile, utf16(QStringLiteral("x=1")));
    page->refresh();
    ASSERT_TRUE(ZTWaitUntil([&] { return page->fileState() == State::Read && page->waitCount() == 0; }));
    EXPECT_FALSE(message->isVisible());
    EXPECT_FALSE(page->textView()->isReadOnly());
}

TEST_F(ZTDeviceAdvParamVCTest, ANonAdministratorIsRefusedAndNothingIsRead)
{
    // With permission 4 the page shows its refusal label, hides the editor and sends no request.
    device->setUserPermission(4);
    page->setDevice(device);
    QTest::qWait(100);
    EXPECT_TRUE(page->refusalLabel()->isVisible());
    EXPECT_FALSE(page->textView()->isVisible());
    EXPECT_TRUE(actions().isEmpty());
}

} // namespace
