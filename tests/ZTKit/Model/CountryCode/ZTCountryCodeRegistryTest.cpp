/*
 * Checks the country code registry. A JSON resource is read into a list ordered by dialling code,
 * with a few regions pinned first. Names and flags follow the user language, lookups go by region,
 * and a shared instance serves the static accessors. The user language is process-wide state set
 * through ZTHelper, so each test chooses it before building its own registry and the fixture
 * resets it to automatic afterwards.
 */
#include "Model/CountryCode/ZTCountryCodeRegistry.h"

#include "Expand/Language/ZTHelper.h"
#include "Expand/Locale/ZTLocale.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Language indexes: 0 Auto, 1 English, 2 Simplified and 3 Traditional Chinese, 6 Russian.
void chooseLanguage(quint64 index)
{
    ZTHelper::setUserLanguage(index);
}

QByteArray embeddedResource()
{
    // Reads the registry's own embedded resource. On failure the empty array gives an empty list,
    // as UnusableResourceGivesAnEmptyList expects.
    QFile file(ZTCountryCodeRegistry::kResourcePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList regions(const QList<ZTCountryCodeModelPtr> &list, qsizetype count = -1)
{
    QStringList result;
    // QList::mid with a length of -1 runs to the end, so the default count returns every region.
    for (const ZTCountryCodeModelPtr &entry : list.mid(0, count))
        result << entry->locale();
    return result;
}

class ZTCountryCodeRegistryTest : public ::testing::Test
{
protected:
    void TearDown() override { chooseLanguage(0); }
};

TEST_F(ZTCountryCodeRegistryTest, RussianAtStartThenEnglishMovesOnlyTheUnitedStates)
{
    chooseLanguage(6);
    ZTCountryCodeRegistry registry;
    registry.initialization(embeddedResource());
    const QList<ZTCountryCodeModelPtr> &list = registry.list();
    ASSERT_GT(list.size(), 200);
    // With Russian chosen before initialization, RU leads the pinned group and the other pinned
    // regions keep their order. The loop then requires codes to ascend from index 9 (CA) on.
    EXPECT_EQ(regions(list, 10), QStringList({"RU", "US", "ES", "JP", "KR", "CN", "HK", "MO", "TW", "CA"}));
    for (qsizetype i = 10; i < list.size(); ++i)
        ASSERT_LE(list.at(i - 1)->code(), list.at(i)->code()) << list.at(i)->locale().toStdString();
    EXPECT_EQ(registry.countryCodeWithLocale("JP")->name(), QStringLiteral("Япония"));

    // list is a reference into the registry. After switching to English without initializing
    // again, the test expects the same list reordered in place: only US and RU trade places, and
    // everything from index 9 on is unchanged. Names follow the new language too.
    const QStringList rest = regions(list.mid(9));
    chooseLanguage(1);
    EXPECT_EQ(regions(list, 9), QStringList({"US", "RU", "ES", "JP", "KR", "CN", "HK", "MO", "TW"}));
    EXPECT_EQ(regions(list.mid(9)), rest);
    EXPECT_EQ(registry.countryCodeWithLocale("JP")->name(), QStringLiteral("Japan"));
}

TEST_F(ZTCountryCodeRegistryTest, TraditionalChinesePutsTheChineseRegionsFirst)
{
    chooseLanguage(3);
    ZTCountryCodeRegistry registry;
    registry.initialization(embeddedResource());
    EXPECT_EQ(regions(registry.list(), 9), QStringList({"HK", "MO", "TW", "US", "RU", "ES", "JP", "KR", "CN"}));
}

TEST_F(ZTCountryCodeRegistryTest, OrderAndKeysFromTheResource)
{
    chooseLanguage(1);
    ZTCountryCodeRegistry registry;
    // Codes given as strings are read as numbers, while a non-numeric or missing code counts as 0.
    // Both entries for a duplicate locale stay in the list.
    registry.initialization(R"({"countries": [
        {"code": 44, "locale": "GB"}, {"code": "1", "locale": "BS"}, {"code": 1, "locale": "CA"},
        {"code": "x", "locale": "AQ"}, {"locale": "BV"}, {"code": 47, "locale": "NO"},
        {"code": 4700, "locale": "NO"}]})");
    // Equal codes keep the resource's order; unreadable codes are 0 and sort first.
    EXPECT_EQ(regions(registry.list()), QStringList({"AQ", "BV", "BS", "CA", "GB", "NO", "NO"}));
    EXPECT_EQ(registry.countryCodeWithLocale("CA")->code(), 1);
    EXPECT_EQ(registry.countryCodeWithLocale("BS")->code(), 1);
    EXPECT_EQ(registry.countryCodeWithLocale("NO")->code(), 4700); // the later one in order wins
    EXPECT_FALSE(registry.countryCodeWithLocale("FR"));
    EXPECT_EQ(registry.infoMap().value("GB").value("code").toInt(), 44);
}

TEST_F(ZTCountryCodeRegistryTest, UnusableResourceGivesAnEmptyList)
{
    // An empty file, a top-level array, a non-array "countries" and truncated JSON each leave the
    // list empty.
    for (const QByteArray &resource : {QByteArray(), QByteArray("[1,2]"), QByteArray("{\"countries\": 5}"),
                                      QByteArray("{\"countries\": [")}) {
        ZTCountryCodeRegistry registry;
        registry.initialization(resource);
        EXPECT_TRUE(registry.list().isEmpty()) << resource.toStdString();
    }
}

TEST_F(ZTCountryCodeRegistryTest, TitlesAndNamesFollowTheLanguage)
{
    // The expected flag comes from the same locale helper, so the test checks where the flag is
    // placed, not its characters.
    const QString japan = ZTLocale::emojiFlagForISOCountryCode("JP");
    const struct
    {
        quint64 language;
        QString japanName;
        QString unknownName; // a region the platform cannot name takes the resource's name
    } cases[] = {
        {1, "Japan", "Nowhere"},
        {2, QStringLiteral("日本"), QStringLiteral("无处")},
        {3, QStringLiteral("日本"), QStringLiteral("無處")},
        {6, QStringLiteral("Япония"), "Nowhere"},
    };
    for (const auto &c : cases) {
        chooseLanguage(c.language);
        ZTCountryCodeRegistry registry;
        registry.initialization(QStringLiteral(R"({"countries": [{"code": 81, "locale": "JP"},
            {"code": 999, "locale": "QQQ", "en": "Nowhere", "zh": "无处", "tw": "無處"},
            {"code": 998, "locale": "QQR"}]})").toUtf8());

        const ZTCountryCodeModelPtr jp = registry.countryCodeWithLocale("JP");
        EXPECT_EQ(jp->name(), c.japanName) << c.language;
        EXPECT_EQ(jp->flag(), japan);
        EXPECT_EQ(jp->flagAndName(), japan + " " + c.japanName);
        // flagAndCode pads with a blank on each side and codeString ends in a blank, giving " flag
        // +81 " and "+81 ".
        EXPECT_EQ(jp->flagAndCode(), " " + japan + " +81 ");
        EXPECT_EQ(jp->codeString(), "+81 ");

        // QQQ has resource names for English and both Chinese scripts; Russian finds no name of
        // its own and takes the English one. QQR has no names at all, so its name is empty.
        const ZTCountryCodeModelPtr unknown = registry.countryCodeWithLocale("QQQ");
        EXPECT_EQ(unknown->name(), c.unknownName) << c.language;
        EXPECT_EQ(unknown->flag(), "");
        // With no flag, flagAndName is the bare name without the separating blank, while
        // flagAndCode still has its blanks around "+999".
        EXPECT_EQ(unknown->flagAndName(), c.unknownName);
        EXPECT_EQ(unknown->flagAndCode(), " +999 ");

        const ZTCountryCodeModelPtr nameless = registry.countryCodeWithLocale("QQR");
        EXPECT_TRUE(nameless->name().isEmpty());
        EXPECT_EQ(nameless->flagAndCode(), " +998 ");
    }
}

TEST_F(ZTCountryCodeRegistryTest, TaiwanFlagFollowsTheSystemLocale)
{
    const struct
    {
        const char *systemLocale;
        const char *flagOf;
    } cases[] = {{"zh_CN", "CN"}, {"zh_TW", "TW"}, {"en_US", "TW"}};
    for (const auto &c : cases) {
        ZTCountryCodeRegistry registry;
        // The system locale is set before initialization. Only zh_CN gives Taiwan the CN flag, and
        // CN's own flag does not change in any case.
        registry.setSystemLocaleName(QString::fromLatin1(c.systemLocale));
        registry.initialization(R"({"countries": [{"code": 886, "locale": "TW"}, {"code": 86, "locale": "CN"}]})");
        EXPECT_EQ(registry.countryCodeWithLocale("TW")->flag(), ZTLocale::emojiFlagForISOCountryCode(c.flagOf))
            << c.systemLocale;
        EXPECT_EQ(registry.countryCodeWithLocale("CN")->flag(), ZTLocale::emojiFlagForISOCountryCode("CN"));
    }
}

TEST_F(ZTCountryCodeRegistryTest, SharedRegistryAndIndex)
{
    const QList<ZTCountryCodeModelPtr> codes = ZTCountryCodeModel::countryCodes();
    ASSERT_GT(codes.size(), 200);
    // Both calls give the same address, so shared() hands out one instance.
    EXPECT_EQ(&ZTCountryCodeModel::shared(), &ZTCountryCodeModel::shared());
    EXPECT_EQ(ZTCountryCodeModel::countryCodeWithLocale("JP")->code(), 81);
    // index is the position in the shared list; a model built on its own reports 0.
    EXPECT_EQ(codes.at(0)->index(), 0);
    EXPECT_EQ(codes.at(5)->index(), 5);
    EXPECT_EQ(ZTCountryCodeModel(81, "JP").index(), 0);
}

} // namespace
