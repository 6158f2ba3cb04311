/*
 * Checks ZTDictionary's typed reads from a QVariantMap. Numbers and strings are converted to
 * integer, double and bool, and a missing key reads as zero or false. Enum keys are stored as
 * their decimal text. Null keys are refused on removal.
 */
#include "Expand/Data/ZTDictionary.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(ZTDictionaryTest, TypedValuesFromNumbersAndStrings)
{
    // The strings show what is parsed. " -12px" yields -12 and "3.5e1x" yields 35.0 as a double
    // but 3 as an integer. "YES" is true but has no number, "007" is 7, and a 20-digit value
    // saturates to the largest qint64.
    const QVariantMap map{
        {"int", 42},          {"double", 2.75},        {"text", QStringLiteral(" -12px")},
        {"real", "3.5e1x"},   {"yes", "YES"},          {"zeroes", "007"},
        {"false", "false"},   {"bool", true},          {"list", QVariantList{1}},
        {"huge", "99999999999999999999"},
    };
    const struct
    {
        const char *key;
        qint64 integer;
        double real;
        bool boolean;
    } cases[] = {
        {"int", 42, 42.0, true},     {"double", 2, 2.75, true},     {"text", -12, -12.0, true},
        {"real", 3, 35.0, true},     {"yes", 0, 0.0, true},         {"zeroes", 7, 7.0, true},
        {"false", 0, 0.0, false},    {"bool", 1, 1.0, true},        {"list", 0, 0.0, false},
        {"missing", 0, 0.0, false},  {"huge", std::numeric_limits<qint64>::max(), 1e20, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ZTDictionary::intValueForKey(map, c.key), c.integer) << c.key;
        EXPECT_DOUBLE_EQ(ZTDictionary::doubleValueForKey(map, c.key), c.real) << c.key;
        EXPECT_EQ(ZTDictionary::boolValueForKey(map, c.key), c.boolean) << c.key;
    }
    EXPECT_TRUE(ZTDictionary::containsKey(map, "int"));
    EXPECT_FALSE(ZTDictionary::containsKey(map, "missing"));
}

TEST(ZTDictionaryTest, EnumKeysAreDecimalText)
{
    QVariantMap map;
    ZTDictionary::setValueForEnum(map, 5, -3);
    ZTDictionary::setValueForEnum(map, "1.5", 2);
    EXPECT_EQ(map.value("-3").toInt(), 5);
    EXPECT_EQ(ZTDictionary::intValueForEnum(map, -3), 5);
    EXPECT_DOUBLE_EQ(ZTDictionary::doubleValueForEnum(map, 2), 1.5);
    EXPECT_EQ(ZTDictionary::valueForEnum(map, 2).toString(), "1.5");

    // Setting an invalid QVariant removes the entry instead of storing a null value.
    ZTDictionary::setValueForEnum(map, QVariant(), -3);
    EXPECT_FALSE(map.contains("-3"));
    ZTDictionary::removeObjectForEnum(map, 2);
    EXPECT_TRUE(map.isEmpty());
}

TEST(ZTDictionaryTest, RemoveObjectForKeyRefusesNullKey)
{
    QVariantMap map{{"", 1}, {"a", 2}};
    // A null key is refused and the map stays unchanged, even though the empty-string key "" is
    // present and is a different, valid key.
    EXPECT_FALSE(ZTDictionary::ztRemoveObjectForKey(map, QString()));
    EXPECT_EQ(map.size(), 2);
    EXPECT_TRUE(ZTDictionary::ztRemoveObjectForKey(map, "a"));
    // Removing a key that is absent still returns true.
    EXPECT_TRUE(ZTDictionary::ztRemoveObjectForKey(map, "absent"));
    EXPECT_EQ(map.keys(), QStringList{""});
}

} // namespace
