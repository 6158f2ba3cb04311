/*
 * Tests the firmware page of a device: choosing a package, checking it, unpacking it off the
 * window thread, uploading its two image parts to the fixture's server, cleaning up the temporary
 * image, and restarting the server. Each package is a zip holding one entry, written into a
 * temporary folder. A firmware receiver on the fixture's server records what arrives. Outcomes are
 * checked through the alert text, which names the server.
 */
#include "Device/ZTDeviceUpdateVC.h"

#include "Base/MVProgressBar.h"
#include "Expand/File/ZTFileHelper.h"
#include "Foundation/ZTOperationQueue.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "UI/Device/ZTDevicePageFixture.h"
#include "UI/Device/ZTTestFirmwarePackage.h"
#include "support/FaxServer/ZTFaxTestFirmwareReceiver.h"
#include "support/ZTShownToolTip.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

namespace {

using ZTTestFirmware::image;
using ZTTestFirmware::writeZip;

class ZTDeviceUpdateVCTest : public ZTDevicePageFixture
{
protected:
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        page = KKMake<ZTDeviceUpdateVC>();
        page->resize(700, 400);
        page->show();
        page->setDevice(device);
    }
    void TearDown() override
    {
        delete page;
        ZTDevicePageFixture::TearDown();
    }
    // Writes a zip with the one named entry into the test folder and returns its path. A write
    // failure is reported but does not stop the test.
    QString package(const char *fileName, const QByteArray &entry, const QByteArray &data)
    {
        const QString path = folder.filePath(QString::fromLatin1(fileName));
        EXPECT_TRUE(writeZip(path, entry, data));
        return path;
    }
    void choose(const QString &path) { page->selectedFile(QUrl::fromLocalFile(path)); }
    // An outcome of the page, naming its server.
    static QString named(const char *key)
    {
        return ZTLocalizedStringWithArguments(QString::fromLatin1(key), {QStringLiteral("Front Office")});
    }

    QTemporaryDir folder;
    ZTFaxTestFirmwareReceiver firmware{server};
    ZTDeviceUpdateVC *page = nullptr;
};

TEST_F(ZTDeviceUpdateVCTest, BrowseOffersOnlyFirmwarePackages)
{
    page->selectFileButtonClicked();
    QFileDialog *panel = page->openPanel();
    ASSERT_TRUE(panel);
    // The panel must accept only an existing file and offer a .img filter. Accepting it stores the
    // chosen URL and fills the path field.
    EXPECT_EQ(panel->fileMode(), QFileDialog::ExistingFile);
    EXPECT_TRUE(panel->nameFilters().join(QLatin1Char(' ')).contains(QStringLiteral("*.img")));
    const QString path = package("update.img", "merova_update.tmp", image(100, 50));
    panel->setDirectory(folder.path());
    panel->selectFile(path);
    static_cast<QDialog *>(panel)->accept();
    EXPECT_EQ(page->selectedURL(), QUrl::fromLocalFile(path));
    EXPECT_FALSE(page->pathControl()->text().isEmpty());
}

TEST_F(ZTDeviceUpdateVCTest, ALongPathShowsThePackagesNameAndTheWholePathInItsToolTip)
{
    const QString path = QDir(folder.path()).filePath(
        QStringLiteral("a/very/long/folder/name/that/does/not/fit/into/the/field/server-update-2.4.2.img"));
    // The file need not exist: choosing it only sets the field and its tooltip, and the tooltip
    // holds the full native path.
    page->selectedFile(QUrl::fromLocalFile(path));
    QLineEdit *field = page->pathControl();
    EXPECT_EQ(ZTShownToolTip(field->toolTip()), QDir::toNativeSeparators(path));
    // The path is wider than the field, which is what makes the cursor check meaningful. The
    // cursor sits at the end of the text, so the package's name stays in view.
    ASSERT_GT(field->fontMetrics().horizontalAdvance(field->text()), field->width());
    // The end of the text, the package's name, is in view.
    EXPECT_EQ(field->cursorPosition(), field->text().size());
}

TEST_F(ZTDeviceUpdateVCTest, UploadsTheImageOnceEvenWhenStartIsPressedTwice)
{
    const QByteArray img = image(2500, 1300);
    choose(package("update.img", "merova_update.tmp", img));
    // The second click comes while the first upload is running, and it must not start another. The
    // receiver gets the first 2500 bytes after the 4-byte start as the OS part and the remaining
    // 1300 as the other part. The two announcements come from one upload.
    QTest::mouseClick(page->updateButton(), Qt::LeftButton);
    QTest::mouseClick(page->updateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertText(), named("tips_upload_upgrade_file_success_to"));
    EXPECT_EQ(firmware.osPart(), img.mid(4, 2500));
    EXPECT_EQ(firmware.swPart(), img.mid(4 + 2500));
    EXPECT_EQ(firmware.announcements().size(), 2);
    EXPECT_EQ(page->progressView()->doubleValue(), 100);
    EXPECT_FALSE(page->isUploading());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    // After a success Start uploads again.
    page->updateButtonClicked();
    // Once the first upload has finished, Start runs a whole new upload, which adds two more
    // announcements for four in all.
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(firmware.announcements().size(), 4);
}

TEST_F(ZTDeviceUpdateVCTest, AFileThatIsNoPackageIsRefusedBeforeAnythingIsSent)
{
    const QString plain = folder.filePath(QStringLiteral("notes.img"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a zip archive");
    file.close();
    // Three ways to fail the package check: a file that is no zip at all, a zip whose entry has
    // another name, and the right entry with only 2 bytes.
    const QString cases[] = {
        plain,
        package("other.img", "firmware.bin", image(100, 50)),
        package("empty.img", "merova_update.tmp", QByteArray("xy")),
    };
    for (const QString &path : cases) {
        choose(path);
        page->updateButtonClicked();
        ASSERT_TRUE(waitForAlert()) << path.toStdString();
        EXPECT_TRUE(alertText().startsWith(named("tips_upload_upgrade_file_failed_to")));
        EXPECT_TRUE(alertText().endsWith(ZTLocalizedString(QStringLiteral("tips_firmware_package_invalid"))))
            << alertText().toStdString();
        EXPECT_FALSE(page->isUploading());
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
    }
    // None of the refused packages may open a connection to the server.
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(ZTDeviceUpdateVCTest, NoFileOrAMovedFileDoesNothing)
{
    // Neither having no file nor choosing a path that does not exist may alert or connect.
    page->updateButtonClicked();
    choose(folder.filePath(QStringLiteral("gone.img")));
    page->updateButtonClicked();
    QTest::qWait(50);
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(ZTDeviceUpdateVCTest, ADroppedUploadOffersRetryWhichUploadsTheSameFileAgain)
{
    const QByteArray img = image(3000, 200);
    choose(package("update.img", "merova_update.tmp", img));
    // The receiver drops the upload at block 1; -1 turns dropping off again before Retry is
    // answered, so the retry can run through.
    firmware.dropAtBlock(1);
    page->updateButtonClicked();
    ASSERT_TRUE(waitForAlert());
    EXPECT_TRUE(alertText().startsWith(named("tips_upload_upgrade_file_failed_to") + QStringLiteral("\n\n")));
    firmware.dropAtBlock(-1);
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    // Retry uploads the same file again; the longer timeout covers a full second upload.
    ASSERT_TRUE(ZTWaitUntil([&] { return alertText() == named("tips_upload_upgrade_file_success_to"); }, 8000));
    EXPECT_EQ(firmware.swPart(), img.mid(4 + 3000));
}

TEST_F(ZTDeviceUpdateVCTest, ThePackageIsUnpackedOffTheWindowAndCancellingSendsNothing)
{
    choose(package("update.img", "merova_update.tmp", image(2500, 1300)));
    QTest::mouseClick(page->updateButton(), Qt::LeftButton);
    // The click returns before the package is unpacked: the window goes on,
    // under the page's wait.
    EXPECT_TRUE(page->isUnpacking());
    // The click has returned, but the package is still being unpacked in the background and
    // nothing uploads yet. The page holds one wait meanwhile.
    EXPECT_FALSE(page->isUploading());
    EXPECT_EQ(page->waitCount(), 1);
    page->cancelUnpacking();
    EXPECT_FALSE(page->isUnpacking());
    EXPECT_EQ(page->waitCount(), 0);
    // After a cancel, the background result must be thrown away. There is no connection and no
    // alert, and the progress stays at 0.
    QTest::qWait(100);
    EXPECT_EQ(server.connectionCount(), 0);
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    EXPECT_EQ(page->progressView()->doubleValue(), 0);
}

// Two firmware pages, each for a server of its own, unpack at the same time
// and both finish before either page hears of it: each server still gets its
// own package's image.
TEST_F(ZTDeviceUpdateVCTest, TwoPagesUnpackingAtOnceEachSendTheirOwnImage)
{
    ZTFaxTestServer secondServer;
    ZTFaxTestFirmwareReceiver secondFirmware{secondServer};
    const ZTDeviceModelPtr second = deviceOn(secondServer, QStringLiteral("00B1B2C3"));
    auto *secondPage = KKMake<ZTDeviceUpdateVC>();
    secondPage->resize(700, 400);
    secondPage->show();
    secondPage->setDevice(second);

    const QByteArray firstImage = image(2500, 1300);
    const QByteArray secondImage = image(1700, 2100);
    choose(package("first.img", "merova_update.tmp", firstImage));
    secondPage->selectedFile(QUrl::fromLocalFile(package("second.img", "merova_update.tmp", secondImage)));
    page->updateButtonClicked();
    secondPage->updateButtonClicked();
    // Both workers write their image before the window takes up either result.
    ASSERT_TRUE(ZTOperationQueue::sharedQueue()->waitForDone(8000));
    ASSERT_TRUE(ZTWaitUntil([&] { return ZTAlertCenter::shared().count() == 2; }, 8000));
    EXPECT_EQ(firmware.osPart(), firstImage.mid(4, 2500));
    EXPECT_EQ(firmware.swPart(), firstImage.mid(4 + 2500));
    EXPECT_EQ(secondFirmware.osPart(), secondImage.mid(4, 1700));
    EXPECT_EQ(secondFirmware.swPart(), secondImage.mid(4 + 1700));
    delete secondPage;
}

// An image may be 512 MB: none is left in the temporary folder once its
// upload has ended, sent or not.
TEST_F(ZTDeviceUpdateVCTest, TheUnpackedImageIsRemovedOnceTheUploadEnds)
{
    const QDir temp(ZTFileHelper::tempFilesDirectoryPath());
    const auto images = [&temp] { return temp.entryList({QStringLiteral("merova_update*")}, QDir::Files); };
    // Whatever earlier tests of this process left there is not this test's.
    for (const QString &name : images())
        QFile::remove(temp.filePath(name));
    // Images left by earlier tests in this process are removed first, so that an empty list stands
    // for this test alone.
    const QStringList before = images();
    ASSERT_TRUE(before.isEmpty());
    const struct
    {
        const char *name;
        bool dropped;
        const char *alertKey;
    } cases[] = {
        {"sent", false, "tips_upload_upgrade_file_success_to"},
        {"dropped by the server", true, "tips_upload_upgrade_file_failed_to"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Blocks are counted across uploads: the second block of this one.
        firmware.dropAtBlock(c.dropped ? firmware.blockCount() + 1 : -1);
        choose(package("update.img", "merova_update.tmp", image(2500, 1300)));
        page->updateButtonClicked();
        ASSERT_TRUE(waitForAlert());
        EXPECT_TRUE(alertText().startsWith(named(c.alertKey)));
        // Whether sent or dropped, the unpacked image must be gone from the temporary folder once
        // the upload has ended.
        EXPECT_TRUE(ZTWaitUntil([&] { return images() == before; }));
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
        // Removes this case's package before the next case writes one at the same path.
        QFile::remove(folder.filePath(QStringLiteral("update.img")));
    }
}

TEST_F(ZTDeviceUpdateVCTest, RestartAsksFirstAndRetriesWithoutAsking)
{
    QTest::mouseClick(page->restartButton(), Qt::LeftButton);
    // Restart first asks for confirmation. Answering no must send nothing to the server.
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertText(), ZTLocalizedString(QStringLiteral("tips_reboot_server_description")));
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
    QTest::qWait(50);
    EXPECT_EQ(server.connectionCount(), 0);

    firmware.setResetAnswer(QStringLiteral("<FEEDBACK>ERROR</FEEDBACK><ERROR>Busy</ERROR>"));
    page->restartButtonClicked();
    ASSERT_TRUE(waitForAlert());
    // The server answers the first reset with an error. Confirming leads to the failure alert, and
    // answering its retry with true, after the answer has been switched to OK, resets again
    // without asking. That makes two resets.
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    ASSERT_TRUE(ZTWaitUntil([&] { return alertText().startsWith(named("tips_reboot_server_failed_of")); }));
    firmware.setResetAnswer(QStringLiteral("<FEEDBACK>OK</FEEDBACK>"));
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    ASSERT_TRUE(ZTWaitUntil([&] { return alertText() == named("tips_reboot_server_success_of"); }));
    EXPECT_EQ(firmware.resetCount(), 2);
}

} // namespace
