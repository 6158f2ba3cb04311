/*
 * Tests the per-line fax settings page against the fixture's fax test server. The tests cover
 * which lines are offered, how one line's record is read into the form, and what Apply sends back
 * as SET_FAX_SETTING. SetUp seeds two line records in the server admin, then makes and shows the
 * page. Each test calls setDevice and waits until no request is pending and the company field
 * shows the expected line. Sent requests are checked by parsing the last SET_FAX_SETTING text into
 * ordered tag and value pairs. Several tests check that a failed or late read does not put one
 * line's values onto another.
 */
#include "Device/ZTDeviceFaxSettingVC.h"

#include "Base/ZTClickView.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Button/ZTSCSubButton.h"
#include "Base/TextField/ZTTextField.h"
#include "Expand/Language/ZTHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "../Device/ZTDevicePageFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

using Tags = ZTFaxTestServerAdmin::Tags;

class ZTDeviceFaxSettingVCTest : public ZTDevicePageFixture
{
protected:
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        admin.faxSettings.insert(QStringLiteral("1"), {{QStringLiteral("COMPANY"), QStringLiteral("Front Desk")},
                                                       {QStringLiteral("SUPPORT_SPEED"), QStringLiteral("13")},
                                                       {QStringLiteral("SEND_PRIORITY"), QStringLiteral("3")}});
        admin.faxSettings.insert(QStringLiteral("2"), {{QStringLiteral("COMPANY"), QStringLiteral("Back Office")},
                                                       {QStringLiteral("SUPPORT_SPEED"), QStringLiteral("5")}});
        page = KKMake<ZTDeviceFaxSettingVC>();
        // A fixed size lets the whole form lay out, so clicks land on placed widgets.
        page->resize(700, 640);
        page->show();
    }
    void TearDown() override
    {
        delete page;
        ZTDevicePageFixture::TearDown();
    }

    bool showRead(const QString &company)
    {
        // setDevice starts the read. The helper succeeds once the company field matches and
        // nothing is waiting.
        page->setDevice(device);
        return waitForCompany(company);
    }
    bool waitForCompany(const QString &company)
    {
        // waitCount() of zero means the page has no request outstanding. Checking both conditions
        // stops a company text that already matches from ending the wait while a read is still
        // out.
        return ZTWaitUntil([&] { return page->waitCount() == 0 && page->companyField()->text() == company; });
    }
    bool applyAndWait()
    {
        // Counting before the click means only a newly sent request ends the wait. The short pause
        // after it lets the reply be handled before the test inspects state.
        const int before = countOf(QStringLiteral("SET_FAX_SETTING"));
        QTest::mouseClick(page->applyButton(), Qt::LeftButton);
        const bool sent = ZTWaitUntil([&] { return countOf(QStringLiteral("SET_FAX_SETTING")) > before; });
        QTest::qWait(20);
        return sent;
    }
    void chooseLine(int segment)
    {
        QTest::mouseClick(page->lineSelector()->itemAtIndex(segment), Qt::LeftButton);
    }
    QStringList sentTagNames() const
    {
        QStringList names;
        // Tags are kept in the order the request lists them, so the order itself can be compared.
        for (const auto &[tag, value] : ZTFaxTestServerAdmin::tags(lastRequestText(QStringLiteral("SET_FAX_SETTING"))))
            names << tag;
        return names;
    }
    QString sentValue(const QString &tag) const
    {
        for (const auto &[name, value] : ZTFaxTestServerAdmin::tags(lastRequestText(QStringLiteral("SET_FAX_SETTING")))) {
            if (name == tag)
                return value;
        }
        // An absent tag yields an empty string, the same as a tag that was sent empty.
        return QString();
    }

    ZTDeviceFaxSettingVC *page = nullptr;
};

TEST_F(ZTDeviceFaxSettingVCTest, VersionTextNamesTheLinesWithoutAnInformationRead)
{
    device->setMDMVersion(QStringLiteral("LINE1:V2.1 LINE2:V2.1"));
    ASSERT_TRUE(showRead(QStringLiteral("Front Desk")));
    ASSERT_EQ(page->lineSelector()->segmentCount(), 2);
    EXPECT_TRUE(page->lineSelector()->itemAtIndex(0)->text().endsWith(QStringLiteral(" 1")));
    EXPECT_TRUE(page->lineSelector()->itemAtIndex(1)->text().endsWith(QStringLiteral(" 2")));
    EXPECT_EQ(page->lineSelector()->selectedSegment(), 0);
    EXPECT_EQ(countOf(QStringLiteral("GET_SVR_INFO")), 0);
    EXPECT_TRUE(lastRequestText(QStringLiteral("GET_FAX_SETTING")).contains(QStringLiteral("<LINE_NUM>1</LINE_NUM>")));
    // Two lines: the send priority row shows.
    EXPECT_FALSE(page->sendPriorityPopUp()->isHidden());
    EXPECT_EQ(page->sendPriorityPopUp()->currentText(), QStringLiteral("3"));
}

TEST_F(ZTDeviceFaxSettingVCTest, LinesComeFromTheServerInformationWhenTheVersionIsEmpty)
{
    // With no version text the page asks for GET_SVR_INFO first and then reads the single line it
    // reports. Logins are removed from the command list because only the order of these two
    // requests is being checked.
    ASSERT_TRUE(showRead(QStringLiteral("Front Desk")));
    QStringList commands = actions();
    commands.removeAll(QStringLiteral("LOGIN"));
    EXPECT_EQ(commands, QStringList({QStringLiteral("GET_SVR_INFO"), QStringLiteral("GET_FAX_SETTING")}));
    EXPECT_EQ(page->lineSelector()->segmentCount(), 1);
    // One line: no priority to choose.
    EXPECT_TRUE(page->sendPriorityPopUp()->isHidden());
    EXPECT_TRUE(page->sendPriorityTitleLabel()->isHidden());
}

TEST_F(ZTDeviceFaxSettingVCTest, ApplyWritesEveryTagInOrderAndMinusOneWhenTheLineDoesNotSend)
{
    // Apply sends every tag in one fixed order. Ticking the line's send check disables the
    // priority popup, and SEND_PRIORITY then goes out as -1.
    device->setMDMVersion(QStringLiteral("LINE1:a LINE2:b"));
    ASSERT_TRUE(showRead(QStringLiteral("Front Desk")));
    // Selecting all and typing replaces the whole company text. The leading and trailing blanks
    // and the angle brackets must reach the server unchanged.
    page->companyField()->textField()->selectAll();
    QTest::keyClicks(page->companyField()->textField(), QStringLiteral("  Reception <1> "));
    page->faxNumberField()->setText(QString());
    QTest::mouseClick(page->lineSendCheck(), Qt::LeftButton);
    EXPECT_TRUE(page->lineSendCheck()->isChecked());
    EXPECT_FALSE(page->sendPriorityPopUp()->isEnabled());
    ASSERT_TRUE(applyAndWait());

    const QStringList expected{QStringLiteral("ACTION"), QStringLiteral("TAG_FORMAT"), QStringLiteral("COMPANY"),
                               QStringLiteral("FAX_NUM"), QStringLiteral("CSID"), QStringLiteral("ECM"),
                               QStringLiteral("MAX_SPEED"), QStringLiteral("RECV_SPEED"), QStringLiteral("RINGCNT"),
                               QStringLiteral("LOCAL_CODE"), QStringLiteral("IP_PRF"), QStringLiteral("OUT_PRF"),
                               QStringLiteral("IN_PRF"), QStringLiteral("AUTO_RECV"), QStringLiteral("MUST_DIV"),
                               QStringLiteral("DIS_BEEP"), QStringLiteral("RST_LINE"), QStringLiteral("DIVERR_RECV"),
                               QStringLiteral("DIS_SEND_VOICE"), QStringLiteral("DIS_WELCOME"),
                               QStringLiteral("SEND_PRIORITY"), QStringLiteral("MRECV_CODE"), QStringLiteral("LINE_NUM")};
    EXPECT_EQ(sentTagNames(), expected);
    EXPECT_EQ(sentValue(QStringLiteral("SEND_PRIORITY")), QStringLiteral("-1"));
    EXPECT_EQ(sentValue(QStringLiteral("LINE_NUM")), QStringLiteral("1"));
    // Sent as typed: blanks kept, empty fields sent empty.
    EXPECT_EQ(admin.faxSettings[QStringLiteral("1")].value(QStringLiteral("COMPANY")), QStringLiteral("  Reception <1> "));
    EXPECT_EQ(sentValue(QStringLiteral("FAX_NUM")), QString());
}

TEST_F(ZTDeviceFaxSettingVCTest, SpeedListsFollowTheLinesTopSpeed)
{
    device->setMDMVersion(QStringLiteral("LINE1:a LINE2:b"));
    admin.faxSettings[QStringLiteral("2")].insert(QStringLiteral("RECV_SPEED"), QStringLiteral("4"));
    ASSERT_TRUE(showRead(QStringLiteral("Front Desk")));
    chooseLine(1);
    ASSERT_TRUE(waitForCompany(QStringLiteral("Back Office")));
    ASSERT_EQ(page->sendSpeedPopUp()->count(), 6);
    EXPECT_EQ(page->sendSpeedPopUp()->itemText(5), QStringLiteral("14400 bps"));
    ASSERT_EQ(page->recvSpeedPopUp()->count(), 4);
    EXPECT_EQ(page->recvSpeedPopUp()->itemText(2), QStringLiteral("9600 bps"));
    // Stored 12000 bps shows as 14400 bps; choosing 9600 bps stores index 3.
    EXPECT_EQ(page->recvSpeedPopUp()->currentText(), QStringLiteral("14400 bps"));
    page->recvSpeedPopUp()->setCurrentIndex(2);
    ASSERT_TRUE(applyAndWait());
    EXPECT_EQ(sentValue(QStringLiteral("RECV_SPEED")), QStringLiteral("3"));
    EXPECT_EQ(sentValue(QStringLiteral("LINE_NUM")), QStringLiteral("2"));
}

TEST_F(ZTDeviceFaxSettingVCTest, AStoredValueNoEntryShowsIsKeptOrMendedAsTheListSays)
{
    // MAX_SPEED beyond what the line supports: no entry is chosen and the
    // stored index goes back unchanged; an unknown transfer code shows "*".
    admin.faxSettings[QStringLiteral("1")].insert(QStringLiteral("SUPPORT_SPEED"), QStringLiteral("3"));
    admin.faxSettings[QStringLiteral("1")].insert(QStringLiteral("MAX_SPEED"), QStringLiteral("9"));
    admin.faxSettings[QStringLiteral("1")].insert(QStringLiteral("MRECV_CODE"), QStringLiteral("9#"));
    ASSERT_TRUE(showRead(QStringLiteral("Front Desk")));
    // A currentIndex of -1 means no entry is selected.
    EXPECT_EQ(page->sendSpeedPopUp()->currentIndex(), -1);
    EXPECT_EQ(page->transferCodePopUp()->currentText(), QStringLiteral("*"));
    ASSERT_TRUE(applyAndWait());
    // MAX_SPEED goes back as the stored 9, while the transfer code is sent as the "*" the list
    // shows.
    EXPECT_EQ(sentValue(QStringLiteral("MAX_SPEED")), QStringLiteral("9"));
    EXPECT_EQ(sentValue(QStringLiteral("MRECV_CODE")), QStringLiteral("*"));
}

TEST_F(ZTDeviceFaxSettingVCTest, ALanguageChangeKeepsTheChosenLineSoApplyWritesIt)
{
    device->setMDMVersion(QStringLiteral("LINE1:a LINE2:b"));
    ASSERT_TRUE(showRead(QStringLiteral("Front Desk")));
    chooseLine(1);
    ASSERT_TRUE(waitForCompany(QStringLiteral("Back Office")));
    // The notification is posted globally, as a language switch would post it, and the short wait
    // lets the page react to it.
    ZTObject::postNotificationName(kZTLanguageChangeNotification);
    QTest::qWait(20);
    EXPECT_EQ(page->lineSelector()->selectedSegment(), 1);
    ASSERT_TRUE(applyAndWait());
    EXPECT_EQ(sentValue(QStringLiteral("LINE_NUM")), QStringLiteral("2"));
    EXPECT_EQ(admin.faxSettings[QStringLiteral("1")].value(QStringLiteral("COMPANY")), QStringLiteral("Front Desk"));
}

TEST_F(ZTDeviceFaxSettingVCTest, ARefusedApplyOffersRetryWithTheEditedValues)
{
    device->setMDMVersion(QStringLiteral("LINE1:a"));
    ASSERT_TRUE(showRead(QStringLiteral("Front Desk")));
    page->csidField()->setText(QStringLiteral("HQ-FAX"));
    admin.faxSettings.remove(QStringLiteral("1"));
    ASSERT_TRUE(applyAndWait());
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(page->csidField()->text(), QStringLiteral("HQ-FAX"));
    admin.faxSettings.insert(QStringLiteral("1"), {});
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    // A yes answer sends a second SET_FAX_SETTING without another click, and this time the record
    // exists to receive the CSID.
    ASSERT_TRUE(ZTWaitUntil([&] { return countOf(QStringLiteral("SET_FAX_SETTING")) == 2; }));
    ASSERT_TRUE(ZTWaitUntil([&] { return admin.faxSettings[QStringLiteral("1")].contains(QStringLiteral("CSID")); }));
    EXPECT_EQ(admin.faxSettings[QStringLiteral("1")].value(QStringLiteral("CSID")), QStringLiteral("HQ-FAX"));
}

TEST_F(ZTDeviceFaxSettingVCTest, AServerWithoutLinesShowsAnEmptyRecordAndAppliesNothing)
{
    // An empty LINE_STAT in the server information means there are no lines. Nothing is read, the
    // send speed list has a single entry and Apply stays disabled.
    admin.information.insert(QStringLiteral("LINE_STAT"), QString());
    page->setDevice(device);
    // Waits for exactly one information read and an idle page. The pause then gives any follow-up
    // request time to appear before the counts are checked.
    ASSERT_TRUE(ZTWaitUntil([&] { return countOf(QStringLiteral("GET_SVR_INFO")) == 1 && page->waitCount() == 0; }));
    QTest::qWait(20);
    EXPECT_EQ(page->lineList().size(), 0);
    EXPECT_EQ(page->sendSpeedPopUp()->count(), 1);
    EXPECT_FALSE(page->applyButton()->isEnabled());
    EXPECT_EQ(countOf(QStringLiteral("GET_FAX_SETTING")), 0);
}

TEST_F(ZTDeviceFaxSettingVCTest, AFailedLineSwitchNeverWritesOneLinesValuesOntoAnother)
{
    device->setMDMVersion(QStringLiteral("LINE1:a LINE2:b"));
    ASSERT_TRUE(showRead(QStringLiteral("Front Desk")));
    const QHash<QString, QString> lineTwo = admin.faxSettings.take(QStringLiteral("2"));

    chooseLine(1);
    // Until line 2 is read the form holds line 1's values: nothing may go back.
    EXPECT_FALSE(page->applyButton()->isEnabled());
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
    QTest::qWait(20);

    // The selector names the line whose values the form shows, and Apply
    // writes them there.
    EXPECT_EQ(page->lineSelector()->selectedSegment(), 0);
    EXPECT_EQ(page->companyField()->text(), QStringLiteral("Front Desk"));
    admin.faxSettings.insert(QStringLiteral("2"), lineTwo);
    ASSERT_TRUE(applyAndWait());
    EXPECT_EQ(sentValue(QStringLiteral("LINE_NUM")), QStringLiteral("1"));
    EXPECT_EQ(admin.faxSettings[QStringLiteral("2")].value(QStringLiteral("COMPANY")), QStringLiteral("Back Office"));
}

TEST_F(ZTDeviceFaxSettingVCTest, ALateReplyForALineTheUserLeftIsNotShown)
{
    device->setMDMVersion(QStringLiteral("LINE1:a LINE2:b"));
    ASSERT_TRUE(showRead(QStringLiteral("Front Desk")));
    // Line 2's record comes back only after the user went back to line 1.
    const ZTFaxTestServer::Handler answer = server.handler(QStringLiteral("GET_FAX_SETTING"));
    bool lineTwoAnswered = false;
    server.setHandler(QStringLiteral("GET_FAX_SETTING"),
                      [answer, &lineTwoAnswered](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &request) {
                          if (!request.text.contains(QStringLiteral("<LINE_NUM>2</LINE_NUM>")))
                              return answer(c, request);
                          // The QPointer turns null if the connection is destroyed before the
                          // timer fires.
                          QPointer<ZTFaxTestServerConnection> connection(&c);
                          QTimer::singleShot(300, [connection, answer, request, &lineTwoAnswered] {
                              if (connection)
                                  answer(*connection, request);
                              lineTwoAnswered = true;
                          });
                      });
    chooseLine(1);
    chooseLine(0);
    // Waits for the late reply and an idle page, then pauses so that any handling of the reply has
    // finished.
    ASSERT_TRUE(ZTWaitUntil([&] { return lineTwoAnswered && page->waitCount() == 0; }));
    QTest::qWait(50);
    EXPECT_EQ(page->lineSelector()->selectedSegment(), 0);
    EXPECT_EQ(page->companyField()->text(), QStringLiteral("Front Desk"));
    ASSERT_TRUE(applyAndWait());
    EXPECT_EQ(sentValue(QStringLiteral("LINE_NUM")), QStringLiteral("1"));
    EXPECT_EQ(sentValue(QStringLiteral("COMPANY")), QStringLiteral("Front Desk"));
}

} // namespace

namespace {

// A click on the form's empty background commits the text being typed: the
// field lets the keyboard go and keeps what was typed.
TEST_F(ZTDeviceFaxSettingVCTest, AClickOnTheFormsBackgroundEndsTheTyping)
{
    ASSERT_TRUE(showRead(QStringLiteral("Front Desk")));
    ASSERT_TRUE(QTest::qWaitForWindowActive(page->window()));
    // The line edit is looked for first as a child of the company field, then as the field itself.
    auto *field = page->companyField()->findChild<QLineEdit *>();
    if (!field)
        field = qobject_cast<QLineEdit *>(page->companyField());
    ASSERT_TRUE(field);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral(" East"));
    ASSERT_TRUE(field->hasFocus());
    auto *background = page->findChild<ZTClickView *>();
    ASSERT_TRUE(background);
    // The click lands near the top-left corner of the ZTClickView, a spot of empty background.
    QTest::mouseClick(background, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(field->hasFocus());
    // The seeded company with " East" added shows the typed text was kept.
    EXPECT_EQ(page->companyField()->text(), QStringLiteral("Front Desk East"));
}

} // namespace
