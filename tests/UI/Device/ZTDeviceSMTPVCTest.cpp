/*
 * Exercises the e-mail settings page against the loopback fax server, whose SMTP state is seeded
 * with an address, user, sender and password. A test shows the page for a device and waits for the
 * GET_PUB_SMTP_SETTING read to fill setting(). It then edits fields by typing and applies with
 * SET_PUB_SMTP_SETTING. The checks cover the password: eight bullets stand in for the stored one
 * when an account is set, and a password is sent only when typed and never logged. They also cover
 * escaping, a failed read blocking apply, rereads, switching servers and refusing
 * non-administrators.
 */
#include "Device/ZTDeviceSMTPVC.h"

#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "ZTDevicePageFixture.h"
#include "support/ZTLogTail.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class ZTDeviceSMTPVCTest : public ZTDevicePageFixture
{
protected:
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        admin.smtp = {{QStringLiteral("SMTP_ADDR"), QStringLiteral("smtp.example.org")},
                      {QStringLiteral("SMTP_USER"), QStringLiteral("faxes")},
                      {QStringLiteral("EMAIL_ADDR_FROM"), QStringLiteral("fax@example.org")},
                      {QStringLiteral("SMTP_PWD"), QStringLiteral("server-secret")}};
        page = KKMake<ZTDeviceSMTPVC>();
        page->resize(660, 560);
        page->show();
    }
    void TearDown() override
    {
        delete page;
        ZTDevicePageFixture::TearDown();
    }

    bool showRead()
    {
        page->setDevice(device);
        // setting() holds a value only after a successful read.
        return ZTWaitUntil([&] { return page->setting().has_value(); });
    }
    bool applyAndWait()
    {
        // Counted before the click, so a request from an earlier apply isn't taken for this one.
        const int before = countOf(QStringLiteral("SET_PUB_SMTP_SETTING"));
        QTest::mouseClick(page->applyButton(), Qt::LeftButton);
        const bool sent = ZTWaitUntil([&] { return countOf(QStringLiteral("SET_PUB_SMTP_SETTING")) > before; });
        // Lets the server's reply reach the page before the test inspects state.
        QTest::qWait(20);
        return sent;
    }
    static void type(ZTTextField *field, const QString &text)
    {
        // Selecting all first makes the keystrokes replace the field's content instead of adding
        // to it.
        field->textField()->selectAll();
        QTest::keyClicks(field->textField(), text);
    }

    ZTDeviceSMTPVC *page = nullptr;
};

TEST_F(ZTDeviceSMTPVCTest, AccountAndAddressSetShowEightBulletsAndApplySendsNoPassword)
{
    ASSERT_TRUE(showRead());
    EXPECT_EQ(page->addressField()->text(), QStringLiteral("smtp.example.org"));
    EXPECT_EQ(page->userField()->text(), QStringLiteral("faxes"));
    // Eight U+2022 bullets stand for the existing password; they are neither its length nor its
    // text.
    EXPECT_EQ(page->passwordField()->text(), QString(8, QChar(0x2022)));
    EXPECT_EQ(page->fromField()->text(), QStringLiteral("fax@example.org"));
    EXPECT_TRUE(page->applyButton()->isEnabled());

    ASSERT_TRUE(applyAndWait());
    const QString sent = lastRequestText(QStringLiteral("SET_PUB_SMTP_SETTING"));
    // Applying with the bullets untouched leaves SMTP_PWD out, so the server keeps its password.
    EXPECT_FALSE(sent.contains(QStringLiteral("SMTP_PWD")));
    EXPECT_EQ(admin.smtp.value(QStringLiteral("SMTP_PWD")), QStringLiteral("server-secret"));
}

TEST_F(ZTDeviceSMTPVCTest, ATypedPasswordIsSentAndNeverLogged)
{
    // Started before the read, so everything logged during the test is captured.
    ZTLogTail log;
    ASSERT_TRUE(showRead());
    type(page->passwordField(), QStringLiteral("n3w-Secret"));
    ASSERT_TRUE(applyAndWait());
    EXPECT_EQ(admin.smtp.value(QStringLiteral("SMTP_PWD")), QStringLiteral("n3w-Secret"));
    // The typed password reaches the server but not the log.
    EXPECT_FALSE(log.newText().contains(QStringLiteral("n3w-Secret")));
}

TEST_F(ZTDeviceSMTPVCTest, AnEmptyAccountShowsNoBulletsAndAClearedFieldSendsNoPassword)
{
    admin.smtp.insert(QStringLiteral("SMTP_USER"), QString());
    ASSERT_TRUE(showRead());
    // With an empty user the field shows no bullets, and apply again omits SMTP_PWD.
    EXPECT_TRUE(page->passwordField()->text().isEmpty());
    ASSERT_TRUE(applyAndWait());
    EXPECT_FALSE(lastRequestText(QStringLiteral("SET_PUB_SMTP_SETTING")).contains(QStringLiteral("SMTP_PWD")));
}

TEST_F(ZTDeviceSMTPVCTest, AngleBracketsTravelEscapedAndArriveAsTyped)
{
    ASSERT_TRUE(showRead());
    type(page->fromField(), QStringLiteral("Fax Desk <fax@example.org>"));
    ASSERT_TRUE(applyAndWait());
    const QString sent = lastRequestText(QStringLiteral("SET_PUB_SMTP_SETTING"));
    // With no "<fax@" in the raw request the brackets were escaped on the wire, and the server's
    // decoded value equals the typed text.
    EXPECT_FALSE(sent.contains(QStringLiteral("<fax@")));
    EXPECT_EQ(admin.smtp.value(QStringLiteral("EMAIL_ADDR_FROM")), QStringLiteral("Fax Desk <fax@example.org>"));
    // Nothing but the four settings reached the server.
    EXPECT_EQ(ZTFaxTestServerAdmin::tags(sent).size(), 4);
}

TEST_F(ZTDeviceSMTPVCTest, ApplyWaitsForASuccessfulRead)
{
    server.setHandler(QStringLiteral("GET_PUB_SMTP_SETTING"), [](ZTFaxTestServerConnection &c,
                                                                 const ZTFaxTestServerRequest &) {
        c.reply(QStringLiteral("<FEEDBACK>ERROR</FEEDBACK><ERROR>No SMTP</ERROR>"));
    });
    page->setDevice(device);
    // Apply is already disabled while the read is in flight.
    EXPECT_FALSE(page->applyButton()->isEnabled());
    ASSERT_TRUE(waitForAlert());
    EXPECT_FALSE(alertText().isEmpty());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
    EXPECT_FALSE(page->applyButton()->isEnabled());
    // Calling the slot directly gets past the disabled button; without a successful read it still
    // sends nothing.
    page->applyButtonClicked();
    QTest::qWait(50);
    EXPECT_EQ(countOf(QStringLiteral("SET_PUB_SMTP_SETTING")), 0);
}

TEST_F(ZTDeviceSMTPVCTest, ShowingAgainRereadsAndDiscardsEdits)
{
    ASSERT_TRUE(showRead());
    type(page->addressField(), QStringLiteral("typed.example.org"));
    ASSERT_TRUE(showRead());
    // The second read is awaited first, since the typed address is replaced only when that read
    // lands.
    ASSERT_TRUE(ZTWaitUntil([&] { return countOf(QStringLiteral("GET_PUB_SMTP_SETTING")) == 2; }));
    ASSERT_TRUE(ZTWaitUntil([&] { return page->addressField()->text() == QStringLiteral("smtp.example.org"); }));
}

TEST_F(ZTDeviceSMTPVCTest, AnotherServerClearsTheFormBeforeItsReadComes)
{
    ASSERT_TRUE(showRead());
    auto other = std::make_shared<ZTDeviceModel>();
    other->setHexID(QStringLiteral("0000BEEF"));
    other->setUserPermission(15);
    page->setDevice(other);
    // Checked straight after setDevice: the former server's values and bullets are gone and apply
    // is off before any read for the new record.
    EXPECT_TRUE(page->addressField()->text().isEmpty());
    EXPECT_TRUE(page->passwordField()->text().isEmpty());
    EXPECT_FALSE(page->applyButton()->isEnabled());
    EXPECT_FALSE(page->setting().has_value());
}

TEST_F(ZTDeviceSMTPVCTest, ANonAdministratorIsRefusedAndNothingIsSent)
{
    // Permission 12 instead of the fixture's 15 makes the account a non-administrator.
    device->setUserPermission(12);
    page->setDevice(device);
    QTest::qWait(100);
    EXPECT_TRUE(page->refusalLabel()->isVisible());
    EXPECT_FALSE(page->addressField()->isVisible());
    page->applyButtonClicked();
    QTest::qWait(50);
    // actions() leaves logins out, so an empty list means no SMTP request at all.
    EXPECT_TRUE(actions().isEmpty());
}

} // namespace
