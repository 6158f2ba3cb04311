#pragma once

// The device screens (the older ones, the newer add-device window and account
// change) against the real device manager of a fresh local account and the
// loopback test fax server on 127.0.0.2, whose account is "admin" / "secret".
// Servers stored before the manager starts are the user's list; sheets are
// answered by the tests.

#include "Base/Alert/ZTAlertCenter.h"
#include "Device/MVDeviceNotifications.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceNotifications.h"
#include "TextField/KKTextField.h"
#include "support/FaxServer/ZTFaxTestDiscoveryAnswer.h"
#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/Service/ZTDeviceSessionFixture.h"
#include "support/ZTTestTimeScale.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QHostAddress>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

class ZTOlderDeviceFixture : public ::testing::Test
{
protected:
    static inline const QString kHost = QStringLiteral("127.0.0.2");

    void SetUp() override
    {
        ASSERT_TRUE(session.isReady());
        ZTHelper::helper().networkStatusDidChange(2);
        ASSERT_TRUE(server.listenOnServicePorts(QHostAddress(kHost)));
        server.addAccount({QStringLiteral("admin"), ZTString::ztMD5(QStringLiteral("secret"))});
        serverID = server.greetingValue(QStringLiteral("SERVER_ID"));
        // Logins refresh the stored name from the greeting.
        server.setGreetingValue(QStringLiteral("SERVER_NAME"), QStringLiteral("Front Office"));
        ZTDeviceRecordLinks::shared().keepDevice = [this](const ZTDeviceModelPtr &device) {
            device->setLocalPortBase(server.servicePortBase());
        };
        ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
        ZTObject::observeNotification(this, kZTDisplayInboxNotification, [this](const ZTNotification &) { ++inboxShown; });
    }

    void TearDown() override
    {
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        ZTObject::cancelObserveNotifications(this);
        ZTHelper::helper().networkStatusDidChange(-1);
    }

    // A stored server of the user (before startManager).
    void storeServer(const QString &hexID, const QString &name, qint64 permission)
    {
        ASSERT_TRUE(session.insertDevice({{"hexID", hexID},
                                          {"name", name},
                                          {"userName", QStringLiteral("admin")},
                                          {"userPassword", ZTString::ztMD5(QStringLiteral("secret"))},
                                          {"userPermission", permission},
                                          {"localIPv4Address", kHost}}));
    }
    void start()
    {
        manager = session.startManager();
        for (const ZTDeviceModelPtr &device : manager->devicesList())
            device->setLocalPortBase(server.servicePortBase());
    }
    // The server answers discovery: it joins the found list.
    ZTDeviceModelPtr serverAnswers() { return ZTFaxTestAnswerDiscovery(manager, server, serverID, kHost); }
    // A stranger answers with made-up IDs until the found list is full.
    void strangerFloodsDiscovery()
    {
        for (qsizetype i = 0; i < ZTDeviceManager::kMaxFoundDevices; ++i) {
            manager->foundDeviceWithProductID(QStringLiteral("%1").arg(0x00100000 + i, 8, 16, QLatin1Char('0')),
                                              QStringLiteral("Rogue"), 0, QStringLiteral("127.0.0.7"), QString());
        }
        ASSERT_EQ(manager->foundDevicesList().size(), ZTDeviceManager::kMaxFoundDevices);
    }
    // Discovery that found nothing after the server answered: the add
    // window's `help` shows in place of its `list`.
    void expectNothingFoundShowsHelp(quint64 nothingFound, QWidget *help, QWidget *list)
    {
        serverAnswers();
        manager->setFindDeviceStatus(nothingFound);
        EXPECT_FALSE(help->isHidden());
        EXPECT_TRUE(list->isHidden());
    }
    // The server's status changes as a login or keep-alive would report it.
    static void setStatus(const ZTDeviceModelPtr &device, quint64 status, const QString &host = QString())
    {
        device->setStatus(status, host);
        ZTObject::postNotificationName(kZTDeviceStatusChangedNotification, device->notificationObject());
    }
    static void type(KKTextField *field, const QString &text)
    {
        field->textField()->setFocus();
        field->textField()->selectAll();
        QTest::keyClicks(field->textField(), text);
    }
    bool waitForAlert() { return ZTWaitUntil([] { return ZTAlertCenter::shared().count() > 0; }); }
    // Waits for a sheet with that text on top (wait overlays register too).
    bool waitForAlertText(const QString &text)
    {
        return ZTWaitUntil([&] { return ZTAlertCenter::shared().topText() == text; });
    }
    // A server added: the success mark ends on the inbox, asked for once, and
    // the add window hides. Call it in ASSERT_NO_FATAL_FAILURE.
    template <class Window>
    void expectInboxShownAndHidden(Window *window)
    {
        ASSERT_TRUE(ZTWaitUntil([&] { return inboxShown == 1; }, 4000));
        EXPECT_TRUE(window->isHidden());
    }
    // Views released with deleteLater go now.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    ZTTestTimeScale timeScale{0.05};
    ZTDeviceSessionFixture session;
    ZTFaxTestServer server;
    QString serverID;
    ZTDeviceManagerPtr manager;
    ZTFaxTestFileStore files{server};
    // Answers the pages a server opens on (its information) as a real server does.
    ZTFaxTestServerAdmin serverAdmin{server};
    int inboxShown = 0; // times the inbox was asked for
};
