/*
 * Checks how the fax setting model turns a device reply into fields and back into a
 * SET_FAX_SETTING request body. Each test builds the model with settingWithString from a reply
 * text plus a line number chosen by the caller. It may then change fields through setters or menu
 * positions, and it compares the fields or the string from stringWithSetting. The cases cover flag
 * parsing, the send priority rule, the error correction bit mask, the speed and transfer code
 * menus, and the stripping of typed text before it goes into a tag.
 */
#include "Model/Setting/ZTFaxSettingModel.h"

#include "SettingFixture.h"

#include <gtest/gtest.h>

namespace {

// Flags arrive as "1" or "TRUE" and leave as lowercase true or false. ECM and the negative send
// priority go back unchanged, and LINE_NUM is written last.
TEST(ZTFaxSettingModelTest, ReplyReadAndWrittenBackKeepsEveryTagInOrder)
{
    ZTFaxSettingModel setting = ZTFaxSettingModel::settingWithString(settingFixture("GET_FAX_SETTING.reply"), "2");

    // The line comes from the caller, never from the reply.
    EXPECT_EQ(setting.LINE_NUM(), "2");
    // The entity in the reply is kept as text and written back as it came, not escaped a second
    // time.
    EXPECT_EQ(setting.COMPANY(), "Acme &amp; Sons");
    EXPECT_EQ(setting.ECM(), 3);
    EXPECT_EQ(setting.SUPPORT_SPEED(), 13);
    EXPECT_TRUE(setting.DIS_LINE_SEND());
    EXPECT_EQ(setting.SEND_PRIORITY(), -1);
    EXPECT_TRUE(setting.AUTO_RECV());
    EXPECT_TRUE(setting.DIS_BEEP());     // "1"
    EXPECT_TRUE(setting.DIVERR_RECV());  // "TRUE"
    EXPECT_FALSE(setting.DIS_WELCOME()); // "0"
    EXPECT_FALSE(setting.MUST_DIV());

    // The expected body fixes the order of the tags as well as their values, so moving a field
    // within stringWithSetting makes this test fail.
    EXPECT_EQ(setting.stringWithSetting(),
              "<ACTION>SET_FAX_SETTING</ACTION>"
              "<TAG_FORMAT>%Y-%m-%d %H:%M FROM:%F TO:%T P.%P</TAG_FORMAT>"
              "<COMPANY>Acme &amp; Sons</COMPANY>"
              "<FAX_NUM>+49 30 1234567</FAX_NUM>"
              "<CSID>ACME FAX</CSID>"
              "<ECM>3</ECM>"
              "<MAX_SPEED>5</MAX_SPEED>"
              "<RECV_SPEED>3</RECV_SPEED>"
              "<RINGCNT>2</RINGCNT>"
              "<LOCAL_CODE>030</LOCAL_CODE>"
              "<IP_PRF>17909</IP_PRF>"
              "<OUT_PRF>0</OUT_PRF>"
              "<IN_PRF>9</IN_PRF>"
              "<AUTO_RECV>true</AUTO_RECV>"
              "<MUST_DIV>false</MUST_DIV>"
              "<DIS_BEEP>true</DIS_BEEP>"
              "<RST_LINE>false</RST_LINE>"
              "<DIVERR_RECV>true</DIVERR_RECV>"
              "<DIS_SEND_VOICE>true</DIS_SEND_VOICE>"
              "<DIS_WELCOME>false</DIS_WELCOME>"
              "<SEND_PRIORITY>-1</SEND_PRIORITY>"
              "<MRECV_CODE>**</MRECV_CODE>"
              "<LINE_NUM>2</LINE_NUM>");
}

// A reply with none of the tags leaves strings null and numbers and flags zero or false. The tags
// are still written, empty, as the COMPANY and FAX_NUM pair shows.
TEST(ZTFaxSettingModelTest, EmptyReplyGivesZeroesAndEmptyElements)
{
    ZTFaxSettingModel setting = ZTFaxSettingModel::settingWithString("<FEEDBACK>OK</FEEDBACK>", "1");
    EXPECT_TRUE(setting.COMPANY().isNull());
    EXPECT_EQ(setting.SEND_PRIORITY(), 0);
    EXPECT_FALSE(setting.DIS_LINE_SEND());
    EXPECT_TRUE(setting.stringWithSetting().contains("<COMPANY></COMPANY><FAX_NUM></FAX_NUM>"));
}

// The priority that is written depends on the send switch. With sending disabled the body carries
// -1 and the stored priority is left alone. With sending enabled, a stored value outside 0 to 9 is
// replaced by 5 in both the body and the record. For example, a reply of 3 with the switch turned
// off writes -1 but SEND_PRIORITY still reads 3, and a reply of 10 with the switch on writes and
// keeps 5.
TEST(ZTFaxSettingModelTest, SendPriorityOnTheWire)
{
    struct Case
    {
        const char *replyPriority;
        bool disableSendingAfterRead; // the page's switch as the user leaves it
        const char *written;
        qint64 keptInRecord;
    };
    const Case cases[] = {
        {"-1", true, "-1", -1},  // a line that does not send stays so
        {"-1", false, "5", 5},   // switched back on: a real priority again
        {"3", true, "-1", 3},    // switched off: the priority itself is kept
        {"10", false, "5", 5},   // out of range
        {"-7", false, "5", 5},
        {"0", false, "0", 0},
        {"9", false, "9", 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.replyPriority);
        ZTFaxSettingModel setting = ZTFaxSettingModel::settingWithString(
            QStringLiteral("<SEND_PRIORITY>%1</SEND_PRIORITY>").arg(c.replyPriority), "1");
        // The switch is set after reading, so each case shows the result of the user changing it
        // on the page rather than what the reply said.
        setting.setDIS_LINE_SEND(c.disableSendingAfterRead);
        const QString body = setting.stringWithSetting();
        EXPECT_TRUE(body.contains(QStringLiteral("<SEND_PRIORITY>%1</SEND_PRIORITY>").arg(c.written))) << body.toStdString();
        EXPECT_EQ(setting.SEND_PRIORITY(), c.keptInRecord);
    }
}

// ECM is a two-bit mask: send is the value 1 and receive the value 2. From 3, clearing send gives
// 2; then clearing receive and setting send gives 1.
TEST(ZTFaxSettingModelTest, ErrorCorrectionSwitchesTouchOnlyTheirBit)
{
    ZTFaxSettingModel setting = ZTFaxSettingModel::settingWithString("<ECM>3</ECM>", "1");
    EXPECT_TRUE(setting.ECM_SendEnabled());
    EXPECT_TRUE(setting.ECM_RecvEnabled());
    setting.setECM_SendEnabled(false);
    EXPECT_EQ(setting.ECM(), 2);
    setting.setECM_RecvEnabled(false);
    setting.setECM_SendEnabled(true);
    EXPECT_EQ(setting.ECM(), 1);
}

// The send menu lists speedList from the start up to and including index SUPPORT_SPEED, clamped to
// its 14 entries. The receive menu is the same range without 7200 and 12000 bps. A negative value
// gives empty menus, and a reply without the tag reads as 0 and offers only 2400 bps.
TEST(ZTFaxSettingModelTest, SpeedMenusFollowTheModem)
{
    struct Case
    {
        const char *reply;
        QStringList send;
        QStringList recv;
    };
    const Case cases[] = {
        {"<SUPPORT_SPEED>5</SUPPORT_SPEED>",
         {"2400 bps", "4800 bps", "7200 bps", "9600 bps", "12000 bps", "14400 bps"},
         {"2400 bps", "4800 bps", "9600 bps", "14400 bps"}},
        {"<SUPPORT_SPEED>3</SUPPORT_SPEED>",
         {"2400 bps", "4800 bps", "7200 bps", "9600 bps"},
         {"2400 bps", "4800 bps", "9600 bps"}},
        {"<SUPPORT_SPEED>20</SUPPORT_SPEED>", ZTFaxSettingModel::speedList(),
         ZTFaxSettingModel::speedList().mid(0, 2) + QStringList{"9600 bps"} + ZTFaxSettingModel::speedList().mid(5)},
        {"<SUPPORT_SPEED>-1</SUPPORT_SPEED>", {}, {}},
        {"", {"2400 bps"}, {"2400 bps"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        const ZTFaxSettingModel setting = ZTFaxSettingModel::settingWithString(c.reply, "1");
        EXPECT_EQ(setting.sendSpeedTitleList(), c.send);
        EXPECT_EQ(setting.recvSpeedTitleList(), c.recv);
    }
    EXPECT_EQ(ZTFaxSettingModel::speedList().size(), 14);
    EXPECT_EQ(ZTFaxSettingModel::speedList().last(), "33600 bps");
}

// The receive menu drops speeds 2 and 4, so menu positions and RECV_SPEED differ. Positions 0 and
// 1 are speeds 0 and 1, position 2 is speed 3, and from position 3 on the speed is the position
// plus 2, so position 11 is speed 13. Reading back, the dropped speed 2 shows as position 0, speed
// 4 shares position 3 with speed 5, and negative values map to 0 both ways.
TEST(ZTFaxSettingModelTest, ReceiveMenuPositionsSkipTheMissingSpeeds)
{
    // Position -> speed, as the menu sets it; and speed -> position, as it shows.
    const std::pair<qint64, qint64> positionToSpeed[] = {{0, 0}, {1, 1}, {2, 3}, {3, 5}, {4, 6}, {11, 13}, {-3, 0}};
    for (const auto &[position, speed] : positionToSpeed) {
        ZTFaxSettingModel setting;
        setting.setRecvSpeedTitleIndex(position);
        EXPECT_EQ(setting.RECV_SPEED(), speed) << position;
    }
    const std::pair<qint64, qint64> speedToPosition[] = {{0, 0}, {1, 1}, {2, 0}, {3, 2}, {4, 3}, {5, 3}, {6, 4}, {13, 11}, {-4, 0}};
    for (const auto &[speed, position] : speedToPosition) {
        ZTFaxSettingModel setting;
        setting.setRECV_SPEED(speed);
        EXPECT_EQ(setting.recvSpeedTitleIndex(), position) << speed;
    }
}

// Position 5 matches "#*", and a code not in the menu reads as position 0. Position 3 sets "##"
// and position 7 sets "*", while -1 leaves the code as it was. The priority menu holds the ten
// digits 0 to 9, the same range the send priority is kept to.
TEST(ZTFaxSettingModelTest, CallTransferCodeMenu)
{
    ZTFaxSettingModel setting = ZTFaxSettingModel::settingWithString("<MRECV_CODE>#*</MRECV_CODE>", "1");
    EXPECT_EQ(setting.callTransferCodeIndex(), 5);
    setting.setMRECV_CODE("9");
    EXPECT_EQ(setting.callTransferCodeIndex(), 0);
    setting.setCallTransferCodeIndex(3);
    EXPECT_EQ(setting.MRECV_CODE(), "##");
    setting.setCallTransferCodeIndex(7);
    EXPECT_EQ(setting.MRECV_CODE(), "*");
    setting.setCallTransferCodeIndex(-1);
    EXPECT_EQ(setting.MRECV_CODE(), "*");
    EXPECT_EQ(ZTFaxSettingModel::sendPriorityTitleList(),
              QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

// Typed text has its angle brackets replaced by the entity forms the expected strings spell, so a
// value can't close its element and open another. Carriage return, line feed, tab and the control
// character 0x01 are dropped.
TEST(ZTFaxSettingModelTest, TypedTextCannotBreakOutOfItsTag)
{
    ZTFaxSettingModel setting;
    setting.setCOMPANY("Acme</COMPANY><CSID>x");
    setting.setCSID("line1\r\nline2\t\x01");
    const QString body = setting.stringWithSetting();
    EXPECT_TRUE(body.contains("<COMPANY>Acme&lt/COMPANY&gt&ltCSID&gtx</COMPANY>")) << body.toStdString();
    EXPECT_TRUE(body.contains("<CSID>line1line2</CSID>")) << body.toStdString();
}

} // namespace
