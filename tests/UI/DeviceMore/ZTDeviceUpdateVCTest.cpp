#include "Device/ZTDeviceUpdateVC.h"

#include "Base/MVProgressBar.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "UI/Device/ZTDevicePageFixture.h"
#include "support/FaxServer/ZTFaxTestFirmwareReceiver.h"
#include "support/ZTShownToolTip.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <minizip/zip.h>

namespace {

bool writeZip(const QString &path, const QByteArray &name, const QByteArray &data)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    zip_fileinfo info{};
    bool ok = zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// An image: the 4-byte length of the system part, that part, the software part.
QByteArray image(int systemBytes, int softwareBytes)
{
    QByteArray data(4, '\0');
    qToLittleEndian<quint32>(quint32(systemBytes), data.data());
    return data + QByteArray(systemBytes, 'S') + QByteArray(softwareBytes, 'W');
}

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
    QString package(const char *fileName, const QByteArray &entry, const QByteArray &data)
    {
        const QString path = folder.filePath(QString::fromLatin1(fileName));
        EXPECT_TRUE(writeZip(path, entry, data));
        return path;
    }
    void choose(const QString &path) { page->selectedFile(QUrl::fromLocalFile(path)); }

    QTemporaryDir folder;
    ZTFaxTestFirmwareReceiver firmware{server};
    ZTDeviceUpdateVC *page = nullptr;
};

TEST_F(ZTDeviceUpdateVCTest, BrowseOffersOnlyFirmwarePackages)
{
    page->selectFileButtonClicked();
    QFileDialog *panel = page->openPanel();
    ASSERT_TRUE(panel);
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
    page->selectedFile(QUrl::fromLocalFile(path));
    QLineEdit *field = page->pathControl();
    EXPECT_EQ(ZTShownToolTip(field->toolTip()), QDir::toNativeSeparators(path));
    ASSERT_GT(field->fontMetrics().horizontalAdvance(field->text()), field->width());
    // The end of the text, the package's name, is in view.
    EXPECT_EQ(field->cursorPosition(), field->text().size());
}

TEST_F(ZTDeviceUpdateVCTest, UploadsTheImageOnceEvenWhenStartIsPressedTwice)
{
    const QByteArray img = image(2500, 1300);
    choose(package("update.img", "merova_update.tmp", img));
    QTest::mouseClick(page->updateButton(), Qt::LeftButton);
    QTest::mouseClick(page->updateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertText(), ZTLocalizedString(QStringLiteral("tips_upload_upgrade_file_success")));
    EXPECT_EQ(firmware.osPart(), img.mid(4, 2500));
    EXPECT_EQ(firmware.swPart(), img.mid(4 + 2500));
    EXPECT_EQ(firmware.announcements().size(), 2);
    EXPECT_EQ(page->progressView()->doubleValue(), 100);
    EXPECT_FALSE(page->isUploading());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    // After a success Start uploads again.
    page->updateButtonClicked();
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
    const QString cases[] = {
        plain,
        package("other.img", "firmware.bin", image(100, 50)),
        package("empty.img", "merova_update.tmp", QByteArray("xy")),
    };
    for (const QString &path : cases) {
        choose(path);
        page->updateButtonClicked();
        ASSERT_TRUE(waitForAlert()) << path.toStdString();
        EXPECT_TRUE(alertText().startsWith(ZTLocalizedString(QStringLiteral("tips_upload_upgrade_file_failed"))));
        EXPECT_TRUE(alertText().endsWith(ZTLocalizedString(QStringLiteral("tips_firmware_package_invalid"))))
            << alertText().toStdString();
        EXPECT_FALSE(page->isUploading());
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
    }
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(ZTDeviceUpdateVCTest, NoFileOrAMovedFileDoesNothing)
{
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
    firmware.dropAtBlock(1);
    page->updateButtonClicked();
    ASSERT_TRUE(waitForAlert());
    EXPECT_TRUE(alertText().startsWith(ZTLocalizedString(QStringLiteral("tips_upload_upgrade_file_failed")) + QStringLiteral("\n\n")));
    firmware.dropAtBlock(-1);
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    ASSERT_TRUE(ZTWaitUntil([&] { return alertText() == ZTLocalizedString(QStringLiteral("tips_upload_upgrade_file_success")); }, 8000));
    EXPECT_EQ(firmware.swPart(), img.mid(4 + 3000));
}

TEST_F(ZTDeviceUpdateVCTest, ThePackageIsUnpackedOffTheWindowAndCancellingSendsNothing)
{
    choose(package("update.img", "merova_update.tmp", image(2500, 1300)));
    QTest::mouseClick(page->updateButton(), Qt::LeftButton);
    // The click returns before the package is unpacked: the window goes on,
    // under the page's wait.
    EXPECT_TRUE(page->isUnpacking());
    EXPECT_FALSE(page->isUploading());
    EXPECT_EQ(page->waitCount(), 1);
    page->cancelUnpacking();
    EXPECT_FALSE(page->isUnpacking());
    EXPECT_EQ(page->waitCount(), 0);
    QTest::qWait(100);
    EXPECT_EQ(server.connectionCount(), 0);
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    EXPECT_EQ(page->progressView()->doubleValue(), 0);
}

TEST_F(ZTDeviceUpdateVCTest, RestartAsksFirstAndRetriesWithoutAsking)
{
    QTest::mouseClick(page->restartButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertText(), ZTLocalizedString(QStringLiteral("tips_reboot_server_description")));
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
    QTest::qWait(50);
    EXPECT_EQ(server.connectionCount(), 0);

    firmware.setResetAnswer(QStringLiteral("<FEEDBACK>ERROR</FEEDBACK><ERROR>Busy</ERROR>"));
    page->restartButtonClicked();
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    ASSERT_TRUE(ZTWaitUntil([&] { return alertText().startsWith(ZTLocalizedString(QStringLiteral("tips_reboot_server_failed"))); }));
    firmware.setResetAnswer(QStringLiteral("<FEEDBACK>OK</FEEDBACK>"));
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    ASSERT_TRUE(ZTWaitUntil([&] { return alertText() == ZTLocalizedString(QStringLiteral("tips_reboot_server_success")); }));
    EXPECT_EQ(firmware.resetCount(), 2);
}

} // namespace
