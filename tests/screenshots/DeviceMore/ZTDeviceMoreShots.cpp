// The server pages of the device window against a loopback fax server, empty
// and filled: log, firmware, network, date and time, send queue, fax history,
// and the voice monitor window idle and listening.
#include "ZTScreenshotRegistry.h"
#include "DeviceMore/ZTServerShotWorld.h"

#include "Device/MVDeviceManageViewController.h"
#include "Device/MVDeviceRootViewController.h"
#include "Device/Monitor/ZTAudioPlayer.h"
#include "Device/Monitor/ZTDeviceVoiceVC.h"
#include "Device/Monitor/ZTDeviceVoiceWC.h"
#include "Device/ZTDeviceFaxHistoryVC.h"
#include "Device/ZTDeviceLogVC.h"
#include "Device/ZTDeviceSelectorAlert.h"
#include "Device/ZTDeviceSendQueueVC.h"
#include "Device/ZTDeviceUpdateVC.h"
#include "Device/ZTVerifyingDeviceView.h"
#include "Base/TextField/ZTTextField.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Text/ZTString.h"
#include "Model/Setting/ZTDeviceDatetimeModel.h"
#include "Navigation/KKNavigationController.h"
#include "UI/DeviceMore/ZTTestAudioOutput.h"

#include "support/Database/ZTTestDAO.h"
#include "support/FaxServer/ZTFaxTestFaxCommands.h"
#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestOutbox.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTTestWait.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTableView>
#include <QTest>
#include <QtEndian>
#include <cmath>

namespace {

using MoreShotWorld = ZTServerShotWorld;

// Opens the device window over a fresh world, selects the front server, picks the page by tag and
// waits for it. When filled is set, the outbox is filled before the window exists, so the first
// load already sees the faxes. The page is cast to Page; on a mismatch the result is null and
// after is skipped. A final 50 ms wait lets the last changes paint.
template<class Page>
Page *pageWindow(unsigned tag, bool filled, const std::function<void(MoreShotWorld &, Page &)> &after = {})
{
    auto *world = new MoreShotWorld;
    if (filled)
        world->fillOutbox();
    auto *root = KKMake<MVDeviceRootViewController>();
    QObject::connect(root, &QObject::destroyed, [world] { delete world; });
    root->resize(1000, 640);
    root->show();
    root->selectDevice(world->front);
    ZTWaitUntil([root] { return !root->navController()->isAnimationPlaying(); }, 2000);
    root->deviceManageViewController()->selectTag(tag);
    ZTWaitUntil([root] { return root->rightViewController() && root->rightViewController()->waitCount() == 0; }, 5000);
    auto *page = qobject_cast<Page *>(root->rightViewController());
    if (page && after)
        after(*world, *page);
    QTest::qWait(50);
    return page;
}

QWidget *windowOf(QWidget *page)
{
    // Returns the page's top-level window, or null for a null page, so a failed cast yields a null
    // shot widget instead of a dereference.
    return page ? page->window() : nullptr;
}

using Tag = MVDeviceManageCellModel::Tag;

} // namespace

// These pages need no calls of their own, so the base page type is enough for the cast.
static ZTScreenshotRegistrar networkShot{"ZTDeviceNetworkVC", "loaded", {1000, 640},
                                         [] { return windowOf(pageWindow<ZTDeviceBaseViewController>(Tag::Network, false)); }};
static ZTScreenshotRegistrar datetimeShot{"ZTDeviceDatetimeVC", "loaded", {1000, 640},
                                          [] { return windowOf(pageWindow<ZTDeviceBaseViewController>(Tag::DateTime, false)); }};
static ZTScreenshotRegistrar queueEmptyShot{"ZTDeviceSendQueueVC", "empty", {1000, 640},
                                            [] { return windowOf(pageWindow<ZTDeviceSendQueueVC>(Tag::SendQueue, false)); }};
static ZTScreenshotRegistrar queueFullShot{"ZTDeviceSendQueueVC", "full", {1000, 640}, [] {
    return windowOf(pageWindow<ZTDeviceSendQueueVC>(Tag::SendQueue, true, [](MoreShotWorld &, ZTDeviceSendQueueVC &page) {
        // Selects the second row of the filled queue.
        page.tableView()->selectRow(1);
    }));
}};
static ZTScreenshotRegistrar historyEmptyShot{"ZTDeviceFaxHistoryVC", "empty", {1000, 640},
                                              [] { return windowOf(pageWindow<ZTDeviceFaxHistoryVC>(Tag::FaxHistory, false)); }};
static ZTScreenshotRegistrar historyNothingFoundShot{"ZTDeviceFaxHistoryVC", "nothing-found", {1000, 640}, [] {
    return windowOf(pageWindow<ZTDeviceFaxHistoryVC>(Tag::FaxHistory, false, [](MoreShotWorld &, ZTDeviceFaxHistoryVC &page) {
        // Waits for the user list to hold more than one name, then runs the search and waits for
        // it to finish. With the outbox left empty, the search finds nothing.
        ZTWaitUntil([&] { return page.userNames().size() > 1; }, 3000);
        page.search();
        ZTWaitUntil([&] { return page.waitCount() == 0; }, 5000);
    }));
}};
static ZTScreenshotRegistrar historyFullShot{"ZTDeviceFaxHistoryVC", "full", {1000, 640}, [] {
    return windowOf(pageWindow<ZTDeviceFaxHistoryVC>(Tag::FaxHistory, true, [](MoreShotWorld &, ZTDeviceFaxHistoryVC &page) {
        ZTWaitUntil([&] { return page.userNames().size() > 1; }, 3000);
        page.search();
        // Here the wait also needs a non-empty fax list before the first row can be selected.
        ZTWaitUntil([&] { return page.waitCount() == 0 && !page.faxList().isEmpty(); }, 5000);
        page.tableView()->selectRow(0);
    }));
}};
static ZTScreenshotRegistrar logIdleShot{"ZTDeviceLogVC", "idle", {1000, 640},
                                         [] { return windowOf(pageWindow<ZTDeviceLogVC>(Tag::Log, false)); }};
static ZTScreenshotRegistrar logBusyShot{"ZTDeviceLogVC", "downloading", {1000, 640}, [] {
    return windowOf(pageWindow<ZTDeviceLogVC>(Tag::Log, false, [](MoreShotWorld &world, ZTDeviceLogVC &page) {
        // The server is set to stay silent on DOWN_FILE, so the log download started next never
        // completes and the page is caught mid-download.
        world.server.setFault(QStringLiteral("DOWN_FILE"), ZTFaxTestServer::Fault::Silence);
        page.viewLog();
    }));
}};
static ZTScreenshotRegistrar updateEmptyShot{"ZTDeviceUpdateVC", "empty", {1000, 640},
                                             [] { return windowOf(pageWindow<ZTDeviceUpdateVC>(Tag::Firmware, false)); }};
static ZTScreenshotRegistrar updateChosenShot{"ZTDeviceUpdateVC", "chosen", {1000, 640}, [] {
    return windowOf(pageWindow<ZTDeviceUpdateVC>(Tag::Firmware, false, [](MoreShotWorld &, ZTDeviceUpdateVC &page) {
        // Hands the page a local file URL through selectedFile.
        page.selectedFile(QUrl::fromLocalFile(QStringLiteral("/home/reception/Downloads/mv200-firmware-3.2.19.img")));
    }));
}};

static ZTScreenshotRegistrar voiceIdleShot{"ZTDeviceVoiceWC", "idle", {440, 115}, [] {
    auto *world = new MoreShotWorld;
    // The idle window keeps the default audio output.
    auto *window = KKMake<ZTDeviceVoiceWC>();
    QObject::connect(window, &QObject::destroyed, [world] { delete world; });
    window->setDevice(world->front);
    window->showWindow();
    return static_cast<QWidget *>(window);
}};

static ZTScreenshotRegistrar voiceListeningShot{"ZTDeviceVoiceWC", "listening", {440, 290}, [] {
    auto *world = new MoreShotWorld;
    auto audio = std::make_shared<ZTTestAudioState>();
    // Audio output is redirected to a test output that shares the audio state. The destroyed
    // handler resets the maker to empty before freeing the world, so later shots get the default
    // output back.
    ZTAudioPlayer::setOutputMaker([audio] { return std::make_unique<ZTTestAudioOutput>(audio); });
    auto *window = KKMake<ZTDeviceVoiceWC>();
    QObject::connect(window, &QObject::destroyed, [world] {
        ZTAudioPlayer::setOutputMaker({});
        delete world;
    });
    window->setDevice(world->front);
    window->showWindow();
    ZTDeviceVoiceVC *page = window->vc();
    // Fourteen seconds of a voice-like signal, as the line would stream it.
    page->deviceVoiceSessionDidStart(nullptr);
    // Each of the 140 chunks is 2204 bytes: 1102 little-endian 16-bit samples at 11025 per second,
    // giving 154,280 samples, about 13.99 s in all. The envelope stays between 0.15 and 1.0 and
    // the last factor between 0.4 and 1.0, so no sample exceeds 26000 in size and each fits a
    // qint16.
    for (int chunk = 0; chunk < 140; ++chunk) {
        QByteArray pcm(2204, '\0');
        for (int i = 0; i < 1102; ++i) {
            const double t = (chunk * 1102 + i) / 11025.0;
            const double envelope = 0.15 + 0.85 * std::pow(std::abs(std::sin(t * 2.1) * std::sin(t * 0.7 + 1)), 1.5);
            const auto sample = qint16(26000 * envelope * std::sin(t * 2 * M_PI * 210) * (0.7 + 0.3 * std::sin(t * 37)));
            qToLittleEndian<qint16>(sample, pcm.data() + 2 * i);
        }
        page->deviceVoiceSession(nullptr, pcm);
    }
    // played is set to 13.86 × 22050, about 305,613, just under the 140 × 2204 = 308,560 bytes
    // fed, before the waveform is drawn.
    audio->played = qint64(13.86 * 22050);
    page->renderWaveform();
    return static_cast<QWidget *>(window);
}};

static ZTScreenshotRegistrar deviceMoreShotsSelectorShot{
    "ZTDeviceSelectorAlert", "recommended", {640, 420}, [] {
        auto *world = new MoreShotWorld;
        world->admin.information = {{QStringLiteral("LINE_STAT"), QStringLiteral("LINE1:IDLE LINE2:SENDING")}};
        world->admin.faxSettings[QStringLiteral("1")] = {{QStringLiteral("LOCAL_CODE"), QStringLiteral("555")},
                                                         {QStringLiteral("SEND_PRIORITY"), QStringLiteral("5")}};
        world->admin.faxSettings[QStringLiteral("2")] = {{QStringLiteral("SEND_PRIORITY"), QStringLiteral("5")}};
        const char *names[][2] = {{"00C4D5E6", "Warehouse"}, {"00F1E2D3", "Accounting"}};
        // The two servers are prepended in turn, so the list reads Accounting, Warehouse, then the
        // front server.
        for (const auto &entry : names) {
            auto other = std::make_shared<ZTDeviceModel>();
            other->setHexID(QString::fromLatin1(entry[0]));
            other->setName(QString::fromLatin1(entry[1]));
            other->setUserPermission(15);
            world->account.devices->devices.insert(other->hexID(), other);
            world->account.devices->list.prepend(other);
        }
        auto *window = new QWidget;
        QObject::connect(window, &QObject::destroyed, [world] { delete world; });
        window->resize(640, 420);
        window->show();
        // The alert is shown over a plain host window for the number 5550142. The wait ends once
        // the alert has picked a best device, or after 3 s.
        auto *alert = ZTDeviceSelectorAlert::showAtWindow(window, {QStringLiteral("5550142")}, {});
        ZTWaitUntil([alert] { return alert->bestDeviceIndex() >= 0; }, 3000);
        QTest::qWait(50);
        return window;
    }};

static ZTScreenshotRegistrar verifyingShot{"ZTVerifyingDeviceView", "change-account", {600, 400}, [] {
    auto *window = new QWidget;
    window->resize(600, 400);
    window->show();
    auto device = std::make_shared<ZTDeviceModel>();
    // Prompts over a plain window for an empty device model, with no world or server, then fills
    // the account field by code.
    auto *prompt = ZTVerifyingDeviceView::verifyViewAtView(window, QStringLiteral("text_change_device_account"), device, {});
    prompt->accountTextField()->setText(QStringLiteral("reception"));
    QTest::qWait(20);
    return window;
}};
