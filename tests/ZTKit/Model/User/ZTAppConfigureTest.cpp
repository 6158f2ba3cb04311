#include "Model/User/ZTAppConfigure.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

TEST(ZTAppConfigureTest, TheSettingRoundTripsThroughItsFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Application.config"));

    const ZTAppConfigurePtr fresh = ZTAppConfigure::configureWithFilePath(path);
    EXPECT_FALSE(fresh->autoAddCountryCode());
    fresh->setAutoAddCountryCode(true);
    ASSERT_TRUE(fresh->save());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_TRUE(stored.value(QStringLiteral("autoAddCountryCode")).isDouble());
    EXPECT_EQ(stored.value(QStringLiteral("autoAddCountryCode")).toInt(), 1);

    EXPECT_TRUE(ZTAppConfigure::configureWithFilePath(path)->autoAddCountryCode());
}

TEST(ZTAppConfigureTest, ReadsNumbersAndBooleansAndDefaultsOtherwise)
{
    struct Case
    {
        const char *json;
        bool on;
    };
    const Case cases[] = {
        {R"({"autoAddCountryCode":1})", true},
        {R"({"autoAddCountryCode":0})", false},
        {R"({"autoAddCountryCode":true})", true},
        {R"({"autoAddCountryCode":"1"})", false},
        {R"({})", false},
        {"", false},
        {"[1]", false},
        {"{not json", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZTAppConfigure::configureWithJSONData(c.json)->autoAddCountryCode(), c.on) << c.json;
}

TEST(ZTAppConfigureTest, AnObjectOfNoFileSavesNothing)
{
    ZTAppConfigure configure;
    configure.setAutoAddCountryCode(true);
    EXPECT_FALSE(configure.save());
}
