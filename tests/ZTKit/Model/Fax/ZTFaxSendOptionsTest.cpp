/*
 * Checks how fax send options are read from and written to a JSON file. Reading takes only the
 * known setting keys and gives default-constructed options for anything unusable. Saving writes
 * those keys when the options are marked as the default, and deletes the file otherwise.
 */
#include "Model/Fax/ZTFaxSendOptions.h"

#include "Expand/File/ZTFileFunctions.h"

#include "support/ZTTestTools.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// A key is taken only when its JSON type fits and its number is in range. So quality "fine",
// quality -1, priority 2.2e104 and disableServerHeader 7 are dropped, while disableServerHeader
// given as 1 or as true is taken.
TEST(ZTFaxSendOptionsTest, TheFileOverridesOnlyTheTenKeys)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("FaxOption.json");
    ZTFaxSendOptions qualityTwo;
    qualityTwo.quality = 2;
    qualityTwo.setAsDefaultOption = true;
    ZTFaxSendOptions flags;
    flags.disableServerHeader = true;
    flags.totalDial = 5;
    flags.setAsDefaultOption = true;
    // Cases compare whole option sets with ==. qualityTwo and flags also carry setAsDefaultOption.
    // An empty object, text that is not JSON and an array all read the same as having no file.
    const struct
    {
        const char *name;
        QByteArray content; // null: no file
        ZTFaxSendOptions expected;
    } cases[] = {
        {"no file", QByteArray(), ZTFaxSendOptions()},
        {"one key", R"({"quality":2})", qualityTwo},
        {"empty object", "{}", ZTFaxSendOptions()},
        {"not JSON", "{quality", ZTFaxSendOptions()},
        {"an array", "[1,2]", ZTFaxSendOptions()},
        {"other keys ignored", R"({"totalDial":5,"disableServerHeader":1,"DBID":9,"fileID":"../x"})", flags},
        {"wrong value types ignored", R"({"quality":"fine","totalDial":5,"disableServerHeader":true})", flags},
        {"numbers a setting cannot hold ignored",
         R"({"priority":2.2e104,"quality":-1,"dateTimePlan":1e300,"totalDial":5,"disableServerHeader":7})", flags},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first stops the previous case's file from being read when this case
        // has no content.
        QFile::remove(path);
        if (!c.content.isNull())
            ASSERT_TRUE(ZTTestTools::writeFile(path, c.content));
        EXPECT_TRUE(ZTFaxSendOptions::defaultOption(path) == c.expected);
    }
}

TEST(ZTFaxSendOptionsTest, SavingWritesTheTenKeysOrRemovesTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("FaxOption.json");
    ZTFaxSendOptions options;
    options.priority = 4;
    options.dateTimePlan = 1709626150;
    options.disableDialPrefix = true;
    options.setAsDefaultOption = true;
    ASSERT_TRUE(options.saveOption(path));

    const QJsonObject saved = QJsonDocument::fromJson(ZTTestTools::readFile(path)).object();
    // These are the ten keys in the alphabetical order QJsonObject::keys returns;
    // setAsDefaultOption is not among them.
    EXPECT_EQ(saved.keys(), QStringList({"dateTimePlan", "dateTimeStop", "dialRetryTime", "disableDialPrefix",
                                         "disableServerHeader", "priority", "quality", "timeLimitEnd", "timeLimitStart",
                                         "totalDial"}));
    // The boolean is written as the number 1, not as JSON true.
    EXPECT_EQ(saved.value("disableDialPrefix").toInt(), 1);
    // No newline means the document is written in compact form.
    EXPECT_FALSE(ZTTestTools::readFile(path).contains('\n'));
    EXPECT_TRUE(ZTFaxSendOptions::defaultOption(path) == options);

    // With setAsDefaultOption off, saving succeeds by deleting the file, and reading then gives
    // default options.
    options.setAsDefaultOption = false;
    EXPECT_TRUE(options.saveOption(path));
    EXPECT_FALSE(ZTFileExists(path));
    EXPECT_TRUE(ZTFaxSendOptions::defaultOption(path) == ZTFaxSendOptions());
}

} // namespace
