/*
 * Tests the user-account session's add, modify, list, read and delete commands against the
 * fixture's server. The tests check tag order and presence, the password digest, escaping of typed
 * text, and the server's resulting account data. The helpers build an account with every field set
 * and pull tag names out of a command text. The last test checks that a refused change writes its
 * action, but none of its passwords, to the log.
 */
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Admin/ZTDeviceUserSession.h"

#include "ZTAdminSessionFixture.h"

#include "support/ZTLogTail.h"

#include <QRegularExpression>

namespace {

using ZTDeviceUserSessionTest = ZTAdminSessionTest;

// Keeps only the tag names, in the order the command text carries them. This lets tests compare
// order and presence without the values.
QStringList tagNames(const QString &text)
{
    QStringList names;
    for (const auto &[tag, value] : ZTFaxTestServerAdmin::tags(text))
        names.append(tag);
    return names;
}

// An account with every field set. The password contains '<' so both escaping and the digest can
// be checked. The two permissions are stored by the server as PERMISSION 12.
ZTDeviceUserModel clerk()
{
    ZTDeviceUserModel user = ZTDeviceUserModel::userWithName(QStringLiteral("clerk"));
    user.setPassword(QStringLiteral("pa<ss"));
    user.setExtensionNumber(QStringLiteral("802"));
    user.setPermission(ZTDeviceUserModel::ReceiveFax | ZTDeviceUserModel::SendFax);
    user.setSMTPAddress(QStringLiteral("smtp.example.org"));
    user.setSMTPUser(QStringLiteral("clerk"));
    user.setSMTPPassword(QStringLiteral("mail-secret"));
    user.setEmailFrom(QStringLiteral("fax@example.org"));
    user.setEmailTo(QStringLiteral("clerk@example.org"));
    return user;
}

TEST_F(ZTDeviceUserSessionTest, AddingSendsTheTagsInOrderWithThePasswordDigestAndTheAccountCanLogIn)
{
    track(ZTDeviceUserSession::addUser(clerk(), device, outcome.success(), outcome.failure()));
    ASSERT_TRUE(waitForClose());
    ASSERT_EQ(outcome.successes, 1);

    const QString text = commandTexts(QStringLiteral("ADD_USER")).value(0);
    // USER_PWD comes last, and no SMTP_PWD tag is sent when adding, even though the account has an
    // SMTP password.
    EXPECT_EQ(tagNames(text), (QStringList{"ACTION", "USER_NAME", "EXT_NUM", "PERMISSION", "EMAIL_OPT", "SMTP_ADDR",
                                           "SMTP_USER", "EMAIL_FROM", "EMAIL_TO", "USER_PWD"}));
    // Wraps the raw text in a request record only to reuse its tag lookup; the other fields are
    // left empty.
    const QString sentDigest = ZTFaxTestServerRequest{0, {}, {}, {}, text}.value(QStringLiteral("USER_PWD"));
    // The digest must be exactly 128 hex digits; toLower accepts either case.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{128}$")).match(sentDigest.toLower()).hasMatch());
    // The digest is taken over the raw password "pa<ss", not its escaped form.
    EXPECT_EQ(sentDigest, ZTString::ztMD5(QStringLiteral("pa<ss")));
    EXPECT_FALSE(text.contains(QLatin1String("pa<ss")) || text.contains(QLatin1String("mail-secret")));
    EXPECT_EQ(admin.user(QStringLiteral("clerk"))->fields.value(QStringLiteral("PERMISSION")), QStringLiteral("12"));

    // The digest sent is the one the new account logs in with.
    device->endpointValue.account = QStringLiteral("clerk");
    // Logging in as the new account with the same digest must succeed for the names query to
    // return anything. That proves the sent digest is usable.
    device->endpointValue.passwordDigest = ZTString::ztMD5(QStringLiteral("pa<ss"));
    QStringList names;
    track(ZTDeviceUserSession::getUserNamesFromDevice(device, [&](const QStringList &n) { names = n; }, outcome.failure()));
    ASSERT_TRUE(waitForClose());
    EXPECT_EQ(names, (QStringList{QStringLiteral("admin"), QStringLiteral("clerk")}));
}

TEST_F(ZTDeviceUserSessionTest, ModifyingSendsPasswordsOnlyWhenTyped)
{
    // The server's account starts with stored passwords, so each case shows whether a tag
    // overwrote them.
    admin.users.append({QStringLiteral("clerk"), {{QStringLiteral("USER_PWD"), QStringLiteral("kept")},
                                                  {QStringLiteral("SMTP_PWD"), QStringLiteral("kept-mail")}}});
    struct Case
    {
        const char *password;
        const char *smtpPassword;
        bool sendsDigest;
        bool sendsSMTP;
    };
    // Each case types one password or none: empty sends neither tag, "new" sends only the digest,
    // and "mail<2>" sends only SMTP_PWD.
    const Case cases[] = {{"", "", false, false}, {"new", "", true, false}, {"", "mail<2>", false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.password) + "/" + c.smtpPassword);
        // The server's log accumulates across cases, so each case checks for exactly one new
        // MODIFY_USER.
        const int before = server.requests(QStringLiteral("MODIFY_USER")).size();
        ZTDeviceUserModel user = clerk();
        user.setPassword(QLatin1String(c.password));
        user.setSMTPPassword(QLatin1String(c.smtpPassword));
        track(ZTDeviceUserSession::updateUser(user, device, outcome.success(), outcome.failure()));
        ASSERT_TRUE(waitForClose());

        const auto requests = server.requests(QStringLiteral("MODIFY_USER"));
        ASSERT_EQ(requests.size(), before + 1);
        const QStringList names = tagNames(requests.last().text);
        EXPECT_EQ(names.contains(QStringLiteral("USER_PWD")), c.sendsDigest);
        EXPECT_EQ(names.contains(QStringLiteral("SMTP_PWD")), c.sendsSMTP);
        if (c.sendsSMTP) // the SMTP password goes as typed, escaped
            EXPECT_EQ(requests.last().value(QStringLiteral("SMTP_PWD")), QStringLiteral("mail&lt2&gt"));
    }
    // After all three cases the server holds the digest of "new" and "mail<2>". The later cases
    // left out USER_PWD and did not clear it.
    const auto &fields = admin.user(QStringLiteral("clerk"))->fields;
    EXPECT_EQ(fields.value(QStringLiteral("USER_PWD")), ZTString::ztMD5(QStringLiteral("new")));
    EXPECT_EQ(fields.value(QStringLiteral("SMTP_PWD")), QStringLiteral("mail<2>"));
    // outcome is not reset between cases, so three successes mean each modification succeeded.
    EXPECT_EQ(outcome.successes, 3);
}

TEST_F(ZTDeviceUserSessionTest, ListsNamesAndEveryAccountsDetailsInOrder)
{
    // Adds three accounts after the fixture's admin. Each gets its own extension and EMAIL_OPT 5,
    // which must come back as emailOptions 5.
    for (const char *name : {"ann", "bob", "cyd"})
        admin.users.append({QLatin1String(name), {{QStringLiteral("EXT_NUM"), QLatin1String(name) + QStringLiteral("-x")},
                                                   {QStringLiteral("EMAIL_OPT"), QStringLiteral("5")}}});
    QStringList names;
    QList<ZTDeviceUserModel> users;
    // Both sessions are started before waiting, so they run side by side.
    track(ZTDeviceUserSession::getUserNamesFromDevice(device, [&](const QStringList &n) { names = n; }, outcome.failure()));
    track(ZTDeviceUserSession::getUserListFromDevice(
        device, [&](const QList<ZTDeviceUserModel> &u) { users = u; }, outcome.failure()));
    ASSERT_TRUE(waitForClose());

    const QStringList expected{"admin", "ann", "bob", "cyd"};
    EXPECT_EQ(names, expected);
    ASSERT_EQ(users.size(), 4);
    EXPECT_EQ(users[2].name(), QStringLiteral("bob"));
    EXPECT_EQ(users[2].extensionNumber(), QStringLiteral("bob-x"));
    EXPECT_EQ(users[2].emailOptions(), 5);
    // Without overrides here, the listed admin account reports extension 801.
    EXPECT_EQ(users[0].extensionNumber(), QStringLiteral("801"));
    // Four GET_USER_INFO requests for four accounts.
    EXPECT_EQ(server.requests(QStringLiteral("GET_USER_INFO")).size(), 4);
    EXPECT_EQ(outcome.failures, 0);
}

TEST_F(ZTDeviceUserSessionTest, ReadsANamedAccountOrNoneWhenTheServerDoesNotKnowIt)
{
    for (const bool known : {true, false}) {
        SCOPED_TRACE(known);
        // The outer optional shows whether the callback ran. The inner one shows whether the
        // server knew the account.
        std::optional<std::optional<ZTDeviceUserModel>> answer;
        const QString name = known ? QStringLiteral("admin") : QStringLiteral("nobody");
        track(ZTDeviceUserSession::getUserInfoWithName(
            name, device, [&](const std::optional<ZTDeviceUserModel> &u) { answer = u; }, outcome.failure()));
        ASSERT_TRUE(waitForClose());
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->has_value(), known);
        if (known) {
            EXPECT_EQ((*answer)->name(), QStringLiteral("admin"));
            // The admin account reports permission 63.
            EXPECT_EQ((*answer)->permission(), 63);
        }
    }
    EXPECT_EQ(outcome.failures, 0);
}

TEST_F(ZTDeviceUserSessionTest, DeletionSucceedsOnceOrFailsWith18WhenRefused)
{
    admin.users.append({QStringLiteral("ann"), {}});
    // "ann" is removable. "admin" is refused by the server and must fail with CommandFailed.
    for (const char *name : {"ann", "admin"}) {
        SCOPED_TRACE(name);
        outcome = {};
        track(ZTDeviceUserSession::deleteUser(ZTDeviceUserModel::userWithName(QLatin1String(name)), device,
                                              outcome.success(), outcome.failure()));
        ASSERT_TRUE(waitForClose());
        const bool removable = QLatin1String(name) != QLatin1String("admin");
        EXPECT_EQ(outcome.successes, removable ? 1 : 0);
        EXPECT_EQ(outcome.failures, removable ? 0 : 1);
        if (!removable)
            EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    }
    EXPECT_EQ(admin.user(QStringLiteral("ann")), nullptr);
    EXPECT_NE(admin.user(QStringLiteral("admin")), nullptr);
}

TEST_F(ZTDeviceUserSessionTest, TypedNamesAreEscapedAndStrippedOfControlCharacters)
{
    // The server knows an account literally named "a<b>". The typed name adds a newline, which
    // must be stripped for the delete to match and succeed.
    admin.users.append({QStringLiteral("a<b>"), {}});
    track(ZTDeviceUserSession::deleteUser(ZTDeviceUserModel::userWithName(QStringLiteral("a<b>\n")), device,
                                          outcome.success(), outcome.failure()));
    ASSERT_TRUE(waitForClose());
    EXPECT_EQ(commandTexts(QStringLiteral("DELETE_USER")),
              QStringList{QStringLiteral("<ACTION>DELETE_USER</ACTION><USER_NAME>a&ltb&gt</USER_NAME>")});
    EXPECT_EQ(outcome.successes, 1);
}

} // namespace

namespace {

// A MODIFY_USER for an account the server lacks is refused. The log then gets the action name but
// no password in any form.
TEST_F(ZTDeviceUserSessionTest, ARefusedChangeIsLoggedWithoutItsPasswords)
{
    const ZTLogTail log;
    track(ZTDeviceUserSession::updateUser(clerk(), device, outcome.success(), outcome.failure())); // no such account
    ASSERT_TRUE(waitForClose());
    ASSERT_EQ(outcome.failures, 1);
    const QString written = log.newText();
    EXPECT_TRUE(written.contains(QLatin1String("MODIFY_USER")));
    // Checks the raw password, its escaped form, the SMTP password and the digest.
    for (const QString &secret : {QStringLiteral("pa<ss"), QStringLiteral("pa&ltss"), QStringLiteral("mail-secret"),
                                  ZTString::ztMD5(QStringLiteral("pa<ss"))})
        EXPECT_FALSE(written.contains(secret)) << secret.toStdString();
}

} // namespace
