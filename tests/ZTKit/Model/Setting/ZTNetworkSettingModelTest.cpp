/*
 * Checks the network setting model. The tests cover parsing a device reply into address fields and
 * flags, building the NETWORK_SETTING request from a subset of them, and the exact-word rules for
 * the DHCP, verify and internet values.
 */
#include "Model/Setting/ZTNetworkSettingModel.h"

#include "Expand/Language/ZTHelper.h"

#include <gtest/gtest.h>

namespace {

// The reply fills all three address slots but leaves the third empty, and it spells the DHCP,
// internet and verify states as words.
const char *const kReply =
    "<FEEDBACK>OK</FEEDBACK><MAC>00:1A:2B:3C:4D:5E</MAC><DHCPENABLE>disable</DHCPENABLE>"
    "<IP>192.168.1.20</IP><IP2>10.0.0.20</IP2><IP3></IP3>"
    "<SUBNETMASK>255.255.255.0</SUBNETMASK><SUBNETMASK2>255.0.0.0</SUBNETMASK2><SUBNETMASK3></SUBNETMASK3>"
    "<GATEWAY>192.168.1.1</GATEWAY><GATEWAY2>10.0.0.1</GATEWAY2><GATEWAY3></GATEWAY3>"
    "<DNS>192.168.1.1</DNS><DNS2>8.8.8.8</DNS2><INTERNET>connect</INTERNET><VERIFY>TRUE</VERIFY>";

TEST(ZTNetworkSettingModelTest, ReadAndWrittenBack)
{
    const ZTNetworkSettingModel setting = ZTNetworkSettingModel::settingWithString(kReply);
    EXPECT_EQ(setting.MAC(), "00:1A:2B:3C:4D:5E");
    // "disable" reads as DHCP off, and an empty element reads as a null string rather than an
    // empty one.
    EXPECT_FALSE(setting.DHCPENABLE());
    EXPECT_EQ(setting.SUBNETMASK2(), "255.0.0.0");
    EXPECT_TRUE(setting.IP3().isNull());
    EXPECT_EQ(setting.DNS2(), "8.8.8.8");
    EXPECT_TRUE(setting.verifyTheChange());

    // Only the first address's mask, router and name server go back; an empty
    // extra address is sent as 0.0.0.0.
    EXPECT_EQ(setting.stringWithSetting(),
              "<ACTION>NETWORK_SETTING</ACTION><DHCPENABLE>disable</DHCPENABLE><IP>192.168.1.20</IP>"
              "<IP2>10.0.0.20</IP2><IP3>0.0.0.0</IP3><SUBNETMASK>255.255.255.0</SUBNETMASK>"
              "<GATEWAY>192.168.1.1</GATEWAY><DNS>192.168.1.1</DNS><VERIFY>TRUE</VERIFY>");
}

// Only the lowercase word "enable" turns DHCP on. Any other spelling, even "Enable", turns it off
// and is written back as "disable".
TEST(ZTNetworkSettingModelTest, DHCPWordsAreExact)
{
    ZTNetworkSettingModel setting;
    setting.setDHCPWithString("enable");
    EXPECT_TRUE(setting.DHCPENABLE());
    EXPECT_EQ(setting.getDHCPString(), "enable");
    setting.setDHCPWithString("Enable");
    EXPECT_FALSE(setting.DHCPENABLE());
    EXPECT_EQ(setting.getDHCPString(), "disable");
}

// A new model holds the text "FALSE", and setting the flag stores the uppercase word. Reading the
// flag also accepts lowercase "true".
TEST(ZTNetworkSettingModelTest, VerifyIsFalseUntilChosen)
{
    ZTNetworkSettingModel setting;
    EXPECT_EQ(setting.VERIFY(), "FALSE");
    EXPECT_FALSE(setting.verifyTheChange());
    EXPECT_TRUE(setting.stringWithSetting().endsWith("<VERIFY>FALSE</VERIFY>"));
    setting.setVerifyTheChange(true);
    EXPECT_EQ(setting.VERIFY(), "TRUE");
    setting.setVERIFY("true");
    EXPECT_TRUE(setting.verifyTheChange());
}

TEST(ZTNetworkSettingModelTest, AddressesAndInternetState)
{
    EXPECT_EQ(ZTNetworkSettingModel::ip(""), "0.0.0.0");
    EXPECT_EQ(ZTNetworkSettingModel::ip(QString()), "0.0.0.0");
    EXPECT_EQ(ZTNetworkSettingModel::ip("192.168.1.9"), "192.168.1.9");

    // The expected status texts hold for user language 1, so the test switches to it and back to 0
    // afterwards to leave later tests unaffected. Only the exact word "connect" counts as
    // connected.
    ZTHelper::setUserLanguage(1);
    ZTNetworkSettingModel setting;
    setting.setINTERNET("connect");
    EXPECT_EQ(setting.getInternetStatusString(), "Connected");
    setting.setINTERNET("Connect");
    EXPECT_EQ(setting.getInternetStatusString(), "Not connected");
    ZTHelper::setUserLanguage(0);
}

} // namespace
