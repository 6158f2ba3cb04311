/*
 * Tests the contacts CSV parser. A table of text-to-rows cases runs as parameterized tests. Other
 * tests cover detecting the separator from the header line, looking up a field by header name, and
 * a scan whose handler stops it by returning false.
 */
#include "Model/Contacts/ZTCSVParser.h"
#include "support/ZTTestCaseName.h"

#include <gtest/gtest.h>

namespace {

struct RowsCase
{
    // Names the case in failure output and, through ZTTestCaseName, in the test name.
    const char *what;
    QString text;
    QList<QStringList> rows;
};

// Lets gtest print a case by its description instead of its raw bytes.
void PrintTo(const RowsCase &c, std::ostream *os) { *os << c.what; }

class ZTCSVParserRowsTest : public ::testing::TestWithParam<RowsCase>
{
};

TEST_P(ZTCSVParserRowsTest, SplitsRowsAndFields)
{
    EXPECT_EQ(ZTCSVParser::parseCSV(GetParam().text), GetParam().rows) << GetParam().what;
}

// Row ends are CRLF or LF, but a lone CR stays text. An unterminated quoted field at the end is
// dropped with the rest of its row, and empty text gives no rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZTCSVParserRowsTest,
    ::testing::Values(
        RowsCase{"quoted comma then unquoted", "\"Acme, Inc\",Sales\r\n", {{"Acme, Inc", "Sales"}}},
        RowsCase{"doubled quote and line break inside quotes", "\"say \"\"hi\"\"\r\nagain\",x\r\n",
                 {{"say \"hi\"\r\nagain", "x"}}},
        RowsCase{"LF ends rows too", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        RowsCase{"lone CR is text", "a\rb,c", {{"a\rb", "c"}}},
        RowsCase{"empty line in the middle", "a\r\n\r\nb", {{"a"}, {""}, {"b"}}},
        RowsCase{"trailing comma gives an empty last field", "a,\r\nb,", {{"a", ""}, {"b", ""}}},
        RowsCase{"no final row end", "a,b", {{"a", "b"}}},
        RowsCase{"quotes inside an unquoted field are text", "ab\"c,d", {{"ab\"c", "d"}}},
        RowsCase{"a lone quote inside a quoted field is text", "\"a\"b\",c", {{"a\"b", "c"}}},
        RowsCase{"quoted field at the very end", "x,\"y\"", {{"x", "y"}}},
        RowsCase{"quoted empty field", "\"\",\"\"\r\n", {{"", ""}}},
        RowsCase{"blanks are kept", " a , b \r\n", {{" a ", " b "}}},
        RowsCase{"an open quoted field at the end is lost", "a,\"open\r\nmore", {{"a"}}},
        RowsCase{"empty text", "", {}}),
                         ZTTestCaseName(&RowsCase::what));

TEST(ZTCSVParserTest, SeparatorComesFromTheHeaderLine)
{
    const struct
    {
        const char *text;
        QChar separator;
    } cases[] = {
        {"Name;Company;Fax\r\nA,B;C;1\r\n", u';'},
        {"Name,Company,Fax\r\nA;B,C,1\r\n", u','},
        {"\"Name, given\";Fax\r\n", u';'},      // commas inside quotes do not count
        {"\"a;b;c\",Fax\nx;y;z;w\n", u','},
        {"Name\r\n;;;\r\n", u','},            // only the header line counts
        {"", u','},
    };
    // Only the first line is counted, separators inside quotes are ignored, and empty text falls
    // back to a comma.
    for (const auto &c : cases)
        EXPECT_EQ(ZTCSVParser::detectSeparator(QString::fromUtf8(c.text)), c.separator) << c.text;
    // With ';' given, commas are plain text and a doubled quote inside quotes becomes one quote.
    EXPECT_EQ(ZTCSVParser::parseCSV(u"\"a;b\";c,d\r\ne;\"f\"\"g\"", u';'),
              (QList<QStringList>{{"a;b", "c,d"}, {"e", "f\"g"}}));
}

TEST(ZTCSVParserTest, CsvRowFindsTheFieldUnderItsHeader)
{
    const QStringList header{"Name", "Fax", "Name"};
    // With a duplicated header, the first matching column is used. A short row or an unknown
    // header gives an empty string.
    EXPECT_EQ(ZTCSVParser::csvRow({"a", "b", "c"}, header, "Name"), "a"); // first column with that header
    EXPECT_EQ(ZTCSVParser::csvRow({"a", "b", "c"}, header, "Fax"), "b");
    EXPECT_EQ(ZTCSVParser::csvRow({"a"}, header, "Fax"), "");     // row too short
    EXPECT_EQ(ZTCSVParser::csvRow({"a", "b"}, header, "Mobile"), ""); // no such column
}

TEST(ZTCSVParserTest, HandlerCanStopTheScan)
{
    int rows = 0;
    // On the second row, ++rows is 2 and 2 < 2 is false, so the scan stops before row three and
    // returns false.
    const bool finished = ZTCSVParser::scan(u"a\r\nb\r\nc\r\n", [&rows](QStringList &&) { return ++rows < 2; });
    EXPECT_FALSE(finished);
    EXPECT_EQ(rows, 2);
}

} // namespace
