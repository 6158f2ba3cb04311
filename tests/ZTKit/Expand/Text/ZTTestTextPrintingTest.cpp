// The test support's own text handling: how failures print Qt's texts and
// how parameterised cases get their names. Both are what every suite's
// output and ctest names rest on.
#include "support/ZTTestCaseName.h"

#include <gtest/gtest.h>
#include <QChar>
#include <QString>
#include <QStringList>

namespace {

TEST(ZTTestTextPrintingTest, QtTextsPrintAsQuotedText)
{
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("Zoë")), "\"Zoë\"");
    EXPECT_EQ(::testing::PrintToString(QString()), "null QString");
    EXPECT_EQ(::testing::PrintToString(QString(QLatin1String(""))), "\"\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{"a", "b"}), "{\"a\", \"b\"}");
    EXPECT_EQ(::testing::PrintToString(QChar(u'a')), "'a' (U+61)");
}

TEST(ZTTestTextPrintingTest, CaseLabelsBecomeNamesGtestAccepts)
{
    struct Case
    {
        const char *label;
        const char *name;
    };
    const Case cases[] = {
        {"quoted comma then unquoted", "quoted_comma_then_unquoted"},
        {"TEL;CELL:", "TEL_CELL_"},
        {"TEL;CELL", "TEL_CELL"},
        {"<A>x", "A_x"},
        {"::FFFF:192.168.1.2", "FFFF_192_168_1_2"},
        {"张三", "Case"},
        {"", "Case"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZTTestCaseNames::sanitized(c.label), c.name) << c.label;
    EXPECT_EQ(ZTTestCaseNames::sanitized(std::string(100, 'x')).size(), 60u);
}

} // namespace
