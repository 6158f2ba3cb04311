// The shipped language tables against the code that looks texts up in them:
// no key the code names may reach the screen (or a server's remark) as itself.
#include "support/ZTTestCaseName.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kTables = QStringLiteral(":/ZTKit/Language");
const QString kLanguageTablesFullWidthColon = QStringLiteral("\uFF1A");

// The texts of one language as the program loads them: "<code>.json" and
// then its area files "<code>/*.json" in name order.
struct LanguageTable
{
    QMap<QString, QString> texts;
    QStringList problems; // unreadable files, keys given two different texts
};

void addFile(const QString &path, LanguageTable &table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        table.problems << path + QStringLiteral(": cannot be read");
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        table.problems << path + QStringLiteral(": not a JSON object (") + error.errorString() + QLatin1Char(')');
        return;
    }
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString()) {
            table.problems << path + QStringLiteral(": ") + it.key() + QStringLiteral(" is not a text");
            continue;
        }
        const QString text = it.value().toString();
        if (table.texts.contains(it.key()) && table.texts.value(it.key()) != text)
            table.problems << path + QStringLiteral(": ") + it.key() + QStringLiteral(" differs from its text in another file");
        table.texts.insert(it.key(), text);
    }
}

LanguageTable loadLanguage(const QString &code)
{
    LanguageTable table;
    addFile(kTables + QLatin1Char('/') + code + QStringLiteral(".json"), table);
    const QDir areas(kTables + QLatin1Char('/') + code);
    for (const QString &name : areas.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        addFile(areas.filePath(name), table);
    return table;
}

const LanguageTable &english()
{
    static const LanguageTable table = loadLanguage(QStringLiteral("en"));
    return table;
}

QString sourceRoot()
{
    return QDir(QStringLiteral(MEROVA_TEST_DATA_DIR "/../..")).canonicalPath();
}

// Every source file of the program (not of its tests).
QStringList programSources()
{
    QStringList files;
    for (const char *folder : {"ZTKit", "VOZavarAdoduz", "UI", "App"}) {
        QDirIterator it(sourceRoot() + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    return files;
}

QString readSource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A text key written out in the code: a whole string literal of the key form,
// wherever it stands (in a lookup call, or in a table that a lookup reads).
const QRegularExpression kKeyLiteral(
    QStringLiteral(R"re("((?:text|tips|action|ask|hint|msg|desc|enum|deleting|IDS)_[A-Za-z0-9_]+)")re"));

// Keys handed straight to the lookup that adds the language's colon.
const QRegularExpression kColonLookup(
    QStringLiteral(R"re(ZTLocalizedStringWithColon\(\s*(?:QStringLiteral\(|QLatin1String\()?\s*"([A-Za-z0-9_]+)")re"));

// The placeholders a text is filled through: printf-style (%@, %d, %ld, %1$@,
// %.1f ...) and numbered (%1, %2), in the order they are written.
QStringList placeholdersOf(const QString &text)
{
    static const QRegularExpression placeholder(
        QStringLiteral(R"re(%%|%(?:\d+\$)?[-+ #'0]*\d*(?:\.\d+)?[hlqLzjt]*[@sdiuxXofFeEgGcDUO]|%\d+)re"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    found.sort();
    return found;
}

bool endsWithColon(const QString &text)
{
    return text.endsWith(QLatin1Char(':')) || text.endsWith(kLanguageTablesFullWidthColon);
}

bool usesFullWidthColon(const QString &code)
{
    return code.startsWith(QStringLiteral("zh-"));
}

TEST(ZTLanguageTablesTest, EnglishTablesAreWellFormed)
{
    EXPECT_GT(english().texts.size(), 400);
    EXPECT_TRUE(english().problems.isEmpty()) << english().problems.join(QLatin1Char('\n')).toStdString();
}

TEST(ZTLanguageTablesTest, EveryKeyTheCodeNamesHasAnEnglishText)
{
    const QStringList sources = programSources();
    ASSERT_GT(sources.size(), 100) << "the program's sources were not found under " << sourceRoot().toStdString();
    QStringList missing;
    int keys = 0;
    for (const QString &path : sources) {
        const QString source = readSource(path);
        for (auto it = kKeyLiteral.globalMatch(source); it.hasNext();) {
            const QString key = it.next().captured(1);
            ++keys;
            if (!english().texts.contains(key))
                missing << key + QStringLiteral(" (") + QDir(sourceRoot()).relativeFilePath(path) + QLatin1Char(')');
        }
    }
    missing.removeDuplicates();
    EXPECT_GT(keys, 400);
    EXPECT_TRUE(missing.isEmpty()) << "keys without an English text:\n" << missing.join(QLatin1Char('\n')).toStdString();
}

TEST(ZTLanguageTablesTest, TextsGivenAColonByTheLookupHaveNoneOfTheirOwn)
{
    QStringList doubled;
    int keys = 0;
    for (const QString &path : programSources()) {
        for (auto it = kColonLookup.globalMatch(readSource(path)); it.hasNext();) {
            const QString key = it.next().captured(1);
            ++keys;
            if (endsWithColon(english().texts.value(key)))
                doubled << key;
        }
    }
    EXPECT_GT(keys, 3);
    EXPECT_TRUE(doubled.isEmpty()) << doubled.join(QLatin1Char(' ')).toStdString();
}

// The six languages besides English, each checked against the English table.
class ZTTranslationTest : public ::testing::TestWithParam<const char *>
{
protected:
    QString code() const { return QString::fromLatin1(GetParam()); }
};

TEST_P(ZTTranslationTest, TablesAreWellFormed)
{
    const LanguageTable table = loadLanguage(code());
    EXPECT_FALSE(table.texts.isEmpty());
    EXPECT_TRUE(table.problems.isEmpty()) << table.problems.join(QLatin1Char('\n')).toStdString();
    QStringList unknown;
    for (auto it = table.texts.cbegin(); it != table.texts.cend(); ++it) {
        if (!english().texts.contains(it.key()))
            unknown << it.key();
    }
    EXPECT_TRUE(unknown.isEmpty()) << "keys English does not have: " << unknown.join(QLatin1Char(' ')).toStdString();
}

TEST_P(ZTTranslationTest, EveryEnglishKeyHasATranslation)
{
    const LanguageTable table = loadLanguage(code());
    QStringList missing;
    for (auto it = english().texts.cbegin(); it != english().texts.cend(); ++it) {
        if (!table.texts.contains(it.key()))
            missing << it.key();
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " keys without a text: " << missing.join(QLatin1Char(' ')).toStdString();
}

TEST_P(ZTTranslationTest, TranslationsKeepThePlaceholders)
{
    const LanguageTable table = loadLanguage(code());
    for (auto it = table.texts.cbegin(); it != table.texts.cend(); ++it) {
        if (!english().texts.contains(it.key()))
            continue;
        EXPECT_EQ(placeholdersOf(it.value()), placeholdersOf(english().texts.value(it.key())))
            << (it.key() + QStringLiteral(": ") + it.value()).toStdString();
    }
}

// A label ends in a colon in every language or in none, and every colon is
// the language's own: full width in Chinese, ":" elsewhere.
TEST_P(ZTTranslationTest, TranslationsKeepTheColonRule)
{
    const LanguageTable table = loadLanguage(code());
    const QString wrongColon = usesFullWidthColon(code()) ? QStringLiteral(":") : kLanguageTablesFullWidthColon;
    for (auto it = table.texts.cbegin(); it != table.texts.cend(); ++it) {
        if (!english().texts.contains(it.key()))
            continue;
        EXPECT_EQ(endsWithColon(it.value()), endsWithColon(english().texts.value(it.key())))
            << (it.key() + QStringLiteral(": ") + it.value()).toStdString();
        EXPECT_FALSE(it.value().contains(wrongColon)) << (it.key() + QStringLiteral(": ") + it.value()).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ZTTranslationTest,
                         ::testing::Values("zh-Hans", "zh-Hant", "ja", "ko", "ru", "es"),
                         ZTTestCaseName([](const char *code) { return std::string(code); }));

} // namespace
