/*
 * Tests ZTString's static text helpers: tag values in replies, substrings and abbreviations,
 * Chinese detection and pinyin, case-insensitive search, character filters, URL encoding and byte
 * encodings. valueForKey runs as a parameterised suite whose cases print and name themselves as
 * "key in reply". The other helpers are checked with small tables or single expectations, with no
 * shared state.
 */
#include "Expand/Text/ZTString.h"
#include "support/ZTTestCaseName.h"

#include <gtest/gtest.h>

namespace {

// A null expected means the result must be a null QString, not just an empty one.
struct TagCase
{
    const char *reply;
    const char *key;
    const char *expected; // nullptr: no value
};

// gtest finds this PrintTo by argument lookup and uses it to show a failing case.
void PrintTo(const TagCase &c, std::ostream *os) { *os << c.key << " in " << c.reply; }

class ValueForKeyTest : public ::testing::TestWithParam<TagCase>
{
};

// Matching ignores case and takes the text from the end of the first open tag to the start of the
// last close tag. For "<a>x</a><a>y</a>" the first "<a>" ends at 3 and the last "</a>" starts at
// 12, giving "x</a><a>y". For "<<a><<a></a><" the span 4..8 gives "<<a>". Empty content, a close
// before the open, or a missing open or close all give null.
TEST_P(ValueForKeyTest, ReadsBetweenFirstOpenAndLastClose)
{
    const TagCase &c = GetParam();
    const QString value = ZTString::valueForKey(QString::fromUtf8(c.reply), QString::fromUtf8(c.key));
    if (c.expected)
        EXPECT_EQ(value, QString::fromUtf8(c.expected));
    else
        EXPECT_TRUE(value.isNull()) << qPrintable(value);
}

// Each case is named by ZTTestCaseName from the same "key in reply" text that PrintTo shows.
INSTANTIATE_TEST_SUITE_P(Replies, ValueForKeyTest,
                         ::testing::Values(TagCase{"<FEEDBACK>OK</FEEDBACK>", "feedback", "OK"},
                                           TagCase{"<A></A>", "A", nullptr},
                                           TagCase{"<a>x</a><a>y</a>", "a", "x</a><a>y"},
                                           TagCase{"</a><a>", "a", nullptr},
                                           TagCase{"<A>Ab</A>", "a", "Ab"},
                                           TagCase{"<A>x", "A", nullptr},
                                           TagCase{"x</A>", "A", nullptr},
                                           TagCase{"", "A", nullptr},
                                           TagCase{"<AB>1</AB><A>2</A>", "A", "2"},
                                           TagCase{"<a>x</A></a>", "A", "x</A>"},
                                           TagCase{"</a><A>v</a>", "a", "v"},
                                           TagCase{"<a></a>x</a>", "a", "</a>x"},
                                           TagCase{"<<a><<a></a><", "a", "<<a>"},
                                           TagCase{"<NAME>张三</NAME>\u0000", "name", "张三"}),
                         ZTTestCaseName([](const TagCase &c) { return std::string(c.key) + " in " + c.reply; }));

TEST(ZTStringTest, SubstringAndShortening)
{
    // A start past the end or below zero, or a zero length, gives an empty string; a length past
    // the end is cut, so 1 and 10 on "abcdef" give "bcdef".
    EXPECT_EQ(ZTString::substringWithLoc("abc", 5, 1), "");
    EXPECT_EQ(ZTString::substringWithLoc("abc", -1, 1), "");
    EXPECT_EQ(ZTString::substringWithLoc("abc", 1, 0), "");
    EXPECT_EQ(ZTString::substringWithLoc("abcdef", 1, 10), "bcdef");
    EXPECT_EQ(ZTString::getShortStringWithLength("abcdef", 3), "abc");
    EXPECT_EQ(ZTString::getShortStringWithLength("ab", 3), "ab");
}

TEST(ZTStringTest, Abbreviation)
{
    // Empty text gives null; Latin text keeps its first two characters; text made only of Han
    // characters keeps its last two, so "欧阳娜" gives "阳娜".
    EXPECT_TRUE(ZTString::getAbbreviatedString("").isNull());
    EXPECT_EQ(ZTString::getAbbreviatedString("ab"), "ab");
    EXPECT_EQ(ZTString::getAbbreviatedString("Alice"), "Al");
    EXPECT_EQ(ZTString::getAbbreviatedString(QStringLiteral("欧阳娜")), QStringLiteral("阳娜"));
    // Mixed text is not "all Chinese": the first two characters.
    EXPECT_EQ(ZTString::getAbbreviatedString(QStringLiteral("张a三")), QStringLiteral("张a"));
}

TEST(ZTStringTest, ChineseTestsAndPinyin)
{
    // isChinese needs every character to be Han and is false for empty text; includeChinese needs
    // only one Han character.
    EXPECT_TRUE(ZTString::isChinese(QStringLiteral("中文")));
    EXPECT_FALSE(ZTString::isChinese(QStringLiteral("中文a")));
    EXPECT_FALSE(ZTString::isChinese(""));
    EXPECT_TRUE(ZTString::includeChinese(QStringLiteral("fax 传真")));
    EXPECT_FALSE(ZTString::includeChinese("fax"));
    // Spaces are dropped, and the ü of 绿 comes out as a plain u.
    EXPECT_EQ(ZTString::pinyin(QStringLiteral("张三")), "zhangsan");
    EXPECT_EQ(ZTString::getMandarinLatin(QStringLiteral("绿 Bob")), "luBob");
    EXPECT_EQ(ZTString::pinyin(QStringLiteral("a b")), "ab");
}

TEST(ZTStringTest, SearchIgnoresCase)
{
    // searchText returns the index of the match, ignoring case ("FAX" is at 7); a null needle
    // gives -1, and containsText then gives false.
    EXPECT_EQ(ZTString::searchText("Merova Fax", "FAX"), 7);
    EXPECT_EQ(ZTString::searchText("Merova", QString()), -1);
    EXPECT_TRUE(ZTString::containsText("Merova", "ROV"));
    EXPECT_FALSE(ZTString::containsText("Merova", QString()));
    // isLikeToString compares the whole text ignoring case, so a prefix such as "tru" does not
    // match.
    EXPECT_TRUE(ZTString::isLikeToString("TRUE", "true"));
    EXPECT_FALSE(ZTString::isLikeToString("true", "tru"));
}

struct FilterCase
{
    // A plain function pointer lets one table drive several filters with the same signature.
    QString (*filter)(const QString &);
    const char *input;
    const char *expected;
};

TEST(ZTStringTest, Filters)
{
    const FilterCase cases[] = {
        {ZTString::getPhoneNumber, "+8 (2) 12-3", "8212-3"},
        {ZTString::hexCharacter, "0x1aFg", "01aF"},
        {ZTString::filteringIsNotHexCharacter, "0x1aFg", "01F"},
        {ZTString::filteringIsNotNumericCharacter, "a1b2-3", "123"},
        {ZTString::removeInvalidFileNameCharacters, "?a/b?", "ab"},
        {ZTString::removeInvalidFileNameCharacters, "In*box: \"2024\" <1|2>\\", "Inbox 2024 12"},
        {ZTString::removeInvalidFileNameCharacters, "a\tb\nc", "abc"},
        {ZTString::removeInvalidFileNameCharacters, "..", ""},
        {ZTString::removeInvalidFileNameCharacters, "./", ""},
        {ZTString::removeInvalidFileNameCharacters, "/../", ""},
        {ZTString::removeInvalidFileNameCharacters, "report.tif", "report.tif"},
    };
    for (const FilterCase &c : cases)
        EXPECT_EQ(c.filter(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;

    // Empty text counts as a number.
    EXPECT_TRUE(ZTString::isNumberText(""));
    EXPECT_TRUE(ZTString::isNumberText("0123"));
    EXPECT_FALSE(ZTString::isNumberText("12a"));
    // Only leading and trailing runs are removed, so the inner '-' of "a-b" stays.
    EXPECT_EQ(ZTString::removeCharacters("--a-b--", "-"), "a-b");
    EXPECT_EQ(ZTString::removeCharacters("---", "-"), "");
}

TEST(ZTStringTest, UrlEncodingRoundTrips)
{
    // Reserved ASCII such as space, &, =, / and % is percent-encoded, while Han characters and
    // "-_." are left as they are.
    EXPECT_EQ(ZTString::urlEncodedString("a b&c=d/%"), "a%20b%26c%3Dd%2F%25");
    EXPECT_EQ(ZTString::urlEncodedString(QStringLiteral("传真-1_x.y")), QStringLiteral("传真-1_x.y"));
    const QString all = QStringLiteral("?!@#$^&%*+,:;='()[]{}/\\<> \"`| 中");
    EXPECT_EQ(ZTString::urlDecodedString(ZTString::urlEncodedString(all)), all);
    // Decoding accepts lowercase hex and joins multi-byte UTF-8 sequences; a truncated escape,
    // non-hex digits or bytes that are not valid UTF-8 give null.
    EXPECT_EQ(ZTString::urlDecodedString("%E4%B8%AD%2f"), QStringLiteral("中/"));
    EXPECT_TRUE(ZTString::urlDecodedString("100%").isNull());
    EXPECT_TRUE(ZTString::urlDecodedString("%4").isNull());
    EXPECT_TRUE(ZTString::urlDecodedString("%zz").isNull());
    EXPECT_TRUE(ZTString::urlDecodedString("%FF").isNull());
}

TEST(ZTStringTest, EncodingsRoundTrip)
{
    const QString text = QStringLiteral("传真 Fax €");
    // Each ASCII character becomes its byte followed by a zero byte: three characters give six
    // bytes.
    EXPECT_EQ(ZTString::utf16LittleEndianData("<A>"), QByteArray("<\0A\0>\0", 6));
    EXPECT_EQ(ZTString::utf8EndianData(text), text.toUtf8());
    // GB 18030 bytes of the two Han characters.
    EXPECT_TRUE(ZTString::gbkEndianData(text).startsWith("\xb4\xab\xd5\xe6"));
    // A single space is not void; only null and empty text are.
    EXPECT_TRUE(ZTString::isVoidString(QString()));
    EXPECT_TRUE(ZTString::isVoidString(""));
    EXPECT_FALSE(ZTString::isVoidString(" "));
}

} // namespace
