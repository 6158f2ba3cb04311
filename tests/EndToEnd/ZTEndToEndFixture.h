#pragma once

// The core as a user meets it, over loopback only: the cloud-service double
// with one cloud account whose server list names two test fax servers (on
// 127.0.0.2 and 127.0.0.3, sharing one service port base as servers on one
// office network do), a fresh database with every table, and the session's
// real managers made by the login.

#include "Database/ZTDAO.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Foundation/ZTAppSettings.h"
#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTDeviceManager.h"
#include "Service/Cloud/ZTDeviceCloudSync.h"
#include "Service/Manager/ZTFaxManager.h"
#include "Service/User/ZTUserLogin.h"

#include "support/Cloud/ZTCloudDeviceStore.h"
#include "support/Cloud/ZTCloudServiceDouble.h"
#include "support/Database/ZTTestDAO.h"
#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestInbox.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/FaxServer/ZTLoopbackNetworkSettings.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>
#include <memory>
#include <optional>

// One test fax server with its account, inbox and files.
struct ZTEndToEndServer
{
    explicit ZTEndToEndServer(const QString &id) { server.setGreetingValue(QStringLiteral("SERVER_ID"), id); }

    QString id() const { return server.greetingValue(QStringLiteral("SERVER_ID")); }

    ZTFaxTestServer server;
    ZTFaxTestFileStore files{server};
    ZTFaxTestInbox inbox{server, files};
};

class ZTEndToEndFixture : public ::testing::Test
{
protected:
    static inline const QString kNumber = QStringLiteral("13800000001");
    static inline const QString kPassword = QStringLiteral("pw");
    static inline const QString kServerAccount = QStringLiteral("admin");

    void SetUp() override
    {
        ASSERT_TRUE(db.isReady());
        ASSERT_TRUE(cloud.server().isListening()) << cloud.server().errorString().toStdString();
        ASSERT_TRUE(listenTogether()) << "no shared free service port base on 127.0.0.2 and 127.0.0.3";
        // Discovery goes to loopback, never to the office network.
        network.emplace(QStringLiteral("127.0.0.1"), 9, 0, first.server.servicePortBase());

        cloud.addAccount({.number = kNumber, .password = kPassword, .nickname = QStringLiteral("Ann")});
        QJsonArray list;
        for (ZTEndToEndServer *s : servers()) {
            s->server.addAccount({kServerAccount, digest});
            s->server.setAnswersPing(true);
            list.append(cloudRecord(*s));
        }
        cloudDevices.setDevices(kNumber, list);
    }

    void TearDown() override
    {
        ZTUserLogin::cancel();
        if (const ZTUserModelPtr user = db.dao().user())
            user->logout();
        network.reset();
    }

    QList<ZTEndToEndServer *> servers() { return {&first, &second}; }

    // The account's server as the cloud lists it: its local address and its
    // account with the password digest encrypted.
    QJsonObject cloudRecord(ZTEndToEndServer &s) const
    {
        return QJsonObject{{"productID", s.id()},
                           {"deleteTag", false},
                           {"modified", QStringLiteral("1700000000")},
                           {"serverName", QStringLiteral("Server ") + s.id()},
                           {"deviceName", kServerAccount},
                           {"localIP", s.server.address().toString()},
                           {"permission", QStringLiteral("15")},
                           {"devicePassword", ZTString::aes128Encrypt(digest)},
                           {"md5Encrypt", true}};
    }

    // The cloud account typed into the login form, remembered. The session's
    // managers are then in faxManager and deviceManager.
    ZTUserModelPtr logIn()
    {
        auto model = ZTUserModel::newUser();
        model->setName(kNumber);
        model->setDisplayPassword(kPassword);
        model->setIsRememberPassword(true);
        std::optional<quint64> code;
        ZTUserModelPtr user;
        model->login([&](quint64 c, const ZTUserModelPtr &u) { code = c, user = u; });
        if (!ZTWaitUntil([&] { return code.has_value(); }, 15000) || *code != 0)
            return nullptr;
        faxManager = std::dynamic_pointer_cast<ZTFaxManager>(db.dao().faxManager());
        deviceManager = std::dynamic_pointer_cast<ZTDeviceManager>(db.dao().deviceManager());
        return user;
    }

    // The account's servers pulled from its cloud list; false when the list failed.
    static bool listServersFromCloud()
    {
        std::optional<bool> listed;
        ZTDeviceCloudSync::synchronizeWithCloud([&listed](bool success) { listed = success; });
        return ZTWaitUntil([&] { return listed.has_value(); }, 15000) && *listed;
    }

    // Whether both servers see every connection closed (waits a while for it).
    bool serversConnectionsClose()
    {
        return ZTWaitUntil(
            [&] { return first.server.connections().isEmpty() && second.server.connections().isEmpty(); }, 10000);
    }

    // The rows of the account's faxes of one type.
    qint64 storedFaxCount(quint64 type)
    {
        ZTDBConditionList where;
        ZTArray::addCondition(where, QStringLiteral("type"), ZTDBCondition::MatchingEqual, qint64(type));
        return qint64(db.dao().countWithTable(QStringLiteral("Fax"), where));
    }

    const QString digest = ZTString::ztMD5(QStringLiteral("secret"));
    ZTTestDAO db{ZTTestDAO::programTables(), ZTTestDAO::programLoaders()};
    // Held weakly, so a test sees them go at logout.
    std::weak_ptr<ZTFaxManager> faxManager;
    std::weak_ptr<ZTDeviceManager> deviceManager;
    std::optional<ZTLoopbackNetworkSettings> network;
    ZTCloudServiceDouble cloud;
    ZTCloudDeviceStore cloudDevices{cloud};
    ZTEndToEndServer first{QStringLiteral("0A1B2C01")};
    ZTEndToEndServer second{QStringLiteral("0A1B2C02")};

private:
    // Both servers on one base: a base free on the first address may be taken
    // on the second, so a few bases are tried.
    bool listenTogether()
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (!first.server.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.2"))))
                return false;
            if (second.server.listenOnServicePortBase(QHostAddress(QStringLiteral("127.0.0.3")),
                                                      first.server.servicePortBase()))
                return true;
            first.server.close();
        }
        return false;
    }
};
