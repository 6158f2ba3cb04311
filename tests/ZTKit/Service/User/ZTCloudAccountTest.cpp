/*
 * Tests the cloud account calls of ZTUserModel against the fixture's cloud double, m_cloud. It
 * covers verification codes, registering an account, resetting a password, the form fields sent,
 * transport failures, and the localized message for each result code. The code helper turns each
 * callback-style call into a blocking one.
 */
#include "ZTUserSessionFixture.h"

#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Service/Cloud/ZTCloudService.h"
#include "Service/User/ZTCloudAccount.h"

namespace {

class ZTCloudAccountTest : public ZTUserSessionFixture
{
protected:
    // call is given a reply function that records the code. The helper waits up to 15 s for it and
    // returns -1 if no code came.
    template <typename Call>
    int code(Call call)
    {
        std::optional<int> answer;
        call([&answer](int code) { answer = code; });
        EXPECT_TRUE(ZTWaitUntil([&] { return answer.has_value(); }, 15000));
        return answer.value_or(-1);
    }
};

TEST_F(ZTCloudAccountTest, RegisteringACloudAccountStoresItWithoutStartingASession)
{
    const QString number = QStringLiteral("13800000005");
    // Before any code is requested, verification answers 1001. After a request, a wrong code
    // answers 1004 and the code that was sent answers 0.
    EXPECT_EQ(code([&](auto r) { ZTUserModel::verifyVerificationCode("000000", number, r); }), 1001);
    // Type 0 is a phone number, sent with calling code 86, and the test checks that 86 reaches the
    // form.
    EXPECT_EQ(code([&](auto r) { ZTUserModel::getVerificationCodeWithAccount(number, 0, "86", r); }), 0);
    const QString sent = m_cloud.verificationCode(number);
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(m_cloud.requests("users/getVerificationCode").first().formValue("countryCode"), "86");
    EXPECT_EQ(code([&](auto r) { ZTUserModel::verifyVerificationCode("000000", number, r); }), 1004);
    EXPECT_EQ(code([&](auto r) { ZTUserModel::verifyVerificationCode(sent, number, r); }), 0);

    const ZTUserModelPtr user = ZTUserModel::newUser();
    EXPECT_EQ(code([&](auto r) { user->registerCloudAccount(number, "Dora", "pw-5", r); }), 0);

    EXPECT_GT(user->DBID(), 0);
    EXPECT_EQ(user->type(), ZTUserModel::TypeCloud);
    EXPECT_EQ(user->phoneNumber(), number);
    EXPECT_EQ(user->cloudID(), m_cloud.accountWithNumberOrEmail(number)->id);
    // The stored column text is the AES-128 encryption of the typed password, wrapped in single
    // quotes.
    EXPECT_EQ(storedText(user->DBID(), "password"), "'" + ZTString::aes128Encrypt("pw-5") + "'");
    EXPECT_EQ(m_db.dao().userList().first(), user);
    // Registering adds the user to the list but does not make it the current user, and no fax
    // manager is made, so no session has started.
    EXPECT_EQ(m_db.dao().user(), nullptr);
    EXPECT_TRUE(faxManagers.isEmpty());

    // The same number cannot be completed twice.
    EXPECT_EQ(code([&](auto r) { ZTUserModel::getVerificationCodeWithAccount(number, r); }), 0);
    EXPECT_EQ(code([&](auto r) { ZTUserModel::verifyVerificationCode(m_cloud.verificationCode(number), number, r); }), 0);
    // Completing the same number again answers 1003, which maps to text_phone_number_registered.
    EXPECT_EQ(code([&](auto r) { ZTUserModel::newUser()->registerCloudAccount(number, "Dora", "pw", r); }), 1003);
}

TEST_F(ZTCloudAccountTest, AResetPasswordLogsIn)
{
    m_cloud.addAccount({.email = "eve@example.com", .password = "old", .nickname = "Eve"});
    // Resetting before any verification answers 1001. The code request here uses type 1 with a
    // null country.
    EXPECT_EQ(code([&](auto r) { ZTUserModel::resetPasswordWithAccount("eve@example.com", "new", r); }), 1001);
    EXPECT_EQ(code([&](auto r) { ZTUserModel::getVerificationCodeWithAccount("eve@example.com", 1, QString(), r); }), 0);
    const QString sent = m_cloud.verificationCode("eve@example.com");
    EXPECT_EQ(code([&](auto r) { ZTUserModel::verifyVerificationCode(sent, "eve@example.com", r); }), 0);
    EXPECT_EQ(code([&](auto r) { ZTUserModel::resetPasswordWithAccount("eve@example.com", "new", r); }), 0);

    const auto outcome = login(typed("eve@example.com", "new"));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->code, 0u);
}

TEST_F(ZTCloudAccountTest, RequestsNameTheAccountKindAndCountry)
{
    code([&](auto r) { ZTUserModel::getVerificationCodeWithAccount("a@b.c", 0, "86", r); });
    code([&](auto r) { ZTUserModel::getVerificationCodeWithAccount("13800000001", 2, "86", r); });
    const QList<ZTHttpsTestRequest> requests = m_cloud.requests("users/getVerificationCode");
    ASSERT_EQ(requests.size(), 2);
    // The type given decides, not the text: type 0 is a phone number.
    EXPECT_EQ(requests[0].formValue("type"), "number");
    EXPECT_EQ(requests[0].formValue("number"), "a@b.c");
    EXPECT_EQ(requests[0].formValue("countryCode"), "86");
    // Only type 0 carries the calling code.
    EXPECT_TRUE(requests[1].formValue("countryCode").isNull());
    EXPECT_EQ(requests[1].formValue("country"), ZTHelper::countryCode());

    // Given only the text, dictWithAccount treats it as an email and sends the country code rather
    // than a calling code.
    EXPECT_EQ(ZTCloudAccount::dictWithAccount("a@b.c"),
              ZTCloudService::Parameters({{"type", "email"}, {"email", "a@b.c"}, {"country", ZTHelper::countryCode()}}));
}

TEST_F(ZTCloudAccountTest, TransportFailuresAndUnknownCodes)
{
    // A server error on completeUserInfo makes the call answer 2 (tips_connect_server_failed) with
    // an empty reply.
    m_cloud.setFault(ZTCloudServiceDouble::Fault::ServerError, "users/completeUserInfo");
    std::optional<std::pair<int, QJsonObject>> answer;
    ZTUserModel::updateUserInfoWithAccount("13800000001", "N", "pw", [&](int code, const QJsonObject &reply) {
        answer = {code, reply};
    });
    ASSERT_TRUE(ZTWaitUntil([&] { return answer.has_value(); }, 15000));
    EXPECT_EQ(answer->first, 2);
    EXPECT_TRUE(answer->second.isEmpty());

    const ZTUserModelPtr user = ZTUserModel::newUser();
    // While that fault is in place, registration answers 2 as well.
    EXPECT_EQ(code([&](auto r) { user->registerCloudAccount("13800000001", "N", "pw", r); }), 2);
    EXPECT_EQ(user->DBID(), 0); // a failed registration leaves the object alone
    EXPECT_EQ(user->type(), ZTUserModel::TypeLocal);
}

TEST(ZTCloudAccountMessageTest, EveryCodeHasAMessage)
{
    const struct
    {
        quint64 code;
        const char *key;
    } cases[] = {
        {0, "tips_unknown_error"},
        {1, "tips_unknown_error"},
        {2, "tips_connect_server_failed"},
        {1001, "tips_please_get_verification_code"},
        {1002, "tips_verification_code_invalid"},
        {1003, "text_phone_number_registered"},
        {1004, "tips_code_incorrect"},
        {1005, "tips_account_or_password_error"},
        {1006, "text_account_inexistence"},
        {1007, "tips_unknown_error"},
        {1008, "tips_code_failed_to_sent"},
        {1009, "text_email_registered"},
        {4242, "tips_unknown_error"},
    };
    for (const auto &c : cases) {
        const QString message = ZTUserModel::errorString(c.code);
        EXPECT_EQ(message, ZTLocalizedString(QString::fromLatin1(c.key))) << c.code;
        // If ZTLocalizedString handed back the key itself, the key would have no translation, so
        // the message must differ from the key.
        EXPECT_NE(message, QString::fromLatin1(c.key)) << c.code << ": no text behind the key";
    }
}

} // namespace
