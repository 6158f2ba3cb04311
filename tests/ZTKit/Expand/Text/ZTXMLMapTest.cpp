/*
 * Tests ZTXMLMap, an ordered map of tags to values rendered as a run of <key>value</key> pairs,
 * and ZTDictionary::xml, which renders a QVariantMap. Setting a key again moves it to the end;
 * clearing a key keeps it in the text with an empty value. Angle brackets are escaped in both
 * values and tag names.
 */
#include "Expand/Text/ZTXMLMap.h"

#include <gtest/gtest.h>

namespace {

TEST(ZTXMLMapTest, RendersTagsInOrderOfLatestSetting)
{
    ZTXMLMap map = ZTXMLMap::map();
    EXPECT_EQ(map.string(), "");
    map.setString("1", "A");
    map.setString("2", "B");
    map.setString("3", "A");
    // Setting "A" again drops its first place, so B comes first and A shows its latest value, 3.
    EXPECT_EQ(map.string(), "<B>2</B><A>3</A>");
    EXPECT_EQ(map.keyList(), (QStringList{"B", "A"}));
    EXPECT_EQ(map.ztValueForKey("A").toString(), "3");
    EXPECT_FALSE(map.ztValueForKey("C").isValid());
}

TEST(ZTXMLMapTest, ClearedTagKeepsLatestPositionWithEmptyValue)
{
    ZTXMLMap map;
    map.setString("5", "T");
    map.setString("x", "U");
    map.ztSetValue(QVariant(), "T");
    // A null value keeps the tag, moved to the end, renders it empty, and reads back as invalid.
    EXPECT_EQ(map.string(), "<U>x</U><T></T>");
    EXPECT_FALSE(map.ztValueForKey("T").isValid());
}

TEST(ZTXMLMapTest, TypedSettersAndValueForms)
{
    ZTXMLMap map;
    map.setBoolValue(true, "ON");
    map.setFloatValue(2.5, "F");
    map.setIntegerValue(-1, "I");
    map.setUIntegerValue(18446744073709551615ull, "U");
    map.ztSetValue(3, "N");
    map.ztSetValue(1.5, "D");
    map.ztSetValue(QVariantList{1}, "L");
    // setFloatValue uses six decimals while a double given to ztSetValue renders as 1.5; a list
    // renders as empty.
    EXPECT_EQ(map.string(), "<ON>true</ON><F>2.500000</F><I>-1</I><U>18446744073709551615</U>"
                            "<N>3</N><D>1.5</D><L></L>");
}

TEST(ZTXMLMapTest, EscapesAngleBracketsOfValuesAndTags)
{
    ZTXMLMap map;
    map.setString("a<b>c", "V");
    map.setString("x&y", "W");
    map.setString("v", "<K>");
    // The escapes are written as "&lt" and "&gt" with no semicolon, and '&' itself is left
    // unchanged.
    EXPECT_EQ(map.string(), "<V>a&ltb&gtc</V><W>x&y</W><&ltK&gt>v</&ltK&gt>");
}

TEST(ZTXMLMapTest, MapRendersInKeyOrder)
{
    const QVariantMap map{{"B", "<2>"}, {"A", 1}};
    // A QVariantMap iterates in key order, so A comes before B whatever order the map was built
    // in.
    EXPECT_EQ(ZTDictionary::xml(map), "<A>1</A><B>&lt2&gt</B>");
    EXPECT_EQ(ZTXMLFromObject(map), ZTDictionary::xml(map));
    EXPECT_EQ(ZTXMLFromObject(QVariant()), "");
}

} // namespace
