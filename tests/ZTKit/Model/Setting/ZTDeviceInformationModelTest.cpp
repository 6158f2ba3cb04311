/*
 * Checks the device information model. It reads every tag of a stored GET_SVR_INFO reply and
 * splits the LINE_STAT text into per-line models. It also builds the line, caller ID and storage
 * texts. The fixture sets user language 1 before each test and 0 after it, because the expected
 * texts are in language 1.
 */
#include "Model/Setting/ZTDeviceInformationModel.h"

#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "SettingFixture.h"

#include <gtest/gtest.h>

namespace {

class ZTDeviceInformationModelTest : public ::testing::Test
{
protected:
    void SetUp() override { ZTHelper::setUserLanguage(1); }
    void TearDown() override { ZTHelper::setUserLanguage(0); }

    static ZTDeviceInformationModel withLineStat(const QString &lineStat)
    {
        ZTDeviceInformationModel info;
        info.setLINE_STAT(lineStat);
        return info;
    }
};

TEST_F(ZTDeviceInformationModelTest, ReadsEveryTagOfTheReply)
{
    const ZTDeviceInformationModel info = ZTDeviceInformationModel::infoWithString(settingFixture("GET_SVR_INFO.reply"));
    EXPECT_EQ(info.SVRID(), "00A1B2C3");
    EXPECT_EQ(info.HWVER(), "H2.1");
    EXPECT_EQ(info.BIOSVER(), "B1.07");
    EXPECT_EQ(info.OSVER(), "3.10.14");
    EXPECT_EQ(info.SWVER(), "5.2.118");
    EXPECT_EQ(info.BUILD_TIME(), "2023-11-02 17:45:10");
    EXPECT_EQ(info.SPACE_ALL(), "7.2GB");
    EXPECT_EQ(info.SPACE_FREE(), "6.9GB");
    EXPECT_EQ(info.MDM_VER(), "CX93010");
    EXPECT_EQ(info.CID_TYPE(), "LINE1:FSK LINE2:DTMF");
    EXPECT_EQ(info.LINE_STAT(), "LINE1:IDLE LINE2:RINGING");

    // Each space-separated token becomes one line: the digits after LINE are the number and the
    // word after the colon is the state.
    const QList<ZTDeviceLineModel> lines = info.lineList();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].number(), "1");
    EXPECT_EQ(lines[0].state(), ZTDeviceLineModel::Idle);
    EXPECT_EQ(lines[1].number(), "2");
    EXPECT_EQ(lines[1].state(), ZTDeviceLineModel::Ringing);
    // Each line's text is followed by three spaces, the last one included.
    EXPECT_EQ(info.lineStateString(), "Line 1:Idle   Line 2:Ringing   ");
    // CID_TYPE keeps its single spaces; only each LINE prefix is turned into Line.
    EXPECT_EQ(info.callerIDTypeString(), "Line 1:FSK Line 2:DTMF");
}

TEST_F(ZTDeviceInformationModelTest, LineStatTokens)
{
    struct Case
    {
        QString lineStat;
        QList<std::pair<QString, quint64>> lines;
    };
    // A null LINE_STAT gives no lines at all, while an empty one gives a single line with an empty
    // number.
    const Case cases[] = {
        {"LINE1:PICKUP LINE2:SENDING LINE3:RECVING",
         {{"1", ZTDeviceLineModel::OffHook}, {"2", ZTDeviceLineModel::Sending}, {"3", ZTDeviceLineModel::Receiving}}},
        {"LINE1:idle", {{"1", ZTDeviceLineModel::Disconnected}}},    // state words are upper case
        {"LINE4:OFFLINE", {{"4", ZTDeviceLineModel::Disconnected}}},
        {"LINE1:IDLE  LINE2:IDLE", {{"1", 1}, {"", 0}, {"2", 1}}}, // two spaces: an empty token
        {"LINE7", {{"7", 0}}},                                     // no state at all
        {"", {{"", 0}}},
        {QString(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lineStat.toStdString());
        const QList<ZTDeviceLineModel> lines = withLineStat(c.lineStat).lineList();
        ASSERT_EQ(lines.size(), c.lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].number(), c.lines[i].first);
            EXPECT_EQ(lines[i].state(), c.lines[i].second);
        }
    }
    EXPECT_EQ(withLineStat(QString()).lineStateString(), "");
}

TEST_F(ZTDeviceInformationModelTest, StateTexts)
{
    EXPECT_EQ(ZTDeviceLineModel::stringFromState(ZTDeviceLineModel::OffHook), "Off-hook");
    EXPECT_EQ(ZTDeviceLineModel::stringFromState(ZTDeviceLineModel::Disconnected), "Disconnected");
    // Any state value the model does not know falls back to the Disconnected text.
    EXPECT_EQ(ZTDeviceLineModel::stringFromState(99), "Disconnected");
    EXPECT_EQ(ZTDeviceLineModel("3", ZTDeviceLineModel::Receiving).lineStateString(), "Line 3:Receiving");
}

TEST_F(ZTDeviceInformationModelTest, StorageSentenceTakesTheServerTextsVerbatim)
{
    ZTDeviceInformationModel info;
    info.setSPACE_ALL("8GB");
    // Format markers inside the server text come through unexpanded, and the total stays in front
    // of the free space.
    info.setSPACE_FREE("%@ 5%d");
    const QString text = info.storageSpaceString();
    EXPECT_TRUE(text.contains("8GB")) << text.toStdString();
    EXPECT_TRUE(text.contains("%@ 5%d")) << text.toStdString();
    EXPECT_LT(text.indexOf("8GB"), text.indexOf("%@ 5%d"));
}

TEST_F(ZTDeviceInformationModelTest, StorageSentenceNeverHasHolesWhereAFigureIsMissing)
{
    const QString missing = ZTLocalizedString(QStringLiteral("text_not_reported"));
    const struct
    {
        const char *total;
        const char *free;
        QString expected;
    } cases[] = {
        {"8GB", "5GB", QStringLiteral("Total: 8GB, available: 5GB")},
        {"", "", QString()},
        {"8GB", "", QStringLiteral("Total: 8GB, available: ") + missing},
        {"", "5GB", QStringLiteral("Total: ") + missing + QStringLiteral(", available: 5GB")},
    };
    // A missing figure is replaced by the localized not-reported text. Only when both figures are
    // missing is the whole sentence a null string.
    for (const auto &c : cases) {
        ZTDeviceInformationModel info;
        info.setSPACE_ALL(QString::fromLatin1(c.total));
        info.setSPACE_FREE(QString::fromLatin1(c.free));
        EXPECT_EQ(info.storageSpaceString(), c.expected) << c.total << "/" << c.free;
    }
    // The not-reported text must have a real translation, not echo its own key.
    EXPECT_FALSE(missing.isEmpty());
    EXPECT_NE(missing, QStringLiteral("text_not_reported"));
}

} // namespace
