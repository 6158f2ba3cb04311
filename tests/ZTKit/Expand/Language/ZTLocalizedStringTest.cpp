/*
 * Checks that localized texts are filled from a list of values by the module's own formatter, not
 * by printf. The cases cover printf-style and positional placeholders with width, padding and
 * precision, and show that arguments are never read as formats. A key with no table entry is used
 * as its own template.
 */
#include "Expand/Language/ZTLocalizedString.h"

#include <gtest/gtest.h>

namespace {

TEST(ZTLocalizedStringTest, PlaceholdersAreFilledWithoutPrintf)
{
    const struct
    {
        const char *text;
        QVariantList arguments;
        // Null means the exact text is not checked, only that the result stays short.
        const char *expected;
    } cases[] = {
        {"%@ new faxes", {"3"}, "3 new faxes"},
        {"Page %d of %ld", {2, 10}, "Page 2 of 10"},
        {"%2$@ from %1$@", {"A", "B"}, "B from A"},
        {"%02d:%02d", {5, 7}, "05:07"},
        {"%-4d|", {7}, "7   |"},
        {"%5d|", {-42}, "  -42|"},
        {"%05d", {-42}, "-0042"},
        {"%.2f MB", {1.5}, "1.50 MB"},
        {"%lu%%", {99}, "99%"},
        {"%x %X", {255, 255}, "ff FF"},
        {"%@ and %@", {"one"}, "one and "},       // a missing argument reads as empty
        {"%s", {"%n%s%@"}, "%n%s%@"},             // arguments are never read as formats
        {"%y stays", {"x"}, "%y stays"},          // unknown placeholders stay as written
        {"trailing %", {}, "trailing %"},
        {"%9$@", {"a"}, ""},
        {"%999999999d", {1}, nullptr},            // width is capped
    };
    for (const auto &c : cases) {
        const QString result = ZTFormatLocalizedText(QString::fromUtf8(c.text), c.arguments);
        // A width of 999999999 must not build a huge string; the result stays within 64
        // characters.
        if (c.expected)
            EXPECT_EQ(result, QString::fromUtf8(c.expected)) << c.text;
        else
            EXPECT_LE(result.size(), 64) << c.text;
    }
}

TEST(ZTLocalizedStringTest, KeysAreLookedUpBeforeFilling)
{
    // The key is in no table, so the key itself is filled: %@ becomes x.
    EXPECT_EQ(ZTLocalizedStringWithArguments("no_such_key %@", {"x"}), "no_such_key x");
    EXPECT_EQ(ZTLocalizedString(QString()), "");
    // An empty key gives an empty string that is not null.
    EXPECT_FALSE(ZTLocalizedString(QString()).isNull());
}

} // namespace
