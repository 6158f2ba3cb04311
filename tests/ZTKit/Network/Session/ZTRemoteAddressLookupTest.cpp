/*
 * Checks the remote address lookup: how a reply body is parsed into a host and optional port, and
 * how a request is sent and its result reported. The parser accepts only a host, optionally
 * followed by a port from 1 to 65535, and refuses everything else. The lookup is run against an
 * HTTP double that records the IDs requested and can return an error.
 */
#include "Network/Session/ZTRemoteAddressLookup.h"

#include "Foundation/ZTAppSettings.h"
#include "support/AddressLookup/ZTAddressLookupDouble.h"

#include <gtest/gtest.h>
#include <QTest>

namespace {

TEST(ZTRemoteAddressLookupTest, ReadsOnlyUsableReplies)
{
    struct Case
    {
        QByteArray reply;
        std::optional<ZTRemoteAddress> address;
    };
    // A bare host gives no port, and a trailing line break is ignored. An empty host, a zero,
    // out-of-range, empty or non-numeric port, an empty reply, the raw byte reply and a host with
    // spaces or slashes all give no address.
    const Case cases[] = {
        {"10.1.2.3:13001", ZTRemoteAddress{QStringLiteral("10.1.2.3"), quint16(13001)}},
        {"10.1.2.3", ZTRemoteAddress{QStringLiteral("10.1.2.3"), std::nullopt}},
        {"fax.example.net:4001\r\n", ZTRemoteAddress{QStringLiteral("fax.example.net"), quint16(4001)}},
        {":13001", std::nullopt},
        {"10.1.2.3:0", std::nullopt},
        {"10.1.2.3:65536", std::nullopt},
        {"10.1.2.3:", std::nullopt},
        {"10.1.2.3:80x", std::nullopt},
        {"", std::nullopt},
        {"\xff\xfe", std::nullopt},
        {"evil host/../x:4001", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        EXPECT_EQ(ZTRemoteAddressLookup::addressFromReply(c.reply), c.address);
    }
}

TEST(ZTRemoteAddressLookupTest, SendsThePercentEncodedIdAndReportsFailures)
{
    ZTAddressLookupDouble double_;
    double_.setReply(QByteArray("10.1.2.3:13001"));
    ZTRemoteAddressLookup lookup;
    // The outer optional is set once the callback has run, and the inner one is empty when the
    // lookup failed.
    std::optional<std::optional<ZTRemoteAddress>> result;
    // The ID holds characters that separate and assign query fields, so it arrives whole only if
    // it was percent-encoded.
    lookup.lookup(QStringLiteral("00A1&svrid=FF 9"), [&](const auto &address) { result = address; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_EQ(*result, (ZTRemoteAddress{QStringLiteral("10.1.2.3"), quint16(13001)}));
    ASSERT_EQ(double_.server().requestCount(), 1);
    EXPECT_EQ(double_.requestedIDs(), QStringList{QStringLiteral("00A1&svrid=FF 9")});
    // Exactly one svrid value on the server shows the ID's embedded field did not become a second
    // one.
    EXPECT_EQ(double_.server().requests().first().query.allQueryItemValues(QStringLiteral("svrid")).size(), 1);

    result.reset();
    double_.setReply(ZTHttpsTestResponse::serverError());
    lookup.lookup(QStringLiteral("00A1"), [&](const auto &address) { result = address; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    // A server error is reported through the callback as an empty address, not by leaving the
    // callback unrun.
    EXPECT_FALSE(result->has_value());
}

} // namespace
