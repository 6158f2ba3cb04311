/*
 * Tests the voice monitor window of a device: the frame arithmetic and window title, then a live
 * session that receives PCM datagrams on the session's voice port. The fixture installs a test
 * audio output whose state shows what was queued, played and stopped. It also binds a local
 * datagram source, then opens the window and takes its page. The live tests cover starting, the
 * level frames and waveform, saving the recording as WAV, and every way a session ends. The last
 * test covers the one window kept per server.
 */
#include "Device/Monitor/ZTDeviceVoiceVC.h"

#include "Base/ZTButton.h"
#include "Device/MVDeviceRootViewController.h"
#include "Device/Monitor/ZTDeviceVoiceWC.h"
#include "Device/Monitor/ZTVoiceWaveformView.h"
#include "Foundation/ZTAppSettings.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "UI/Device/ZTDevicePageFixture.h"
#include "ZTTestAudioOutput.h"
#include "support/FaxServer/ZTFaxTestVoiceSource.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

TEST(ZTDeviceVoiceFrameTest, FramesEndAtTheLastWholeSampleBeforeTheirBoundary)
{
    const struct
    {
        qint64 k;
        double bytesPerFrame;
        qint64 end;
    } cases[] = {{1, 735, 732}, {2, 735, 1468}, {3, 735, 2202}, {1, 1102, 1100}, {1, 2, 0}};
    // With 2-byte samples, a frame ends at the start of the last whole sample that lies before its
    // boundary. The boundary 1 × 735 holds whole samples up to byte 734, and the last one starts
    // at 732. The boundary 1470 is even, so the last sample starts at 1468; 2205 gives 2202 and
    // 1102 gives 1100. A 2-byte frame ends at 0.
    for (const auto &c : cases)
        EXPECT_EQ(ZTDeviceVoiceVC::frameEndOffset(c.k, c.bytesPerFrame), c.end) << c.k << " x " << c.bytesPerFrame;
}

TEST(ZTDeviceVoiceFrameTest, TheTitleNamesTheServerOnlyAmongSeveral)
{
    ZTDeviceModel device;
    device.setHexID(QStringLiteral("00A1B2C3"));
    const QString base = ZTLocalizedString(QStringLiteral("text_device_voice_log"));
    // With only one server, the title leaves out the hex ID; with two, it adds the ID in
    // parentheses.
    EXPECT_EQ(ZTDeviceVoiceWC::titleForDevice(device, 1), base);
    EXPECT_EQ(ZTDeviceVoiceWC::titleForDevice(device, 2), base + QStringLiteral(" (00A1B2C3)"));
}

class ZTDeviceVoiceVCTest : public ZTDevicePageFixture
{
protected:
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(source.bind(QHostAddress(QStringLiteral("127.0.0.1"))));
        window = KKMake<ZTDeviceVoiceWC>();
        window->setDevice(device);
        window->showWindow();
        page = window->vc();
    }
    void TearDown() override
    {
        if (window)
            window->closeController();
        // Closing is asynchronous. The guarded pointer turns null once the window is deleted, and
        // the wait lets that happen before the fixture tears down.
        ZTWaitUntil([&] { return window.isNull(); }, 2000);
        ZTDevicePageFixture::TearDown();
    }
    bool startAndWait()
    {
        page->recordButtonClicked();
        return ZTWaitUntil([&] { return page->isMonitoring(); });
    }
    // Fails at once if there is no session. Otherwise it waits until the page has stored the whole
    // datagram on top of what it held before.
    bool stream(const QByteArray &datagram)
    {
        const qsizetype before = page->voiceData().size();
        return page->session() && source.send(datagram, page->session()->voicePort())
               && ZTWaitUntil([&] { return page->voiceData().size() >= before + datagram.size(); });
    }

    std::shared_ptr<ZTTestAudioState> audio = std::make_shared<ZTTestAudioState>();
    ZTTestAudioOutput::Install install{audio};
    ZTFaxTestVoiceSource source;
    QTemporaryDir folder;
    QPointer<ZTDeviceVoiceWC> window;
    ZTDeviceVoiceVC *page = nullptr;
};

TEST_F(ZTDeviceVoiceVCTest, StartsIdleAndGrowsWhileMonitoring)
{
    EXPECT_FALSE(page->isMonitoring());
    EXPECT_FALSE(page->recordStatusView()->isVisible());
    EXPECT_EQ(window->height(), ZTDeviceVoiceVC::kIdleHeight);
    EXPECT_EQ(window->width(), ZTDeviceVoiceVC::kWidth);
    page->recordButtonClicked();
    // The button is disabled while the session connects and enabled again once monitoring starts.
    EXPECT_FALSE(page->recordButton()->isEnabled());   // connecting
    ASSERT_TRUE(ZTWaitUntil([&] { return page->isMonitoring(); }));
    EXPECT_TRUE(page->recordButton()->isEnabled());
    EXPECT_TRUE(page->recordStatusView()->isVisible());
    EXPECT_EQ(window->height(), ZTDeviceVoiceVC::kMonitoringHeight);
    EXPECT_EQ(page->timerLabel()->text(), QStringLiteral("00:00.00"));
}

TEST_F(ZTDeviceVoiceVCTest, LevelFramesGrowWithTheAudioAndFollowWhatWasPlayed)
{
    ASSERT_TRUE(startAndWait());
    QByteArray first(1000, '\0');
    // The byte at 732, with 0 at 733, is the little-endian sample 16. It belongs to the first
    // frame, giving {0, 16}, and the next frame begins at 732 as well.
    first[732] = char(0x10);   // the sample at 732 ends the first frame and begins the second
    ASSERT_TRUE(stream(first));
    ASSERT_EQ(page->allVolumes().size(), 1);
    EXPECT_EQ(page->allVolumes().first(), (ZTAudioVolume{0, 16}));
    EXPECT_EQ(page->beingDataIndex(), 732);
    // A stream that stops mid-frame leaves the partial frame for later.
    ASSERT_TRUE(stream(QByteArray(400, '\0')));
    // 1000 + 400 = 1400 bytes is short of the second boundary at 1468, so no new frame is made.
    // Another 100 bytes (1500) completes it, and since that frame begins at 732, its maximum is 16
    // too.
    EXPECT_EQ(page->allVolumes().size(), 1);
    ASSERT_TRUE(stream(QByteArray(100, '\0')));
    EXPECT_EQ(page->allVolumes().size(), 2);
    EXPECT_EQ(page->allVolumes().at(1).maxValue, 16);

    // Nothing moves before the player started; then the time played rules.
    page->renderWaveform();
    // Before the player has started, rendering shows nothing, even with a frame ready.
    EXPECT_TRUE(page->waveformView()->volumes().isEmpty());
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(stream(QByteArray(2205, '\0')));
    ASSERT_TRUE(page->player()->isStart());
    // Each 2205-byte datagram is three 735-byte frames. The player reporting 2940 bytes played,
    // which is 1470 samples, shows 4 frames, and 4/30 s shows as 00:00.13. Everything received
    // must also have been queued to the output.
    audio->played = 2940;   // 1470 samples: 4 frames at 30 a second
    page->renderWaveform();
    EXPECT_EQ(page->waveformView()->volumes().size(), 4);
    EXPECT_EQ(page->timerLabel()->text(), QStringLiteral("00:00.13"));
    EXPECT_EQ(audio->enqueued, page->voiceData());
}

TEST_F(ZTDeviceVoiceVCTest, StoppingOffersTheRecordingAsAWavFile)
{
    ASSERT_TRUE(startAndWait());
    const QByteArray pcm = QByteArray::fromHex("0100ff7f0080feff") + QByteArray(1200, '\x02');
    ASSERT_TRUE(stream(pcm));
    // A second click on the record button stops the session. The page goes back to idle, and the
    // save panel offers a name ending in "log.wav" or "log".
    page->recordButtonClicked();
    ASSERT_TRUE(ZTWaitUntil([&] { return page->savePanel() != nullptr; }));
    EXPECT_FALSE(page->isMonitoring());
    EXPECT_FALSE(page->session());
    EXPECT_EQ(window->height(), ZTDeviceVoiceVC::kIdleHeight);
    QFileDialog *panel = page->savePanel();
    EXPECT_EQ(panel->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(panel->selectedFiles().value(0).endsWith(QStringLiteral("log.wav"))
                || panel->selectedFiles().value(0).endsWith(QStringLiteral("log")));
    const QString path = folder.filePath(QStringLiteral("line.wav"));
    panel->setDirectory(folder.path());
    panel->selectFile(path);
    static_cast<QDialog *>(panel)->accept();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved file must equal the WAV conversion of exactly the PCM that was received.
    EXPECT_EQ(file.readAll(), ZTAudioPlayer::convertPcmToWav(pcm));
}

TEST_F(ZTDeviceVoiceVCTest, CancellingTheSaveWritesNothing)
{
    ASSERT_TRUE(startAndWait());
    ASSERT_TRUE(stream(QByteArray(100, '\x05')));
    page->stopMonitoring();
    ASSERT_TRUE(ZTWaitUntil([&] { return page->savePanel() != nullptr; }));
    page->savePanel()->setDirectory(folder.path());
    // Rejecting the save panel must leave the folder empty.
    static_cast<QDialog *>(page->savePanel())->reject();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ZTDeviceVoiceVCTest, ALostConnectionEndsMonitoringAsAStopDoes)
{
    // The test source never answers pings, so a session ends after a read time-out. The fixture's
    // time scale shortens that wait. The end must then look like a stop: the button enabled and
    // the save panel offered.
    timeScale.set(0.02);   // the double never answers pings: the session ends after a read time-out
    ASSERT_TRUE(startAndWait());
    ASSERT_TRUE(ZTWaitUntil([&] { return !page->isMonitoring(); }, 8000));
    EXPECT_TRUE(page->recordButton()->isEnabled());
    EXPECT_TRUE(ZTWaitUntil([&] { return page->savePanel() != nullptr; }));
}

TEST_F(ZTDeviceVoiceVCTest, ClosingTheWindowWhileMonitoringAsksNothingAndEndsTheSession)
{
    ASSERT_TRUE(startAndWait());
    ASSERT_TRUE(stream(QByteArray(100, '\x05')));
    QPointer<ZTDeviceVoiceSession> session = page->session();
    ASSERT_TRUE(session);
    window->close();
    // Closing while monitoring deletes both the window and the session and stops the audio output.
    // No save dialog may stay visible.
    ASSERT_TRUE(ZTWaitUntil([&] { return window.isNull() && session.isNull(); }));
    EXPECT_TRUE(audio->stopped);
    for (QWidget *widget : QApplication::allWidgets())
        EXPECT_FALSE(qobject_cast<QFileDialog *>(widget) && widget->isVisible());
}

TEST_F(ZTDeviceVoiceVCTest, EscapeClosesTheWindowAndEndsMonitoring)
{
    ASSERT_TRUE(startAndWait());
    QPointer<ZTDeviceVoiceSession> session = page->session();
    ASSERT_TRUE(session);
    window->activateWindow();
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(ZTWaitUntil([&] { return window.isNull() && session.isNull(); }));
    EXPECT_TRUE(audio->stopped);
}

TEST_F(ZTDeviceVoiceVCTest, AFailedLoginReturnsToIdle)
{
    // The server refuses the login. The page ends in the same stop path, so a save panel appears,
    // monitoring is off and the button enabled. Rejecting the panel closes it.
    server.setLoginAnswer(QStringLiteral("<FEEDBACK>ERROR</FEEDBACK><ERROR>Password invalidate!</ERROR>"));
    page->startMonitoring();
    ASSERT_TRUE(ZTWaitUntil([&] { return page->savePanel() != nullptr; }));
    EXPECT_FALSE(page->isMonitoring());
    EXPECT_TRUE(page->recordButton()->isEnabled());
    static_cast<QDialog *>(page->savePanel())->reject();
}

TEST_F(ZTDeviceVoiceVCTest, TheDeviceWindowKeepsOneMonitorPerServer)
{
    auto *root = KKMake<MVDeviceRootViewController>();
    root->monitorVoiceWithDevice(device);
    // A second request for the same device returns the same window. Closing it drops it from the
    // root.
    QPointer<ZTDeviceVoiceWC> first = root->voiceWindowForDevice(device);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    root->monitorVoiceWithDevice(device);
    EXPECT_EQ(root->voiceWindowForDevice(device), first.data());
    first->close();
    ASSERT_TRUE(ZTWaitUntil([&] { return first.isNull(); }));
    EXPECT_FALSE(root->voiceWindowForDevice(device));
    // With permission set to 12, a new request opens no window.
    device->setUserPermission(12);
    root->monitorVoiceWithDevice(device);
    EXPECT_FALSE(root->voiceWindowForDevice(device));
    delete root;
}

} // namespace
