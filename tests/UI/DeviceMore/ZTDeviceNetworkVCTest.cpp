/*
 * Tests for the network page. A standalone test checks the static address helpers. The fixture
 * seeds the fake admin's network record, with DHCP off and IP2 empty, then creates and shows the
 * page; showRead binds the device and waits for the read to finish. Tests drive the radio buttons,
 * fields and Apply and set server faults, checking the shown values, the requests sent and the
 * alerts raised.
 */
#include "Device/ZTDeviceNetworkVC.h"

#include "Base/TextField/ZTTextField.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceNotifications.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "UI/Device/ZTDevicePageFixture.h"

#include "support/Widgets/ZTShownAsTyped.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// Expected rules: missing or empty parts become 0, extra parts are dropped, values above 255 clamp
// to 255 even when too long for an int, and in-range leading zeros stay as typed.
TEST(ZTDeviceNetworkVCFormatTest, NormalisesAddressesWhenEditingEnds)
{
    const struct
    {
        const char *typed;
        const char *shown;
    } cases[] = {
        {"10.0.0", "10.0.0.0"},          {"192.168.1.300", "192.168.1.255"}, {"1..2.3", "1.0.2.3"},
        {"1.2.3.4.5", "1.2.3.4"},        {"010.1.1.1", "010.1.1.1"},         {"", "0.0.0.0"},
        {"99999999999999999999.1.1.1", "255.1.1.1"}, {"0256.1.1.1", "255.1.1.1"}, {"...", "0.0.0.0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZTDeviceNetworkVC::formatIP(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.typed;
    // filteredIP keeps only digits and dots; nonullIP turns a null string into zeros.
    EXPECT_EQ(ZTDeviceNetworkVC::filteredIP(QStringLiteral("192.168.001.1x ")), QStringLiteral("192.168.001.1"));
    EXPECT_EQ(ZTDeviceNetworkVC::nonullIP(QString()), QStringLiteral("0.0.0.0"));
}

class ZTDeviceNetworkVCTest : public ZTDevicePageFixture
{
protected:
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        admin.network = {{QStringLiteral("MAC"), QStringLiteral("00:1A:2B:3C:4D:5E")},
                         {QStringLiteral("DHCPENABLE"), QStringLiteral("disable")},
                         {QStringLiteral("IP"), QStringLiteral("127.0.0.1")},
                         {QStringLiteral("IP2"), QString()},
                         {QStringLiteral("SUBNETMASK"), QStringLiteral("255.255.255.0")},
                         {QStringLiteral("GATEWAY"), QStringLiteral("192.168.10.1")},
                         {QStringLiteral("DNS"), QStringLiteral("192.168.10.2")},
                         {QStringLiteral("INTERNET"), QStringLiteral("connect")}};
        page = KKMake<ZTDeviceNetworkVC>();
        page->resize(700, 640);
        page->show();
    }
    void TearDown() override
    {
        delete page;
        ZTDevicePageFixture::TearDown();
    }
    // Returns false if ZTWaitUntil times out before setting() holds a value, which lets callers
    // wrap it in ASSERT_TRUE.
    bool showRead()
    {
        page->setDevice(device);
        return ZTWaitUntil([&] { return page->setting().has_value(); });
    }
    // Index 0 is IP and index 1 is IP2, going by the order the next test expects.
    ZTTextField *field(int i) const { return page->textFields().at(i); }

    ZTDeviceNetworkVC *page = nullptr;
};

TEST_F(ZTDeviceNetworkVCTest, ShowsTheServersSettingsAndAMissingAddressAsZeros)
{
    ASSERT_TRUE(showRead());
    EXPECT_EQ(page->macAddressLabel()->text(), QStringLiteral("00:1A:2B:3C:4D:5E"));
    const QStringList shown{QStringLiteral("127.0.0.1"), QStringLiteral("0.0.0.0"), QStringLiteral("0.0.0.0"),
                            QStringLiteral("255.255.255.0"), QStringLiteral("192.168.10.1"), QStringLiteral("192.168.10.2")};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(field(i)->text(), shown.at(i));
        EXPECT_TRUE(field(i)->isEnabled());
    }
    EXPECT_TRUE(page->manuallyButton()->isChecked());
    EXPECT_FALSE(page->verifyButton()->isChecked());
    EXPECT_EQ(page->statusLabel()->text(), ZTLocalizedString(QStringLiteral("text_connected")));
    for (QLabel *title : page->titleLabels())
        EXPECT_TRUE(title->text().endsWith(QLatin1Char(':'))) << title->text().toStdString();
}

TEST_F(ZTDeviceNetworkVCTest, DhcpDisablesEveryAddressFieldAndManualEnablesThem)
{
    ASSERT_TRUE(showRead());
    // Clicking 6 px from the left at half height hits the radio indicator rather than the middle
    // of a wide button.
    QTest::mouseClick(page->dhcpButton(), Qt::LeftButton, {}, QPoint(6, page->dhcpButton()->height() / 2));
    for (ZTTextField *f : page->textFields())
        EXPECT_FALSE(f->isEnabled());
    QTest::mouseClick(page->manuallyButton(), Qt::LeftButton, {}, QPoint(6, page->manuallyButton()->height() / 2));
    for (ZTTextField *f : page->textFields())
        EXPECT_TRUE(f->isEnabled());
}

TEST_F(ZTDeviceNetworkVCTest, TypingKeepsDigitsAndDotsAndLeavingTheFieldNormalises)
{
    ASSERT_TRUE(showRead());
    QLineEdit *edit = field(1)->textField();
    edit->setFocus();
    edit->selectAll();
    // Spaces and letters are dropped as typed, so "10 a.0b.0" shows "10.0.0"; padding to four
    // parts waits until editing ends.
    QTest::keyClicks(edit, QStringLiteral("10 a.0b.0"));
    EXPECT_EQ(field(1)->text(), QStringLiteral("10.0.0"));
    field(0)->textField()->setFocus();
    field(1)->endEditing();
    EXPECT_EQ(field(1)->text(), QStringLiteral("10.0.0.0"));
}

TEST_F(ZTDeviceNetworkVCTest, ApplyUnderDhcpSendsTheFormAndAnnouncesTheDevice)
{
    ASSERT_TRUE(showRead());
    int announced = 0;
    QObject context;
    // The observer is tied to context, a local that lives until the test ends, so the lambda's
    // reference to announced stays valid.
    ZTObject::observeNotification(&context, kZTDeviceUpdatedNotification, [&](const ZTNotification &) { ++announced; });
    page->dhcpButton()->setChecked(true);
    page->verifyButton()->setChecked(true);
    QTest::mouseClick(page->applyButton(), Qt::LeftButton);
    // Other updates of the server's record may be announced first: the one
    // that counts comes with the setting sent.
    ASSERT_TRUE(ZTWaitUntil([&] { return countOf(QStringLiteral("NETWORK_SETTING")) > 0 && announced > 0; }));
    // The sent form must carry DHCP as "enable", verify as "TRUE" and the empty IP2 as zeros.
    const QString sent = lastRequestText(QStringLiteral("NETWORK_SETTING"));
    EXPECT_EQ(ZTFaxTestServer::tagValue(sent, QStringLiteral("DHCPENABLE")), QStringLiteral("enable"));
    EXPECT_EQ(ZTFaxTestServer::tagValue(sent, QStringLiteral("VERIFY")), QStringLiteral("TRUE"));
    EXPECT_EQ(ZTFaxTestServer::tagValue(sent, QStringLiteral("IP2")), QStringLiteral("0.0.0.0"));
    QTest::qWait(50);
    EXPECT_NE(alertText(), ZTLocalizedString(QStringLiteral("tips_unknown_error")));
}

TEST_F(ZTDeviceNetworkVCTest, AFixedAddressTheClientCannotReachFailsWithRetry)
{
    // The admin switches to an address the client cannot reach; the alert is awaited for up to
    // 8000 ms, and answering retry must send a second NETWORK_SETTING.
    admin.newIP = QStringLiteral("127.0.0.9");
    admin.verifyWait = QStringLiteral("200");
    ASSERT_TRUE(showRead());
    QTest::mouseClick(page->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(ZTWaitUntil([&] { return alertText().endsWith(ZTLocalizedString(QStringLiteral("tips_unknown_error"))); }, 8000));
    EXPECT_TRUE(alertText().startsWith(ZTLocalizedStringWithArguments(QStringLiteral("tips_settings_not_written_to"),
                                                                      {QStringLiteral("Front Office")})))
        << alertText().toStdString();
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    ASSERT_TRUE(ZTWaitUntil([&] { return countOf(QStringLiteral("NETWORK_SETTING")) == 2; }));
}

TEST_F(ZTDeviceNetworkVCTest, AFailedReadOffersRetryAndApplyStaysOff)
{
    const struct
    {
        const char *what;
        std::function<void(ZTFaxTestServer &)> arrange;
    } cases[] = {
        {"refused", [](ZTFaxTestServer &s) {
             s.setHandler(QStringLiteral("GET_NETWORK_SETTING"), [](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &) {
                 c.reply(QStringLiteral("<FEEDBACK>ERROR</FEEDBACK><ERROR>Busy</ERROR>"));
             });
         }},
        {"dropped", [](ZTFaxTestServer &s) { s.setFault(QStringLiteral("GET_NETWORK_SETTING"), ZTFaxTestServer::Fault::Close); }},
    };
    // For an error reply and for a dropped connection: an alert appears, Apply stays off and no
    // wait is left counted; retry reads again, fails again, and after answering no, Apply sends
    // nothing.
    for (const auto &c : cases) {
        c.arrange(server);
        const int before = countOf(QStringLiteral("GET_NETWORK_SETTING"));
        page->setDevice(device);
        ASSERT_TRUE(waitForAlert()) << c.what;
        EXPECT_FALSE(page->applyButton()->isEnabled());
        EXPECT_EQ(page->waitCount(), 0);
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
        ASSERT_TRUE(ZTWaitUntil([&] { return countOf(QStringLiteral("GET_NETWORK_SETTING")) >= before + 2; })) << c.what;
        ASSERT_TRUE(waitForAlert());
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
        page->applyButtonClicked();
        QTest::qWait(30);
        EXPECT_EQ(countOf(QStringLiteral("NETWORK_SETTING")), 0);
        server.setFault(QStringLiteral("GET_NETWORK_SETTING"), ZTFaxTestServer::Fault::None);
    }
}

TEST_F(ZTDeviceNetworkVCTest, TheMacAddressIsShownAsTypedNeverAsMarkup)
{
    // The admin sends MAC texts without escaping; each must appear verbatim in the label and never
    // be rendered as markup.
    admin.repliesUnescaped = true;
    for (const QString &text : ZTHostileLabelTexts()) {
        admin.network.insert(QStringLiteral("MAC"), text);
        page->setDevice(device);
        ASSERT_TRUE(ZTWaitUntil([&] { return page->macAddressLabel()->text() == text && page->waitCount() == 0; })) << text.toStdString();
        EXPECT_TRUE(ZTShownAsTyped(page->macAddressLabel())) << text.toStdString();
    }
}

} // namespace
