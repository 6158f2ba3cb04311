#include "Network/Session/ZTDeviceLoginSession.h"
#include "Network/Session/ZTMemorySessionRegistry.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <QTest>

namespace {

class ZTSessionRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { ZTSessionRegistry::setCurrent(&registry); }
    void TearDown() override { ZTSessionRegistry::setCurrent(nullptr); }

    ZTMemorySessionRegistry registry;
};

TEST_F(ZTSessionRegistryTest, HoldsSessionsByServerAndClassUntilTheyClose)
{
    QPointer<ZTDeviceLoginSession> login = ZTDeviceSession::sessionWithDeviceID<ZTDeviceLoginSession>("00A1B2C3");
    QPointer<ZTDeviceSession> plain = ZTDeviceSession::sessionWithDeviceID("00A1B2C3");
    QPointer<ZTDeviceSession> loose = ZTDeviceSession::sessionWithDeviceID(QString());
    EXPECT_EQ(registry.count(), 3);

    EXPECT_EQ(registry.sessionOfClass<ZTDeviceLoginSession>("00A1B2C3"), login);
    EXPECT_EQ(registry.sessionOfClass<ZTDeviceSession>("00A1B2C3"), login); // a subclass counts
    EXPECT_EQ(registry.sessionOfClass<ZTDeviceLoginSession>("FFFF0000"), nullptr);
    EXPECT_EQ(registry.sessionOfClass<ZTDeviceSession>(QString()), loose);

    login->close();
    EXPECT_EQ(registry.sessionsWithDeviceID("00A1B2C3"), QList<ZTDeviceSession *>{plain.data()});
    EXPECT_TRUE(QTest::qWaitFor([&] { return login.isNull(); }, 5000));

    // Removing an open session closes it first.
    registry.removeSession(loose);
    EXPECT_TRUE(loose->isClosing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return loose.isNull(); }, 5000));

    registry.removeSessionWithDeviceID("00A1B2C3");
    EXPECT_EQ(registry.count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return plain.isNull(); }, 5000));
}

} // namespace
