#include "Model/Contacts/ZTVCardParser.h"
#include "support/ZTTestCaseName.h"

#include <gtest/gtest.h>

namespace {

struct PropertyCase
{
    QString line;
    QString name;
    QStringList parameters;
    QString value; // null when the line has no value
};

void PrintTo(const PropertyCase &c, std::ostream *os) { *os << c.line.toStdString(); }

class ZTVCardPropertyTest : public ::testing::TestWithParam<PropertyCase>
{
};

TEST_P(ZTVCardPropertyTest, SplitsNameParametersAndValue)
{
    const PropertyCase &c = GetParam();
    const ZTVCardParser::Property property = ZTVCardParser::property(c.line);
    EXPECT_EQ(property.name, c.name) << c.line.toStdString();
    EXPECT_EQ(property.parameters, c.parameters) << c.line.toStdString();
    EXPECT_EQ(property.value, c.value) << c.line.toStdString();
    EXPECT_EQ(property.value.isNull(), c.value.isNull()) << c.line.toStdString();
    EXPECT_EQ(property.line, c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZTVCardPropertyTest,
    ::testing::Values(
        PropertyCase{"N:Smith;John;;;", "N", {}, "Smith;John;;;"},
        PropertyCase{"tel;type=WORK:+1 555", "TEL", {"type=WORK"}, "+1 555"},
        PropertyCase{"item1.TEL;type=CELL;type=pref:123", "TEL", {"type=CELL", "type=pref"}, "123"},
        PropertyCase{"NOTE;CHARSET=UTF-8:at 10:30", "NOTE", {"CHARSET=UTF-8"}, "at 10:30"},
        PropertyCase{"TEL;TYPE=\"work;x:y\";PREF=1:tel:+1", "TEL", {"TYPE=\"work;x:y\"", "PREF=1"}, "tel:+1"},
        PropertyCase{"NOTE:", "NOTE", {}, ""},
        PropertyCase{"TEL;CELL", "TEL", {"CELL"}, QString()},
        PropertyCase{"garbage", "GARBAGE", {}, QString()},
        PropertyCase{"", "", {}, QString()}),
                         ZTTestCaseName(&PropertyCase::line));

TEST(ZTVCardParserTest, LinesEndAtCrLfOrLfAndFoldedLinesAreJoined)
{
    const QStringList lines = ZTVCardParser::vCardLines(u"BEGIN:VCARD\r\nNOTE:first\r\n  part\n\tand more\nEND:VCARD\n");
    EXPECT_EQ(lines, (QStringList{"BEGIN:VCARD", "NOTE:first part" "and more", "END:VCARD"}));
}

TEST(ZTVCardParserTest, LoneCrAndBlankLinesStayWhereTheyAre)
{
    EXPECT_EQ(ZTVCardParser::vCardLines(u"A:1\r2\r\n\r\nB:3"), (QStringList{"A:1\r2", "", "B:3"}));
}

TEST(ZTVCardParserTest, VCardRowsAnswersTheFirstLineForTheKey)
{
    const QStringList lines{"NICKNAME:Nick", "ORG;CHARSET=UTF-8:First", "ORG:Second", "N:Smith;John"};
    EXPECT_EQ(ZTVCardParser::vCardRows(lines, "ORG"), "First");
    EXPECT_EQ(ZTVCardParser::vCardRows(lines, "n"), "Smith;John"); // not NICKNAME
    EXPECT_TRUE(ZTVCardParser::vCardRows(lines, "NOTE").isNull());
}

} // namespace
