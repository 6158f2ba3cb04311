#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <string>
#include <string_view>

// Names of parameterised cases made from their labels, so that ctest lists
// the same readable names on every run ("Cases/ZTCSVParserRowsTest.Rows/quoted_comma").
//
//   INSTANTIATE_TEST_SUITE_P(Cases, ZTCSVParserRowsTest, ::testing::ValuesIn(kCases),
//                            ZTTestCaseName(&RowsCase::label));
//
// The label is a member pointer or any callable taking the case. gtest
// accepts letters, digits and "_" only: every run of other characters becomes
// one "_" (none at the start), and the name is cut at 60 characters. Two
// cases whose labels come out alike stop the executable at start, so the
// clash is seen at once.
namespace ZTTestCaseNames {

inline std::string sanitized(std::string_view label)
{
    std::string name;
    bool gap = false;
    for (const char c : label) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!kept) {
            gap = true;
            continue;
        }
        if (gap && !name.empty())
            name += '_';
        gap = false;
        name += c;
        if (name.size() >= 60)
            return name;
    }
    if (gap && !name.empty())
        name += '_'; // "TEL;CELL:" and "TEL;CELL" stay apart
    return name.empty() ? std::string("Case") : name;
}

inline std::string text(std::string_view label) { return std::string(label); }
inline std::string text(const char *label) { return label ? std::string(label) : std::string(); }
inline std::string text(const std::string &label) { return label; }
inline std::string text(const QString &label) { return label.toStdString(); }
inline std::string text(const QByteArray &label) { return label.toStdString(); }
inline std::string text(bool label) { return label ? "true" : "false"; }

} // namespace ZTTestCaseNames

template <class Label>
auto ZTTestCaseName(Label label)
{
    return [label](const auto &info) {
        return ZTTestCaseNames::sanitized(ZTTestCaseNames::text(std::invoke(label, info.param)));
    };
}
