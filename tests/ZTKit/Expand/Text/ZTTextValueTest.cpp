/*
 * Tests the free ZT* helpers that read values out of tagged replies or maps and turn typed values
 * into text and back. Each test is a table or a run of independent expectations with no shared
 * state.
 */
#include "Expand/Text/ZTTextValue.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(ZTTextValueTest, ValueForKeyReadsRepliesAndMaps)
{
    // On a reply string the tag is found ignoring case, and empty content gives an invalid
    // QVariant. On a QVariantMap the key is matched exactly. Any other type gives an invalid
    // QVariant.
    EXPECT_EQ(ZTValueForKey(QStringLiteral("<ID>7</ID>"), "id").toString(), "7");
    EXPECT_FALSE(ZTValueForKey(QStringLiteral("<ID></ID>"), "ID").isValid());
    EXPECT_EQ(ZTValueForKey(QVariantMap{{"ID", 7}}, "ID").toInt(), 7);
    EXPECT_FALSE(ZTValueForKey(QVariantMap{{"ID", 7}}, "id").isValid());
    EXPECT_FALSE(ZTValueForKey(QVariant(), "ID").isValid());
    EXPECT_FALSE(ZTValueForKey(42, "ID").isValid());
}

TEST(ZTTextValueTest, SubstringBetween)
{
    // Unlike a tag lookup, empty text between the delimiters gives "" and not null. Missing,
    // reversed or differently cased delimiters give null.
    EXPECT_EQ(ZTSubstringBetween("[a][b]", "[", "]"), "a][b");
    EXPECT_EQ(ZTSubstringBetween("[]", "[", "]"), "");
    EXPECT_TRUE(ZTSubstringBetween("][", "[", "]").isNull());
    EXPECT_TRUE(ZTSubstringBetween("abc", "[", "]").isNull());
    EXPECT_TRUE(ZTSubstringBetween("[abc", "[", "]").isNull());
    EXPECT_TRUE(ZTSubstringBetween("<A>x</a>", "<A>", "</A>").isNull());
}

TEST(ZTTextValueTest, EmptyAndNonnullStrings)
{
    // Any value that is not a string counts as empty, even the number 5.
    EXPECT_TRUE(ZTIsEmptyString(QVariant()));
    EXPECT_TRUE(ZTIsEmptyString(QVariant(5)));
    EXPECT_TRUE(ZTIsEmptyString(QVariant(QString(""))));
    EXPECT_FALSE(ZTIsEmptyString(QVariant(QString("a"))));
    // ZTNonnullString always returns non-null text, "" for anything that is not a string.
    EXPECT_EQ(ZTNonnullString(QVariant(5)), "");
    EXPECT_FALSE(ZTNonnullString(QVariant()).isNull());
    EXPECT_EQ(ZTNonnullString(QVariant(QString("a"))), "a");
    EXPECT_FALSE(ZTNonnullString(QString()).isNull());
    EXPECT_TRUE(ZTIsEqualToString("a", "a"));
    // A null string and an empty one compare unequal in both orders.
    EXPECT_FALSE(ZTIsEqualToString(QString(), ""));
    EXPECT_FALSE(ZTIsEqualToString("", QString()));
}

TEST(ZTTextValueTest, TypedValuesToText)
{
    EXPECT_EQ(ZTStringFromInteger(-1), "-1");
    EXPECT_EQ(ZTStringFromInteger(std::numeric_limits<qint64>::min()), "-9223372036854775808");
    EXPECT_EQ(ZTStringFromUnsignedInteger(std::numeric_limits<quint64>::max()), "18446744073709551615");
    EXPECT_EQ(ZTStringFromFloat(1.5), "1.500000");
    // Six decimals are kept, so -0.0000004 rounds to zero but keeps its minus sign.
    EXPECT_EQ(ZTStringFromFloat(-0.0000004), "-0.000000");
    EXPECT_EQ(ZTStringFromBool(true), "true");
    EXPECT_EQ(ZTStringFromBool(false), "false");
    EXPECT_EQ(ZTDigitStringFromBool(true), "1");
    EXPECT_EQ(ZTDigitStringFromBool(false), "0");
}

TEST(ZTTextValueTest, BoolFromStringIsTrueOnlyForTrue)
{
    const struct
    {
        QVariant value;
        bool expected;
    } cases[] = {
        {QStringLiteral("TRUE"), true}, {QStringLiteral("true"), true}, {QStringLiteral("False"), false},
        {QStringLiteral("1"), false},   {QStringLiteral(" true"), false}, {QVariant(), false},
        {QVariant(true), false},        {QVariant(1), false},
    };
    // Only a string equal to "true", ignoring case, gives true; a leading space, "1", a bool
    // variant or an int all give false.
    for (const auto &c : cases)
        EXPECT_EQ(ZTBoolFromString(c.value), c.expected) << qPrintable(c.value.toString());
    EXPECT_FALSE(ZTBoolFromString(QString()));
}

} // namespace
