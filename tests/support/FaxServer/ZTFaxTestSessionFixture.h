#pragma once

// A fixture for command-session tests: a ZTFaxTestServer on 127.0.0.1 with
// every service port and the account "admin", an endpoint that reaches it,
// shrunk protocol time-outs, and a record of the session's one outcome.

#include "Expand/Crypto/ZTCrypto.h"
#include "Foundation/ZTAppSettings.h"
#include "Model/Device/ZTDeviceEndpoint.h"
#include "Network/Session/ZTDeviceSession.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/ZTTestTimeScale.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <QTest>

struct ZTFaxTestOutcome
{
    int successes = 0;
    int failures = 0;
    int status = -1;
    QString message;
    QByteArray data;
    bool done() const { return successes + failures > 0; }

    auto failure()
    {
        return [this](int failedStatus, const QString &text) {
            ++failures;
            status = failedStatus;
            message = text;
        };
    }
    auto success()
    {
        return [this] { ++successes; };
    }
    auto dataSuccess()
    {
        return [this](const QByteArray &received) {
            ++successes;
            data = received;
        };
    }
};

class ZTFaxTestSessionFixture : public ::testing::Test
{
protected:
    // Reads wait `scale` x 20 s.
    void SetUpServer(double scale = 0.05)
    {
        timeScale.set(scale);
        ASSERT_TRUE(server.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1"))));
        server.addAccount({QStringLiteral("admin"), digest});
        endpoint.deviceID = server.greetingValue(QStringLiteral("SERVER_ID"));
        endpoint.localIPv4Address = QStringLiteral("127.0.0.1");
        endpoint.account = QStringLiteral("admin");
        endpoint.passwordDigest = digest;
        endpoint.localPortBase = server.servicePortBase();
    }

    void SetUp() override { SetUpServer(); }

    bool waitForOutcome() { return QTest::qWaitFor([&] { return outcome.done(); }, 5000); }

    // Sessions a test started, closed by closeTrackedSessions (call it from TearDown).
    template<class Session>
    Session *track(Session *session)
    {
        if (session)
            sessions.append(session);
        return session;
    }

    bool allClosed() const
    {
        for (const auto &session : sessions) {
            if (session)
                return false;
        }
        return true;
    }

    bool waitForClose() { return QTest::qWaitFor([&] { return allClosed(); }, 5000); }

    // Closes every tracked session still open and waits until all are released.
    void closeTrackedSessions()
    {
        for (const auto &session : sessions) {
            if (session)
                session->close();
        }
        EXPECT_TRUE(waitForClose());
    }

    ZTTestTimeScale timeScale{0.05}; // restored after the test
    QList<QPointer<ZTDeviceSession>> sessions;

    const QString digest = ZTString::ztMD5(QStringLiteral("secret"));
    ZTFaxTestServer server;
    ZTDeviceEndpoint endpoint;
    ZTFaxTestOutcome outcome;
};
