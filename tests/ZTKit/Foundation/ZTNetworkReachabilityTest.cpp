/*
 * Table check of statusFrom. An unknown reachability gives -1, disconnected gives 0 whatever the
 * medium, and online over cellular gives 1. Every other listed case gives 2: online over WiFi,
 * Ethernet or an unknown medium, and site or local reachability over Ethernet.
 */
#include "Foundation/ZTNetworkReachability.h"

#include <gtest/gtest.h>

namespace {

TEST(ZTNetworkReachabilityTest, StatusFollowsReachabilityAndMedium)
{
    using R = QNetworkInformation::Reachability;
    using M = QNetworkInformation::TransportMedium;
    const struct
    {
        R reachability;
        M medium;
        // The status is an integer code, not an enum, so the expected values are written as
        // numbers.
        qint64 status;
    } cases[] = {
        {R::Unknown, M::Unknown, -1},  {R::Disconnected, M::WiFi, 0}, {R::Online, M::Cellular, 1},
        {R::Online, M::WiFi, 2},       {R::Online, M::Ethernet, 2},   {R::Online, M::Unknown, 2},
        {R::Site, M::Ethernet, 2},     {R::Local, M::Ethernet, 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZTNetworkReachability::statusFrom(c.reachability, c.medium), c.status)
            << int(c.reachability) << "/" << int(c.medium);
}

} // namespace
