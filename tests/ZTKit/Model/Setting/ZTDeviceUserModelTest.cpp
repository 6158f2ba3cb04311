/*
 * Checks the device user model: the permission bit mask and its per-bit accessors, and the email
 * option mask that packs a fax-to-email choice with an SMTP choice. It also checks updating from a
 * server reply and the command bodies for adding and modifying a user, including which passwords
 * are sent and in what form.
 */
#include "Model/Setting/ZTDeviceUserModel.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTHelper.h"

#include <gtest/gtest.h>

namespace {

using User = ZTDeviceUserModel;

TEST(ZTDeviceUserModelTest, NewAccountsReceiveAndOnlyAdminAdministers)
{
    // A default user and one made from a name both start with ReceiveFax only, which is 8.
    EXPECT_EQ(User().permission(), User::ReceiveFax);
    EXPECT_EQ(User::userWithName("bob").permission(), 8);
    EXPECT_TRUE(User::userWithName("admin").isAdmin());
    // The admin check uses the exact name, so letter case matters.
    EXPECT_FALSE(User::userWithName("Admin").isAdmin());
}

TEST(ZTDeviceUserModelTest, PermissionBits)
{
    struct Case
    {
        qint64 permission;
        std::vector<User::Permission> granted;
    };
    // 12 is 8 plus 4, so SendFax is 4. 63 sets all six bits and 0 sets none.
    const Case cases[] = {
        {8, {User::ReceiveFax}},
        {12, {User::SendFax, User::ReceiveFax}},
        {1 | 2 | 16 | 32, {User::Administer, User::Distribute, User::RemoteAccess, User::ForwardToEmail}},
        {63, {User::Administer, User::Distribute, User::SendFax, User::ReceiveFax, User::RemoteAccess, User::ForwardToEmail}},
        {0, {}},
    };
    for (const Case &c : cases) {
        User user;
        user.setPermission(c.permission);
        // Every permission in kPermissions is checked, so any bit the case does not grant must
        // read as off.
        for (User::Permission bit : User::kPermissions) {
            const bool expected = std::find(c.granted.begin(), c.granted.end(), bit) != c.granted.end();
            EXPECT_EQ(user.hasPermission(bit), expected) << c.permission << " bit " << bit;
        }
    }

    User user;
    // Granting SendFax on the starting 8 gives 12; revoking ReceiveFax then leaves 4.
    user.setPermissionGranted(User::SendFax, true);
    EXPECT_EQ(user.permission(), 12);
    user.setPermissionGranted(User::ReceiveFax, false);
    EXPECT_EQ(user.permission(), 4);
    EXPECT_EQ(User::permissionTitleKey(User::ForwardToEmail), "text_fax_forward_to_email");
}

TEST(ZTDeviceUserModelTest, EmailOptionBits)
{
    struct Case
    {
        qint64 options;
        qint64 fax2email;
        qint64 smtp;
        bool forwarding;
        bool ownSMTP;
    };
    // The two low bits hold the fax-to-email choice and the value 4 holds the SMTP choice. So 6 is
    // choice 2 with own SMTP.
    const Case cases[] = {
        {0, 0, 0, false, false},
        {1, 1, 0, true, false},
        {2, 2, 0, true, false},
        {4, 0, 1, false, false}, // own SMTP chosen but nothing is forwarded
        {5, 1, 1, true, true},
        {6, 2, 1, true, true},
    };
    for (const Case &c : cases) {
        User user;
        user.setEmailOptions(c.options);
        EXPECT_EQ(user.fax2emailOpt(), c.fax2email) << c.options;
        EXPECT_EQ(user.SMTPSettingOpt(), c.smtp) << c.options;
        EXPECT_EQ(user.faxToEmailEnabled(), c.forwarding) << c.options;
        // Own SMTP settings count only while forwarding is on, so 4 alone gives false.
        EXPECT_EQ(user.isCanChangeSMTPSettings(), c.ownSMTP) << c.options;
    }
}

TEST(ZTDeviceUserModelTest, EmailOptionSettersKeepTheOtherBits)
{
    User user;
    user.setEmailOptions(6);
    // From 6, choosing never clears the low bits and leaves 4; choosing when-offline then gives 5.
    user.setFax2emailOpt(User::FaxToEmailNever);
    EXPECT_EQ(user.emailOptions(), 4);
    user.setFax2emailOpt(User::FaxToEmailWhenOffline);
    EXPECT_EQ(user.emailOptions(), 5);
    // Only the low bits of 6 are used, which is 2; joined with the SMTP bit 4, that gives 6 again.
    user.setFax2emailOpt(6); // beyond the menu: only the two low bits count
    EXPECT_EQ(user.emailOptions(), 6);

    user.setEmailOptions(5);
    // Clearing the SMTP choice on 5 leaves 1, and clearing it again changes nothing. Passing 3
    // sets the bit back, giving 5.
    user.setSMTPSettingOpt(0);
    EXPECT_EQ(user.emailOptions(), 1);
    user.setSMTPSettingOpt(0);
    EXPECT_EQ(user.emailOptions(), 1);
    user.setSMTPSettingOpt(3);
    EXPECT_EQ(user.emailOptions(), 5);
}

TEST(ZTDeviceUserModelTest, DetailsReplyReplacesEveryDetail)
{
    User user = User::userWithName("carol");
    user.setSMTPAddress("old.example");
    user.setPassword("typed");
    // Details the reply omits, like the SMTP address, are cleared, while the name and the typed
    // password stay.
    user.updateWithString("<FEEDBACK>OK</FEEDBACK><EXT_NUM>204</EXT_NUM><PERMISSION>13</PERMISSION>"
                          "<EMAIL_OPT>2</EMAIL_OPT><EMAIL_TO>carol@example.com</EMAIL_TO>");
    EXPECT_EQ(user.name(), "carol");
    EXPECT_EQ(user.password(), "typed");
    EXPECT_EQ(user.extensionNumber(), "204");
    EXPECT_EQ(user.permission(), 13);
    EXPECT_EQ(user.emailOptions(), 2);
    EXPECT_TRUE(user.SMTPAddress().isNull());
    EXPECT_EQ(user.emailTo(), "carol@example.com");

    // A reply with only FEEDBACK clears the permission to 0 and the extension to null.
    user.updateWithString("<FEEDBACK>OK</FEEDBACK>");
    EXPECT_EQ(user.permission(), 0);
    EXPECT_TRUE(user.extensionNumber().isNull());
}

TEST(ZTDeviceUserModelTest, CommandBodies)
{
    User user = User::userWithName("dave");
    user.setExtensionNumber("12");
    user.setPermission(8 | 4);
    user.setEmailOptions(5);
    user.setSMTPAddress("smtp.example.com");
    user.setSMTPUser("dave");
    user.setEmailFrom("fax@example.com");
    user.setEmailTo("dave@example.com");
    // These are the fields both commands share, in their fixed order.
    const QString fields = "<USER_NAME>dave</USER_NAME><EXT_NUM>12</EXT_NUM><PERMISSION>12</PERMISSION>"
                           "<EMAIL_OPT>5</EMAIL_OPT><SMTP_ADDR>smtp.example.com</SMTP_ADDR>"
                           "<SMTP_USER>dave</SMTP_USER><EMAIL_FROM>fax@example.com</EMAIL_FROM>"
                           "<EMAIL_TO>dave@example.com</EMAIL_TO>";

    // Nothing typed: modifying leaves both passwords on the server alone...
    EXPECT_EQ(user.stringWithCommand(User::Command::Modify), "<ACTION>MODIFY_USER</ACTION>" + fields);
    // ...while a new account always gets one.
    EXPECT_EQ(user.stringWithCommand(User::Command::Add),
              "<ACTION>ADD_USER</ACTION>" + fields + "<USER_PWD></USER_PWD>");

    user.setPassword("s3cret");
    user.setSMTPPassword("mail pw");
    // The password is sent as this ZTString::ztMD5 digest, 128 characters long, never as the typed
    // text.
    const QString digest = ZTString::ztMD5("s3cret");
    ASSERT_EQ(digest.size(), 128);
    // With a password typed, modify sends both the digest and the SMTP password as typed, while
    // add sends the digest but no SMTP password.
    EXPECT_EQ(user.stringWithCommand(User::Command::Modify),
              "<ACTION>MODIFY_USER</ACTION>" + fields + "<USER_PWD>" + digest + "</USER_PWD><SMTP_PWD>mail pw</SMTP_PWD>");
    EXPECT_EQ(user.stringWithCommand(User::Command::Add),
              "<ACTION>ADD_USER</ACTION>" + fields + "<USER_PWD>" + digest + "</USER_PWD>");
    EXPECT_FALSE(user.stringWithCommand(User::Command::Add).contains("s3cret"));
}

TEST(ZTDeviceUserModelTest, MenuTitlesInValueOrder)
{
    ZTHelper::setUserLanguage(1);
    // Each title's position in its list equals its option value; for example, 1 is "When user is
    // offline".
    EXPECT_EQ(User::faxToEmailOptionList(), QStringList({"Never", "When user is offline", "Always"}));
    EXPECT_EQ(User::SMTPSettingOptionList(), QStringList({"Public SMTP", "Private SMTP"}));
    ZTHelper::setUserLanguage(0);
}

} // namespace
