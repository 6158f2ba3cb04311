#pragma once

// The two main windows over a loopback fax server with the program's own
// pages plugged in: a signed-in account, an administrator's server record
// and the server's administration state, so every page and server page can
// be opened as a user opens it.
#include "AppScreens.h"
#include "Base/Alert/ZTAlertCenter.h"
#include "Device/ZTDeviceBaseViewController.h"
#include "Expand/Language/ZTHelper.h"
#include "Model/User/ZTUserModel.h"
#include "support/FaxServer/ZTFaxTestActiveDeviceFixture.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"
#include "support/ZTTestWait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QRect>
#include <QWidget>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

// Counts the layout requests delivered anywhere while it lives.
class ZTLayoutRequestCount : public QObject
{
public:
    ZTLayoutRequestCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~ZTLayoutRequestCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            ++count;
            receivers << QString::fromLatin1(watched->metaObject()->className()) + QLatin1Char(' ')
                             + watched->objectName();
        }
        return false;
    }
    int count = 0;
    QStringList receivers;
};

class ZTScreensFixture : public ZTFaxTestActiveDeviceFixture
{
protected:
    void SetUp() override
    {
        ZTFaxTestActiveDeviceFixture::SetUp();
        device->setName(QStringLiteral("Front Office"));
        device->setUserPermission(15);
        device->setUserExtensionNumber(QStringLiteral("801"));
        device->setStatus(2, QStringLiteral("127.0.0.1"));
        auto user = ZTUserModel::newUser();
        user->setName(QStringLiteral("Avery Lindqvist"));
        user->setDBID(1);
        dao().setUser(user);
        ZTAlertCenter::shared().setAutomaticAnswer(false);
        AppScreens::installDefaults();
    }
    void TearDown() override
    {
        AppScreens::reset();
        ZTHelper::setUserLanguage(0);
        ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
        ZTFaxTestActiveDeviceFixture::TearDown();
    }
    QList<ZTDAO::TableSetUpEntry> tableSetUps() const override
    {
        return {{QStringLiteral("User"), &ZTUserModel::initTable}};
    }

    // The windows as the user sees them once the event loop is idle: what
    // a short wait brings, then every layout request posted so far and
    // every one those post in turn (a value that wraps grows its row, then
    // its box, the form and the scrolled document, one request after the
    // other), however long a loaded machine takes for them. Settled: a
    // pass that moves and resizes nothing.
    static void settle()
    {
        QTest::qWait(30);
        ZTLayoutRequestCount requests;
        QList<QRect> before = geometries();
        for (int pass = 0; pass < 100; ++pass) {
            requests.count = 0;
            requests.receivers.clear();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QList<QRect> after = geometries();
            if (requests.count == 0 || after == before)
                return;
            before = std::move(after);
        }
        ADD_FAILURE() << "the layouts never settled: " << requests.receivers.join(QStringLiteral(", ")).toStdString();
    }
    // Where every widget of every window is.
    static QList<QRect> geometries()
    {
        QList<QRect> all;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            all << window->geometry();
            for (const QWidget *widget : window->findChildren<QWidget *>())
                all << widget->geometry();
        }
        return all;
    }
    // A server page has read what it shows.
    static bool loaded(ZTDeviceBaseViewController *page)
    {
        return ZTWaitUntil([page] { return page && page->waitCount() == 0; }, 5000);
    }

    ZTFaxTestServerAdmin admin{server};
};

