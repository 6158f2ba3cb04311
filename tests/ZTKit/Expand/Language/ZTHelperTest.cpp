/*
 * Exercises the process-wide helper that owns the user language. It reads the stored choice from
 * user defaults; derives the locale, colon, date formats and region from it; follows the system
 * locale while the choice is Auto (0); loads text tables from a folder with an English fallback;
 * and announces changes through the default notification center. The fixture pins the system
 * locale to en_US before each test, so Auto cases start from English, and it counts
 * language-change notifications. Teardown drops the observer, the custom table folder and the
 * stored choice, then rereads the language, so the next test starts on Auto. The last tests cover
 * the network status and small number helpers.
 */
#include "Expand/Language/ZTDateFormatters.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTUserDefaults.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The user-defaults key that holds the chosen language code.
const QString kUserLanguage = QStringLiteral("ZTUserLanguage");
const QString kFullWidthColon = QStringLiteral("\uFF1A");

class ZTHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before anything reads Auto, so results do not depend on the locale of the machine.
        helper().currentLocaleDidChange(QLocale(QLocale::English, QLocale::UnitedStates));
        // m_token identifies this observer so that teardown can cancel it.
        ZTObject::observeNotification(&m_token, kZTLanguageChangeNotification,
                                      [this](const ZTNotification &) { ++m_languageChanges; });
    }
    void TearDown() override
    {
        ZTObject::cancelObserveNotifications(&m_token);
        ZTHelper::setLanguageTableDirectory(QString());
        ZTUserDefaults::removeValue(kUserLanguage);
        // Rereads the now-absent stored value, which leaves the helper on Auto.
        helper().initUserLanguage();
    }
    static ZTHelper &helper() { return ZTHelper::helper(); }

    int m_languageChanges = 0;
    int m_token = 0;
};

TEST_F(ZTHelperTest, StoredLanguageDecidesLocaleAndColon)
{
    const struct
    {
        const char *stored;
        quint64 language;
        const char *locale; // null for Auto
        QString colon;
    } cases[] = {
        {"zh-Hant", 3, "zh_Hant", kFullWidthColon},
        {"zh-Hans", 2, "zh_Hans", kFullWidthColon},
        {"en", 1, "en", ":"},
        {"ru", 6, "ru", ":"},
        {"fr", 0, nullptr, ":"}, // not in the table: Auto (the system here is English)
        {"", 0, nullptr, ":"},
    };
    // Each case writes a stored code and rereads it as on startup; a code outside the table, or
    // none, falls back to Auto with a null locale identifier.
    for (const auto &c : cases) {
        ZTUserDefaults::setValue(kUserLanguage, QString::fromUtf8(c.stored));
        helper().initUserLanguage();
        EXPECT_EQ(helper().currentLanguage(), c.language) << c.stored;
        EXPECT_EQ(ZTHelper::localeIdentifier(), c.locale ? QString::fromUtf8(c.locale) : QString()) << c.stored;
        // Only the Chinese languages use the full-width colon, and ZTLocalizedStringWithColon
        // appends that same colon.
        EXPECT_EQ(helper().colonString(), c.colon) << c.stored;
        EXPECT_TRUE(ZTLocalizedStringWithColon("tips_unknown_error").endsWith(c.colon)) << c.stored;
    }
}

TEST_F(ZTHelperTest, ChosenLanguageIsStoredAndAnnounced)
{
    // Choosing language 3 stores its code "zh-Hant" and switches locale, region, formats and texts
    // together.
    ZTHelper::setUserLanguage(3);
    EXPECT_EQ(ZTUserDefaults::value(kUserLanguage).toString(), "zh-Hant");
    EXPECT_EQ(ZTHelper::localeIdentifier(), "zh_Hant");
    EXPECT_EQ(ZTHelper::countryCode(), "TW");
    EXPECT_EQ(ZTLongDateTimeFormat(), QStringLiteral("yyyy年MM月dd日 a h:mm:ss"));
    EXPECT_EQ(ZTLocalizedString("text_connected"), QStringLiteral("已連線"));

    ZTHelper::setUserLanguage(3);
    // Two calls give two notifications, although the second call repeats the same value.
    EXPECT_EQ(m_languageChanges, 2) << "announced also when nothing changed";

    // Choosing Auto removes the key instead of storing a code for it.
    ZTHelper::setUserLanguage(0);
    EXPECT_FALSE(ZTUserDefaults::contains(kUserLanguage));
    EXPECT_EQ(helper().currentLanguage(), 0u);
}

TEST_F(ZTHelperTest, AutoFollowsTheSystemLanguage)
{
    const struct
    {
        QLocale system;
        quint64 alike;
        QString colon;
        const char *shortDate;
        const char *region;
    } cases[] = {
        {QLocale(QLocale::Chinese, QLocale::Taiwan), 3, kFullWidthColon, "yyyy年MM月dd日", "TW"},
        {QLocale(QLocale::Chinese, QLocale::China), 2, kFullWidthColon, "yyyy年MM月dd日", "CN"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), 1, ":", "MMM dd,yyyy", "GB"},
        {QLocale(QLocale::Japanese, QLocale::Japan), 4, ":", "yyyy/MM/dd", "JP"},
        {QLocale(QLocale::German, QLocale::Germany), 0, ":", "yyyy-MM-dd", "DE"},
        {QLocale::c(), 0, ":", "yyyy-MM-dd", "US"},
    };
    // While on Auto, each system locale change is posted once and moves the derived settings with
    // it.
    ZTHelper::setUserLanguage(0);
    for (const auto &c : cases) {
        const int before = m_languageChanges;
        helper().currentLocaleDidChange(c.system);
        EXPECT_EQ(m_languageChanges, before + 1);
        const std::string name = c.system.name().toStdString();
        // A system locale with no supported language, German here or the C locale, gives 0 and the
        // yyyy-MM-dd short date; the region still comes from the system locale, US for C.
        EXPECT_EQ(helper().alikeLanguage(), c.alike) << name;
        EXPECT_EQ(helper().colonString(), c.colon) << name;
        EXPECT_EQ(ZTShortDateFormat(), QString::fromUtf8(c.shortDate)) << name;
        EXPECT_EQ(ZTHelper::countryCode(), QString::fromUtf8(c.region)) << name;
    }
}

TEST_F(ZTHelperTest, SystemLocaleChangesDoNotMoveAChosenLanguage)
{
    ZTHelper::setUserLanguage(5);
    const int before = m_languageChanges;
    // A chosen language ignores the system locale: nothing is posted, and the region stays the one
    // of language 5.
    helper().currentLocaleDidChange(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(m_languageChanges, before);
    EXPECT_EQ(helper().alikeLanguage(), 5u);
    EXPECT_EQ(ZTHelper::countryCode(), "KR");
}

TEST_F(ZTHelperTest, MissingTextsFallBackToEnglishThenToTheKey)
{
    QTemporaryDir tables;
    ASSERT_TRUE(tables.isValid());
    const auto write = [&](const QString &name, const QByteArray &json) {
        QFile file(tables.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    };
    // English has both keys, zh-Hant has one of them plus a non-text value, and the ja table
    // cannot be parsed.
    write("en.json", R"({"greeting": "Hello", "farewell": "Goodbye"})");
    write("zh-Hant.json", R"({"greeting": "你好", "broken": 5})");
    write("ja.json", "not json");
    // Set after the writes; each QFile is closed by its destructor when the lambda returns, so the
    // tables are complete on disk before they are read.
    ZTHelper::setLanguageTableDirectory(tables.path());

    ZTHelper::setUserLanguage(3);
    EXPECT_EQ(ZTLocalizedString("greeting"), QStringLiteral("你好"));
    // Lookup tries the chosen language, then English, then returns the key itself.
    EXPECT_EQ(ZTLocalizedString("farewell"), "Goodbye");
    EXPECT_EQ(ZTLocalizedString("unknown_key"), "unknown_key");
    // A non-string value counts as missing, and English lacks this key too, so the key comes back.
    EXPECT_EQ(ZTLocalizedString("broken"), "broken");
    EXPECT_EQ(ZTLocalizedString(QString()), "");

    ZTHelper::setUserLanguage(4); // an unreadable table reads as none
    EXPECT_EQ(ZTLocalizedString("greeting"), "Hello");
}

TEST_F(ZTHelperTest, AreaTablesAddToTheirLanguage)
{
    QTemporaryDir tables;
    ASSERT_TRUE(tables.isValid());
    const auto write = [&](const QString &name, const QByteArray &json) {
        QDir().mkpath(QFileInfo(tables.filePath(name)).path());
        QFile file(tables.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    };
    write("en.json", R"({"greeting": "Hello"})");
    // Files in a language's subfolder add keys to that language next to its main table.
    write("en/FaxList.json", R"({"text_inbox": "Inbox"})");
    write("en/Shell.json", R"({"text_settings": "Settings"})");
    // An area file that cannot be parsed is skipped, and the other area files still load.
    write("en/Broken.json", "not json");
    write("zh-Hans/FaxList.json", R"({"text_inbox": "收件箱"})"); // no main table: not a language
    ZTHelper::setLanguageTableDirectory(tables.path());

    ZTHelper::setUserLanguage(1);
    EXPECT_EQ(ZTLocalizedString("greeting"), "Hello");
    EXPECT_EQ(ZTLocalizedString("text_inbox"), "Inbox");
    EXPECT_EQ(ZTLocalizedString("text_settings"), "Settings");
    ZTHelper::setUserLanguage(2);
    // zh-Hans has area files but no main table, so language 2 has no table of its own and falls
    // back to English.
    EXPECT_EQ(ZTLocalizedString("text_inbox"), "Inbox");
}

TEST_F(ZTHelperTest, LanguageMenuAndFacts)
{
    ZTHelper::setUserLanguage(1);
    const QStringList titles = ZTHelper::languageTextList();
    // The menu has one title per language, with Auto first, and each title is written in its own
    // language.
    ASSERT_EQ(titles.size(), ZTHelper::kLanguageCount);
    EXPECT_EQ(titles.first(), "Auto");
    EXPECT_EQ(titles.at(3), QStringLiteral("繁體中文"));
    EXPECT_EQ(ZTHelper::languageStringFromlanguage(7), "es");
    // Numbers past the table, and Auto, have no code and give a null string.
    EXPECT_TRUE(ZTHelper::languageStringFromlanguage(8).isNull());
    EXPECT_TRUE(ZTHelper::languageStringFromlanguage(0).isNull());

    ZTHelper::setUserLanguage(6);
    EXPECT_TRUE(helper().isLongTextLanguage());
    EXPECT_TRUE(ZTHelper::buyWebpageURL().toString().endsWith("buy.asp?lang=ru"));
    // Any year from 2020 to 2099 passes this check.
    EXPECT_TRUE(ZTHelper::copyright().contains(QRegularExpression("20[2-9][0-9]")));
}

TEST_F(ZTHelperTest, ReachabilityReportIsStoredBeforeItIsAnnounced)
{
    // -99 is not among the statuses used, so a notification that never arrives shows up as a
    // mismatch.
    qint64 seen = -99;
    // The observer reads the status back inside the notification, so it sees the new value only if
    // the value was stored before posting.
    ZTObject::observeNotification(&m_token, kZTNetworkReachabilityChangedNotification,
                                  [&](const ZTNotification &) { seen = helper().networkStatus(); });
    for (const qint64 status : {0, 2, 1, -1}) {
        helper().networkStatusDidChange(status);
        EXPECT_EQ(seen, status);
        // Only statuses 1 and 2 count as reachable; 0 and -1 do not.
        EXPECT_EQ(helper().networkReachable(), status == 1 || status == 2);
    }
}

TEST(ZTHelperNumbersTest, OptionsAndSafeDivision)
{
    // An option is present when all its bits are set in the value: 5 is 101b, so 0 and 4 pass, and
    // 6 (110b) fails because bit 2 is not set.
    EXPECT_TRUE(ZTHasOption(5, 0));
    EXPECT_TRUE(ZTHasOption(5, 4));
    EXPECT_FALSE(ZTHasOption(5, 6));
    // Division by zero gives 0, or the given fallback in the Or variant.
    EXPECT_EQ(ZTSafeDivide(1, 0), 0);
    EXPECT_EQ(ZTSafeDivide(6, 3), 2);
    EXPECT_EQ(ZTSafeDivideOr(1, 0, 7), 7);
}

} // namespace
