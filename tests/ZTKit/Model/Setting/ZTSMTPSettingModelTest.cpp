/*
 * Checks that the shared SMTP setting model reads the server, user and sender address from a reply
 * but never a password. It also checks that the SET_PUB_SMTP_SETTING body adds the password
 * element only when a non-empty one was set.
 */
#include "Model/Setting/ZTSMTPSettingModel.h"

#include <gtest/gtest.h>

namespace {

TEST(ZTSMTPSettingModelTest, ReadsTheSharedSettingsButNeverAPassword)
{
    // The reply carries a password element, which the model must ignore.
    const ZTSMTPSettingModel setting = ZTSMTPSettingModel::settingWithString(
        "<FEEDBACK>OK</FEEDBACK><SMTP_ADDR>mail.example.com</SMTP_ADDR><SMTP_USER>fax</SMTP_USER>"
        "<EMAIL_ADDR_FROM>fax@example.com</EMAIL_ADDR_FROM><SMTP_PWD>leaked</SMTP_PWD>");
    EXPECT_EQ(setting.SMTP_ADDR(), "mail.example.com");
    EXPECT_EQ(setting.SMTP_USER(), "fax");
    EXPECT_EQ(setting.EMAIL_ADDR_FROM(), "fax@example.com");
    EXPECT_TRUE(setting.SMTP_PWD().isNull());
}

TEST(ZTSMTPSettingModelTest, PasswordIsSentOnlyWhenTyped)
{
    ZTSMTPSettingModel setting;
    setting.setSMTP_ADDR("mail.example.com");
    setting.setSMTP_USER("fax");
    // The line break in the sender address is dropped in the body, leaving the text after it on
    // the same line.
    setting.setEMAIL_ADDR_FROM("fax@example.com\r\nBcc: x@example.com");
    const QString fields = "<ACTION>SET_PUB_SMTP_SETTING</ACTION><SMTP_ADDR>mail.example.com</SMTP_ADDR>"
                           "<SMTP_USER>fax</SMTP_USER><EMAIL_ADDR_FROM>fax@example.comBcc: x@example.com</EMAIL_ADDR_FROM>";
    EXPECT_EQ(setting.stringWithSetting(), fields);
    setting.setSMTP_PWD("");
    EXPECT_EQ(setting.stringWithSetting(), fields);
    // The password is escaped like other typed text, with its brackets replaced.
    setting.setSMTP_PWD("p<w>");
    EXPECT_EQ(setting.stringWithSetting(), fields + "<SMTP_PWD>p&ltw&gt</SMTP_PWD>");
}

} // namespace
