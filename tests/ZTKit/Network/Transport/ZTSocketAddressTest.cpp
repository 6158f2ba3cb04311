/*
 * Checks ZTSocketAddress in two ways. broadcastAddress() is worked out from an entry's sin_addr
 * and ifa_netmask strings over a table of cases. addressList() and addressWithInterfaceName() run
 * against the host's real interfaces, which must include a loopback at 127.0.0.1.
 */
#include "Network/Transport/ZTSocketAddress.h"
#include "support/ZTTestCaseName.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

namespace {

struct BroadcastCase
{
    const char *address;
    const char *netmask;
    const char *broadcast;
};

// Lets GoogleTest print a failing case as its address and netmask rather than as raw bytes.
void PrintTo(const BroadcastCase &c, std::ostream *os) { *os << c.address << " / " << c.netmask; }

class ZTSocketAddressBroadcastTest : public ::testing::TestWithParam<BroadcastCase>
{
};

TEST_P(ZTSocketAddressBroadcastTest, SetsEveryHostBit)
{
    ZTSocketAddress entry;
    entry.sin_addr = QString::fromLatin1(GetParam().address);
    entry.ifa_netmask = QString::fromLatin1(GetParam().netmask);
    EXPECT_EQ(entry.broadcastAddress(), QString::fromLatin1(GetParam().broadcast));
}

INSTANTIATE_TEST_SUITE_P(Entries, ZTSocketAddressBroadcastTest,
                         ::testing::Values(BroadcastCase{"192.168.1.23", "255.255.255.0", "192.168.1.255"},
                                           BroadcastCase{"10.1.2.3", "255.255.0.0", "10.1.255.255"},
                                           BroadcastCase{"172.20.9.200", "255.255.255.128", "172.20.9.255"},
                                           BroadcastCase{"fe80::1", "ffff:ffff:ffff:ffff::", "255.255.255.255"},
                                           BroadcastCase{"192.168.1.23", "", "255.255.255.255"}),
                         ZTTestCaseName([](const BroadcastCase &c) { return std::string(c.address) + " mask " + (*c.netmask ? c.netmask : "none"); }));

TEST(ZTSocketAddressListTest, ListsTheLoopbackInterface)
{
    const QList<ZTSocketAddress> list = ZTSocketAddress::addressList();
    const auto loopback = std::find_if(list.begin(), list.end(), [](const ZTSocketAddress &entry) {
        return entry.sin_addr == QLatin1String("127.0.0.1");
    });
    ASSERT_NE(loopback, list.end());
    EXPECT_EQ(loopback->sa_family, AF_INET);
    EXPECT_EQ(loopback->ifa_netmask, QStringLiteral("255.0.0.0"));
    EXPECT_EQ(loopback->broadcastAddress(), QStringLiteral("127.255.255.255"));

    const auto byName = ZTSocketAddress::addressWithInterfaceName(loopback->ifa_name);
    ASSERT_TRUE(byName.has_value());
    EXPECT_EQ(byName->ifa_name, loopback->ifa_name);
    // An unknown interface name gives an empty optional rather than an error.
    EXPECT_FALSE(ZTSocketAddress::addressWithInterfaceName(QStringLiteral("no-such-interface")).has_value());
}

} // namespace
