/*
 * Tests the device-information, fax-line and refresh sessions against the fixture's test server.
 * Each test shapes the server's administration data or handler and starts a session on the
 * recording device. It waits with waitForClose until the connection has closed. It then checks
 * what the callbacks received, what the device record stored, how many info-updated notices were
 * counted and which command texts the server logged. Refresh tests read the server's request log
 * and skip login steps, so only the order of real commands is compared.
 */
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Admin/ZTDeviceInfoSession.h"
#include "Network/Admin/ZTDeviceUpdateInfoSession.h"
#include "Network/Admin/ZTFaxSettingSession.h"

#include "ZTAdminSessionFixture.h"

namespace {

using ZTDeviceInfoSessionTest = ZTAdminSessionTest;

TEST_F(ZTDeviceInfoSessionTest, ReadsTheInformationKeepsItOnTheDeviceAndAnnouncesIt)
{
    // The value carries angle brackets so the test can see how they travel. The read model is
    // expected to hold the escaped form without semicolons, not the brackets.
    admin.information[QStringLiteral("SWVER")] = QStringLiteral("3.0<beta>");
    std::optional<ZTDeviceInformationModel> read;
    track(ZTDeviceInfoSession::getInformationFromDevice(
        device, [&](const ZTDeviceInformationModel &info) { read = info; }, outcome.failure()));
    ASSERT_TRUE(waitForClose());

    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->SWVER(), QStringLiteral("3.0&ltbeta&gt")); // the record keeps the reply's text
    ASSERT_TRUE(device->information.has_value());
    // The stored record's SVRID must equal the endpoint's deviceID. The notice's object is that
    // same ID, which the recording device returns from notificationObject.
    EXPECT_EQ(device->information->SVRID(), device->endpointValue.deviceID);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(noticeObject, QVariant(device->endpointValue.deviceID));
    // Exactly one GET_SVR_INFO command reaches the server, and it carries nothing but its action
    // tag.
    EXPECT_EQ(commandTexts(QStringLiteral("GET_SVR_INFO")), QStringList{QStringLiteral("<ACTION>GET_SVR_INFO</ACTION>")});
    EXPECT_EQ(outcome.failures, 0);
}

TEST_F(ZTDeviceInfoSessionTest, RefusedInformationFailsWith18AndLeavesTheDeviceAlone)
{
    // Feedback other than OK counts as a refusal. The foreign SVRID lets the checks below show
    // that nothing from a refused reply is stored or announced.
    server.setHandler(QStringLiteral("GET_SVR_INFO"), [](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &) {
        c.reply(QStringLiteral("<FEEDBACK>BUSY</FEEDBACK><SVRID>other</SVRID>"));
    });
    int reads = 0;
    track(ZTDeviceInfoSession::getInformationFromDevice(
        device, [&](const ZTDeviceInformationModel &) { ++reads; }, outcome.failure()));
    ASSERT_TRUE(waitForClose());

    EXPECT_EQ(reads, 0);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    EXPECT_EQ(outcome.message, ZTSessionStatus::message(ZTSessionStatus::CommandFailed));
    EXPECT_FALSE(device->information.has_value());
    EXPECT_EQ(notices, 0);
}

TEST_F(ZTDeviceInfoSessionTest, RefreshReadsInformationThenEveryLineInOrderAndAnnouncesOnceAtTheEnd)
{
    admin.information[QStringLiteral("LINE_STAT")] = QStringLiteral("LINE2:IDLE LINE1:RING");
    admin.faxSettings[QStringLiteral("1")] = {{QStringLiteral("COMPANY"), QStringLiteral("First")}};
    admin.faxSettings[QStringLiteral("2")] = {{QStringLiteral("COMPANY"), QStringLiteral("Second")}};
    // -1 marks "not yet recorded". The destroyed handler copies the notice count once, which shows
    // the single notice is posted before the session object goes away.
    int noticesBeforeClose = -1;
    auto *session = track(ZTDeviceUpdateInfoSession::updateDevice(device));
    QObject::connect(session, &QObject::destroyed, [&] {
        if (noticesBeforeClose < 0)
            noticesBeforeClose = notices;
    });
    ASSERT_TRUE(waitForClose());

    EXPECT_EQ(actions(), (QStringList{QStringLiteral("GET_SVR_INFO"), QStringLiteral("GET_FAX_SETTING"),
                                      QStringLiteral("GET_FAX_SETTING")}));
    const auto reads = server.requests(QStringLiteral("GET_FAX_SETTING"));
    ASSERT_EQ(reads.size(), 2);
    EXPECT_EQ(reads[0].text, QStringLiteral("<ACTION>GET_FAX_SETTING</ACTION><LINE_NUM>2</LINE_NUM>"));
    EXPECT_EQ(reads[1].value(QStringLiteral("LINE_NUM")), QStringLiteral("1"));
    ASSERT_TRUE(device->information.has_value());
    ASSERT_EQ(device->faxSettingMap.size(), 2);
    EXPECT_EQ(device->faxSettingMap[QStringLiteral("2")].COMPANY(), QStringLiteral("Second"));
    EXPECT_EQ(device->faxSettingMap[QStringLiteral("2")].LINE_NUM(), QStringLiteral("2"));
    EXPECT_EQ(device->faxSettingMap[QStringLiteral("1")].COMPANY(), QStringLiteral("First"));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(noticesBeforeClose, 1);
}

// However a refresh ends, it announces exactly once.
TEST_F(ZTDeviceInfoSessionTest, RefreshThatEndsEarlyStillAnnouncesOnce)
{
    // One way a refresh can end: the LINE_STAT text the server reports, whether the device points
    // at an address with no server, how many line settings end up kept, and the non-login actions
    // expected.
    struct Case
    {
        const char *name;
        const char *lineStat;
        bool serverAway;
        int settingsKept;
        QStringList actions;
    };
    const QString info = QStringLiteral("GET_SVR_INFO");
    const QString line = QStringLiteral("GET_FAX_SETTING");
    // "second line refused" lists three entries but expects only two GET_FAX_SETTING requests and
    // one kept setting: after LINE9 fails, the refresh never asks for the third entry. "server
    // unreachable" sends nothing, yet a notice is still counted.
    const Case cases[] = {
        {"no lines", "", false, 0, {info}},
        {"second line refused", "LINE1:IDLE LINE9:IDLE LINE1:IDLE", false, 1, {info, line, line}},
        {"server unreachable", "LINE1:IDLE", true, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Counters and the device's line map are reset per case. The server's request log is not
        // reset, so the count below marks where this case's requests begin.
        notices = 0;
        device->faxSettingMap.clear();
        const int before = server.requests().size();
        admin.information[QStringLiteral("LINE_STAT")] = QLatin1String(c.lineStat);
        // Nothing listens at this address, so the session's connect fails before any command is
        // sent.
        if (c.serverAway)
            device->endpointValue.localIPv4Address = QStringLiteral("127.0.0.9");
        track(ZTDeviceUpdateInfoSession::updateDevice(device));
        ASSERT_TRUE(waitForClose());
        QStringList seen;
        for (const auto &request : server.requests().mid(before)) {
            if (request.step != ZTFaxTestServer::kLoginStep)
                seen.append(request.action);
        }
        EXPECT_EQ(seen, c.actions);
        EXPECT_EQ(device->faxSettingMap.size(), c.settingsKept);
        EXPECT_EQ(notices, 1);
    }
}

TEST_F(ZTDeviceInfoSessionTest, ReadsOneLineFromAReplyThatArrivesInChunks)
{
    // The GET_FAX_SETTING reply is handed over in 5-byte pieces, so the session must join several
    // reads before parsing.
    server.setReplyChunking(QStringLiteral("GET_FAX_SETTING"), 5, 5);
    admin.faxSettings[QStringLiteral("1")] = {{QStringLiteral("COMPANY"), QStringLiteral("Front Desk")},
                                              {QStringLiteral("CSID"), QStringLiteral("+44 20 7946 0000")}};
    std::optional<ZTFaxSettingModel> read;
    track(ZTFaxSettingSession::getFaxSettingFromDevice(
        device, QStringLiteral("1"), [&](const ZTFaxSettingModel &setting) { read = setting; }, outcome.failure()));
    ASSERT_TRUE(waitForClose());

    ASSERT_TRUE(read.has_value());
    // A value with a plus sign and spaces survives reassembly intact.
    EXPECT_EQ(read->CSID(), QStringLiteral("+44 20 7946 0000"));
    EXPECT_EQ(read->LINE_NUM(), QStringLiteral("1"));
    EXPECT_EQ(device->faxSettingMap.value(QStringLiteral("1")).COMPANY(), QStringLiteral("Front Desk"));
    // A single-line read also announces the device update once.
    EXPECT_EQ(notices, 1);
}

// The device's entry for a line changes only once the server accepted the write.
TEST_F(ZTDeviceInfoSessionTest, WrittenSettingsReplaceTheLinesEntryOnlyWhenAccepted)
{
    // Runs the same write twice: once with the server accepting it and once refusing it.
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        notices = 0;
        outcome = {};
        ZTFaxSettingModel kept;
        kept.setCOMPANY(QStringLiteral("Old"));
        device->faxSettingMap[QStringLiteral("2")] = kept;
        device->faxSettingMap[QStringLiteral("1")] = kept;
        admin.faxSettings.remove(QStringLiteral("2"));
        if (accepted)
            admin.faxSettings[QStringLiteral("2")] = {};

        ZTFaxSettingModel setting;
        setting.setLINE_NUM(QStringLiteral("2"));
        // The CR LF pair shows the split between what the device stores, the text as typed, and
        // what the server receives, "NewCo".
        setting.setCOMPANY(QStringLiteral("New\r\nCo"));
        track(ZTFaxSettingSession::setFaxSetting(setting, device, outcome.success(), outcome.failure()));
        ASSERT_TRUE(waitForClose());

        EXPECT_EQ(outcome.successes, accepted ? 1 : 0);
        EXPECT_EQ(outcome.failures, accepted ? 0 : 1);
        EXPECT_EQ(device->faxSettingMap[QStringLiteral("2")].COMPANY(),
                  accepted ? QStringLiteral("New\r\nCo") : QStringLiteral("Old"));
        EXPECT_EQ(device->faxSettingMap[QStringLiteral("1")].COMPANY(), QStringLiteral("Old"));
        EXPECT_EQ(notices, accepted ? 1 : 0);
        if (accepted) // control characters never reach the server's configuration
            EXPECT_EQ(admin.faxSettings[QStringLiteral("2")][QStringLiteral("COMPANY")], QStringLiteral("NewCo"));
    }
}

} // namespace
