/*
 * Checks the table that maps a menu row tag to the class name of its settings page and builds that
 * page. For each tag, className and make must agree. Page rows give a page whose meta-object class
 * name matches. Action rows and the unknown tag 99 give a null name and no page.
 */
#include "Device/MVDeviceManageCellModel.h"
#include "Device/ZTDeviceBaseViewController.h"
#include "Device/ZTDeviceSettingPages.h"

#include <gtest/gtest.h>

#include <memory>

// Both device screens open their pages through this table: every page row of
// the menu opens its own page, every action row none.
TEST(ZTDeviceSettingPagesTest, EachPageRowOpensItsPageAndActionRowsNone)
{
    using Tag = MVDeviceManageCellModel::Tag;
    const struct
    {
        unsigned tag;
        const char *className; // null: an action row
    } cases[] = {
        {Tag::DeviceID, nullptr},
        {Tag::Rename, nullptr},
        {Tag::Information, "ZTDeviceInfoVC"},
        {Tag::ChangeAccount, nullptr},
        {Tag::Users, "ZTDeviceUserVC"},
        {Tag::FaxSettings, "ZTDeviceFaxSettingVC"},
        {Tag::Email, "ZTDeviceSMTPVC"},
        {Tag::Network, "ZTDeviceNetworkVC"},
        {Tag::DateTime, "ZTDeviceDatetimeVC"},
        {Tag::SendQueue, "ZTDeviceSendQueueVC"},
        {Tag::FaxHistory, "ZTDeviceFaxHistoryVC"},
        {Tag::VoiceMonitor, nullptr},
        {Tag::Log, "ZTDeviceLogVC"},
        {Tag::AdvancedParameters, "ZTDeviceAdvParamVC"},
        {Tag::Firmware, "ZTDeviceUpdateVC"},
        {Tag::Delete, nullptr},
        {99, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        // unique_ptr takes the page make returns and deletes it at the end of each pass.
        const std::unique_ptr<ZTDeviceBaseViewController> page(ZTDeviceSettingPages::make(c.tag));
        if (!c.className) {
            EXPECT_EQ(ZTDeviceSettingPages::className(c.tag), nullptr);
            EXPECT_EQ(page, nullptr);
            continue;
        }
        ASSERT_NE(ZTDeviceSettingPages::className(c.tag), nullptr);
        EXPECT_STREQ(ZTDeviceSettingPages::className(c.tag), c.className);
        ASSERT_NE(page, nullptr);
        // Checks the built object as well as the table entry, so a row naming one class but
        // building another is caught.
        EXPECT_STREQ(page->metaObject()->className(), c.className);
    }
}
