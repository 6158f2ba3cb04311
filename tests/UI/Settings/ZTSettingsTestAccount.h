#pragma once

#include "Base/Alert/ZTAlertCenter.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Version/ZTVersion.h"
#include "Settings/ZTSettingsShellLinks.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <QCoreApplication>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

// A signed-in account of its own for each test (its own settings files),
// with the shell's links recorded: links opened, login windows asked for,
// versions offered. Alerts left open are closed at the end.
class ZTSettingsTestAccount : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static qint64 nextID = 100;
        const qint64 id = ++nextID;
        user = ZTLoggedInAccount::newUser(id);
        user->setName(QStringLiteral("avery%1").arg(id));
        account = std::make_unique<ZTLoggedInAccount>(db, user);
        ZTSettingsShellLinks &links = ZTSettingsShellLinks::links();
        links.openURL = [this](const QUrl &url) {
            opened.append(url);
            return true;
        };
        links.showLoginWindow = [this] { ++loginWindows; };
        links.showVersionInfo = [this](const ZTVersion &version) { offered.append(version.version()); };
    }
    void TearDown() override
    {
        ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        ZTSettingsShellLinks::reset();
        account.reset();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable}}};
    ZTUserModelPtr user;
    std::unique_ptr<ZTLoggedInAccount> account;
    QList<QUrl> opened;
    int loginWindows = 0;
    QStringList offered;
};
