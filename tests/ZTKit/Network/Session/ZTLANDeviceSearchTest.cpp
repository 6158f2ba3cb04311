/*
 * Checks how the LAN search sends a found server's address to the callers waiting for that server
 * ID. Several owners can wait on one ID, and each waiter stays only while its owner object lives
 * and until cancelFind is called for it.
 */
#include "Network/Session/ZTLANDeviceSearch.h"

#include <gtest/gtest.h>
#include <QObject>
#include <memory>

namespace {

TEST(ZTLANDeviceSearchTest, PassesAnswersOnlyToLiveSearchesForThatServer)
{
    ZTLANDeviceSearch search;
    QStringList heard;
    QObject first;
    auto second = std::make_unique<QObject>();
    search.findLANDevice(QStringLiteral("00A1B2C3"), &first, [&](const QString &a) { heard.append("first " + a); });
    search.findLANDevice(QStringLiteral("00A1B2C3"), second.get(), [&](const QString &a) { heard.append("second " + a); });

    // An answer for another server ID reaches nobody.
    search.deviceFound(QStringLiteral("FFFF0000"), QStringLiteral("10.0.0.9"), {});
    // The ID is matched without regard to case, and when the IPv4 address is empty the IPv6
    // address is passed on. Both waiters hear it, in the order they registered.
    search.deviceFound(QStringLiteral("00a1b2c3"), {}, QStringLiteral("fe80::1"));
    EXPECT_EQ(heard, (QStringList{"first fe80::1", "second fe80::1"}));

    heard.clear();
    // Destroying the second owner drops its waiter without a cancel call, and cancelFind drops the
    // first, so the next answer reaches nobody.
    second.reset();
    search.cancelFind(&first);
    search.deviceFound(QStringLiteral("00A1B2C3"), QStringLiteral("10.0.0.5"), {});
    EXPECT_TRUE(heard.isEmpty());
}

} // namespace
