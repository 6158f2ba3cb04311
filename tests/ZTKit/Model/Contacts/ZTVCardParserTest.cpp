/*
 * Checks the vCard text helpers: splitting a content line into group, upper-cased name, parameters
 * and value; unfolding raw text into logical lines, including quoted-printable soft breaks;
 * decoding quoted-printable values in their charset; undoing backslash escapes; and finding the
 * first line for a property name. Each helper is a static ZTVCardParser function called directly,
 * so the cases need no setup and share no state.
 */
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

// Google Test prints a parameter through this overload in failure output, so a failing case shows
// its raw line.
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
    // QString compares null and empty as equal, so only this check tells "NOTE:" (empty value)
    // apart from "TEL;CELL" (no colon, null value).
    EXPECT_EQ(property.value.isNull(), c.value.isNull()) << c.line.toStdString();
    EXPECT_EQ(property.line, c.line);
}

// The cases expect these results. The group before a dot is dropped from the name, and names are
// upper-cased while parameters stay as written. A colon inside a double-quoted parameter does not
// end the parameters. Only the first colon outside quotes starts the value, so "at 10:30" and
// "tel:+1" survive whole.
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
    // The adjacent literals concatenate to "NOTE:first partand more". Each folded line loses
    // exactly one leading blank or tab, so "  part" keeps its second blank and "\tand more" joins
    // with none.
    EXPECT_EQ(lines, (QStringList{"BEGIN:VCARD", "NOTE:first part" "and more", "END:VCARD"}));
}

TEST(ZTVCardParserTest, LoneCrAndBlankLinesStayWhereTheyAre)
{
    // Only CRLF or LF end a line: the lone CR stays inside "A:1\r2", and the empty line is
    // returned as an empty entry.
    EXPECT_EQ(ZTVCardParser::vCardLines(u"A:1\r2\r\n\r\nB:3"), (QStringList{"A:1\r2", "", "B:3"}));
}

struct LinesCase
{
    const char *what;
    QString text;
    QStringList lines;
};

class ZTVCardLinesTest : public ::testing::TestWithParam<LinesCase>
{
};

TEST_P(ZTVCardLinesTest, JoinsContinuedLines)
{
    EXPECT_EQ(ZTVCardParser::vCardLines(GetParam().text), GetParam().lines) << GetParam().what;
}

// A trailing "=" joins the next line only when the parameters name quoted-printable. The "=" is
// dropped and the next line is appended as it stands, so "two=\r\n three" becomes "two three"
// rather than losing its blank to unfolding.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZTVCardLinesTest,
    ::testing::Values(
        LinesCase{"quoted-printable soft line break",
                  "NOTE;ENCODING=QUOTED-PRINTABLE:one=0D=0A=\r\ntwo=\r\n three\r\nEND:VCARD",
                  {"NOTE;ENCODING=QUOTED-PRINTABLE:one=0D=0Atwo three", "END:VCARD"}},
        LinesCase{"bare QUOTED-PRINTABLE parameter, LF only", "N;QUOTED-PRINTABLE:=41=\n=42\nX:1",
                  {"N;QUOTED-PRINTABLE:=41=42", "X:1"}},
        LinesCase{"a plain value ending in = is not continued", "NOTE:a=\nEND:VCARD", {"NOTE:a=", "END:VCARD"}},
        LinesCase{"the marker in the value is not a parameter", "NOTE:QUOTED-PRINTABLE=\nX:1",
                  {"NOTE:QUOTED-PRINTABLE=", "X:1"}},
        LinesCase{"folding with a blank or a tab", "NOTE:a\r\n b\r\n\tc", {"NOTE:abc"}}));

TEST(ZTVCardParserTest, GroupPrefixIsKeptApartFromTheName)
{
    EXPECT_EQ(ZTVCardParser::property("item1.X-ABLabel:Night fax").group, "item1");
    EXPECT_EQ(ZTVCardParser::property("item1.X-ABLabel:Night fax").name, "X-ABLABEL");
    EXPECT_TRUE(ZTVCardParser::property("TEL:1").group.isEmpty());
}

TEST(ZTVCardParserTest, DecodesQuotedPrintableInItsCharset)
{
    const struct
    {
        const char *line;
        QString value;
    } cases[] = {
        {"N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E7=8E=8B;=E5=B0=8F", u"王;小"_qs},
        {"N;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-1:M=FCller", u"Müller"_qs},
        {"N;QUOTED-PRINTABLE:=E7=8E=8B", u"王"_qs},          // no charset: UTF-8
        {"N;QUOTED-PRINTABLE:=CD=F5", u"王"_qs},             // not UTF-8: GB 18030
        {"NOTE;ENCODING=QUOTED-PRINTABLE:a=3Db =ZZ=4", "a=b =ZZ=4"}, // broken escapes stay
        {"NOTE:=41", "=41"},                                // not encoded
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZTVCardParser::decodedValue(ZTVCardParser::property(QString::fromUtf8(c.line))), c.value) << c.line;
}

TEST(ZTVCardParserTest, UnescapesComponents)
{
    EXPECT_EQ(ZTVCardParser::unescapedComponents(u"O\\;Brien;Pat\\,Jr;;x\\ny"),
              (QStringList{"O;Brien", "Pat,Jr", "", "x\ny"}));
    // Both "\n" and "\N" become a newline and "\\" becomes one backslash, while an unknown escape
    // such as "\q" is left as written.
    EXPECT_EQ(ZTVCardParser::unescaped(u"a\\\\b\\Nc;d\\qe"), "a\\b\nc;d\\qe");
    EXPECT_EQ(ZTVCardParser::unescapedComponents(u""), QStringList{""});
}

TEST(ZTVCardParserTest, VCardRowsAnswersTheFirstLineForTheKey)
{
    const QStringList lines{"NICKNAME:Nick", "ORG;CHARSET=UTF-8:First", "ORG:Second", "N:Smith;John"};
    EXPECT_EQ(ZTVCardParser::vCardRows(lines, "ORG"), "First");
    // Names are compared whole and without regard to case. So "n" finds N and not NICKNAME, which
    // comes first and starts with N.
    EXPECT_EQ(ZTVCardParser::vCardRows(lines, "n"), "Smith;John"); // not NICKNAME
    EXPECT_TRUE(ZTVCardParser::vCardRows(lines, "NOTE").isNull());
}

} // namespace
