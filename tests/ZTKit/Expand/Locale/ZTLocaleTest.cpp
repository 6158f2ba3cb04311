/*
 * Checks flag emoji built from two-letter region codes and region names given in a chosen
 * language. Anything that is not a known two-letter ASCII code gives an empty string that is not
 * null.
 */
#include "Expand/Locale/ZTLocale.h"

#include <gtest/gtest.h>

namespace {

QString codePoints(std::initializer_list<char32_t> points)
{
    // Builds the expected flag from code points: each letter maps to a regional indicator symbol,
    // J to U+1F1EF and P to U+1F1F5.
    return QString::fromUcs4(std::data(points), qsizetype(points.size()));
}

TEST(ZTLocaleTest, FlagOfRegionCode)
{
    const struct
    {
        const char *code;
        QString flag;
    } cases[] = {
        {"JP", codePoints({0x1F1EF, 0x1F1F5})},
        {"US", codePoints({0x1F1FA, 0x1F1F8})},
        {"YU", ""},
        {"ZR", ""},
        {"JPN", ""},
        {"J", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        const QString flag = ZTLocale::emojiFlagForISOCountryCode(QString::fromLatin1(c.code));
        EXPECT_EQ(flag, c.flag) << c.code;
        // A rejected code still gives an empty string rather than a null one.
        EXPECT_FALSE(flag.isNull()) << c.code;
    }
}

TEST(ZTLocaleTest, RegionNameInLanguage)
{
    const struct
    {
        const char *region;
        const char *locale;
        QString name;
    } cases[] = {
        {"JP", "ru", QStringLiteral("Япония")},
        {"JP", "en", QStringLiteral("Japan")},
        {"DE", "de-DE", QStringLiteral("Deutschland")},
        {"TW", "zh_Hant", QStringLiteral("台灣")},
        {"QQ", "en", ""},       // unknown to ICU
        {"J", "en", ""},        // not a region code
        {"J\u00e9", "en", ""},  // not ASCII
    };
    // The language may be written with a dash or an underscore, as de-DE and zh_Hant show.
    for (const auto &c : cases)
        EXPECT_EQ(ZTLocale::displayNameForCountryCode(QString::fromUtf8(c.region), QString::fromLatin1(c.locale)), c.name)
            << c.region << " in " << c.locale;
}

} // namespace
