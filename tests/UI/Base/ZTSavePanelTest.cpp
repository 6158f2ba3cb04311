/*
 * Exercises the save and open panels, which are built on non-native QFileDialogs. The checks cover
 * where a panel starts and what it reports to its handler on accept and cancel. They also cover
 * which folder it remembers in ZTUserDefaults, how type lists are parsed, how the written
 * extension is corrected, and how replacing an existing file waits for an answer through
 * ZTAlertCenter. The remembered folder is shared, persistent state, so the fixture clears it
 * before and after each test. Dialogs are driven by selecting a file and calling accept or reject,
 * and the handler runs before that call returns.
 */
#include "Base/ZTSavePanel.h"
#include "Base/Alert/ZTAlertCenter.h"
#include "Foundation/ZTUserDefaults.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

namespace {

class SavePanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ZTUserDefaults::removeValue(kLAST_USED_DIRECTORY_PATH_KEY);
        window.resize(400, 300);
    }
    void TearDown() override { ZTUserDefaults::removeValue(kLAST_USED_DIRECTORY_PATH_KEY); }

    // Creates the folder, with any missing parents, inside the temporary folder, which removes
    // everything when the fixture is destroyed.
    QString makeFolder(const QString &name)
    {
        const QString path = folder.filePath(name);
        QDir().mkpath(path);
        return path;
    }

    QTemporaryDir folder;
    // Parent for the window-modal dialogs.
    QWidget window;
};

} // namespace

TEST_F(SavePanelTest, StartsOnTheDesktopAndIgnoresAVanishedFolder)
{
    EXPECT_EQ(ZTSavePanel::lastUsedDirectoryPath(), ZTSavePanel::desktopDirectoryPath());
    ZTUserDefaults::setValue(kLAST_USED_DIRECTORY_PATH_KEY, folder.filePath("gone"));
    // A stored folder that no longer exists also falls back to the desktop.
    EXPECT_EQ(ZTSavePanel::lastUsedDirectoryPath(), ZTSavePanel::desktopDirectoryPath());
    EXPECT_TRUE(ZTUserDefaults::contains(kLAST_USED_DIRECTORY_PATH_KEY)); // ignored, not removed
}

TEST_F(SavePanelTest, SaveStoresTheChosenFilesFolderOnAcceptOnly)
{
    const QString start = makeFolder("start"), target = makeFolder("target");
    ZTUserDefaults::setValue(kLAST_USED_DIRECTORY_PATH_KEY, start);

    int calls = 0;
    bool accepted = true;
    QUrl chosen;
    auto handler = [&](bool ok, const QUrl &url) {
        ++calls;
        accepted = ok;
        chosen = url;
    };
    QFileDialog *cancelled = ZTSavePanel::savePanelAtWindow(&window, QStringLiteral("pdf/tif"),
                                                            QStringLiteral("Fax.pdf"), handler);
    // The dialog is shown at once, modal to its window, and non-native so that it can be driven
    // directly.
    EXPECT_TRUE(cancelled->isVisible());
    EXPECT_EQ(cancelled->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(cancelled->testOption(QFileDialog::DontUseNativeDialog));
    // Compared as canonical paths, so symbolic links in the temporary location cannot cause a
    // mismatch.
    EXPECT_EQ(QDir(cancelled->directory()).canonicalPath(), QDir(start).canonicalPath());
    // Even with a file in another folder selected, cancelling reports false once and leaves start
    // stored.
    cancelled->selectFile(target + "/Other.pdf");
    cancelled->reject();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(ZTUserDefaults::value(kLAST_USED_DIRECTORY_PATH_KEY).toString(), start);

    QFileDialog *dialog = ZTSavePanel::savePanelAtWindow(&window, QStringLiteral("pdf"), QStringLiteral("Fax.pdf"),
                                                         handler);
    dialog->selectFile(target + "/Report.pdf");
    // accept is called through QDialog because QFileDialog declares its override protected. The
    // virtual call still reaches QFileDialog's version.
    static_cast<QDialog *>(dialog)->accept();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(chosen.toLocalFile(), target + "/Report.pdf");
    // Accepting stores the folder of the chosen file, not the file itself.
    EXPECT_EQ(ZTUserDefaults::value(kLAST_USED_DIRECTORY_PATH_KEY).toString(), target);
}

TEST_F(SavePanelTest, OpenStoresAChosenFolderItselfAndAFilesParent)
{
    const QString docs = makeFolder("docs");
    QFile file(docs + "/page.tif");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QList<QUrl> seen;
    // The panel's options are plain flags, and this combination must give ExistingFiles mode.
    QFileDialog *files = ZTOpenPanel::openPanelAtWindow(&window, true, false, true, QStringLiteral("tif/pdf"),
                                                        [&](bool ok, const QList<QUrl> &urls) {
                                                            EXPECT_TRUE(ok);
                                                            seen = urls;
                                                        });
    EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFiles);
    files->setDirectory(docs);
    files->selectFile(docs + "/page.tif");
    static_cast<QDialog *>(files)->accept();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(ZTUserDefaults::value(kLAST_USED_DIRECTORY_PATH_KEY).toString(), docs);

    const QString inner = makeFolder("docs/inner");
    // Given a folder URL, the folder itself is stored rather than its parent.
    ZTSavePanel::setLastUsedDirectoryPathWithURL(QUrl::fromLocalFile(inner));
    EXPECT_EQ(ZTUserDefaults::value(kLAST_USED_DIRECTORY_PATH_KEY).toString(), inner);

    bool cancelledOk = true;
    int calls = 0;
    QFileDialog *folders = ZTOpenPanel::openPanelAtWindow(&window, false, true, false, QString(),
                                                          [&](bool ok, const QList<QUrl> &) {
                                                              cancelledOk = ok;
                                                              ++calls;
                                                          });
    EXPECT_EQ(folders->fileMode(), QFileDialog::Directory);
    folders->reject();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(cancelledOk);
    // A cancelled folder panel leaves the stored value as it was set just before.
    EXPECT_EQ(ZTUserDefaults::value(kLAST_USED_DIRECTORY_PATH_KEY).toString(), inner);
}

TEST(ZTSavePanelTest, TypeListsSplitOnSlashes)
{
    EXPECT_EQ(ZTSavePanel::allowedFileTypes(QStringLiteral("pdf/tif")), QStringList({"pdf", "tif"}));
    // Empty and blank pieces between slashes are dropped.
    EXPECT_EQ(ZTSavePanel::allowedFileTypes(QStringLiteral("//pdf/ /")), QStringList({"pdf"}));
    EXPECT_TRUE(ZTSavePanel::allowedFileTypes(QString()).isEmpty());
}

TEST(ZTSavePanelTest, TheExtensionFollowsTheTypeWritten)
{
    // A matching extension stays, compared without regard to case, so .PDF passes for pdf.
    // Otherwise the first allowed type is appended, never substituted, so page.tif becomes
    // page.tif.png. No types means no change. Only the last suffix is compared, so archive.tar.gz
    // passes for gz.
    const struct
    {
        const char *path;
        const char *types;
        const char *expected;
    } cases[] = {
        {"/tmp/fax.png", "pdf", "/tmp/fax.png.pdf"},
        {"/tmp/fax.PDF", "pdf", "/tmp/fax.PDF"},
        {"/tmp/fax", "pdf", "/tmp/fax.pdf"},
        {"/tmp/page.jpg", "png/jpg", "/tmp/page.jpg"},
        {"/tmp/page.tif", "png/jpg", "/tmp/page.tif.png"},
        {"/tmp/notes.txt", "", "/tmp/notes.txt"},
        {"/tmp/archive.tar.gz", "gz", "/tmp/archive.tar.gz"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZTSavePanel::pathWithAllowedType(QString::fromLatin1(c.path),
                                                   ZTSavePanel::allowedFileTypes(QString::fromLatin1(c.types))),
                  QString::fromLatin1(c.expected))
            << c.path << " " << c.types;
}

TEST_F(SavePanelTest, ANameTypedWithAForeignExtensionGetsTheSavedType)
{
    const QString target = makeFolder("typed");
    QUrl chosen;
    QFileDialog *dialog = ZTSavePanel::savePanelAtWindow(&window, QStringLiteral("pdf"), QStringLiteral("Fax.pdf"),
                                                         [&](bool, const QUrl &url) { chosen = url; });
    dialog->selectFile(target + "/fax.png");
    static_cast<QDialog *>(dialog)->accept();
    // The handler receives the corrected name, not the typed one.
    EXPECT_EQ(chosen.toLocalFile(), target + "/fax.png.pdf");
}

TEST_F(SavePanelTest, AnExistingFileOfTheFinalNameIsReplacedOnlyAfterTheQuestion)
{
    const struct
    {
        const char *typed;
        const char *written; // the final name, which exists
    } cases[] = {{"fax.png", "fax.png.pdf"}, {"fax", "fax.pdf"}, {"fax.pdf", "fax.pdf"}};
    // Any automatic answer is saved and then cleared, so the replace question stays open to be
    // answered here. It is restored at the end.
    const std::optional<bool> automatic = ZTAlertCenter::shared().automaticAnswer();
    ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
    const QString target = makeFolder("existing");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // The file under the final name is created first, and this raises the question even when
        // the typed name differs.
        const QString written = target + u'/' + QString::fromLatin1(c.written);
        QFile existing(written);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("kept");
        existing.close();
        int calls = 0;
        QUrl chosen;
        QFileDialog *dialog = ZTSavePanel::savePanelAtWindow(&window, QStringLiteral("pdf"), QStringLiteral("Fax.pdf"),
                                                             [&](bool ok, const QUrl &url) {
                                                                 ++calls;
                                                                 chosen = ok ? url : QUrl();
                                                             });
        // The QPointer becomes null if the dialog is deleted, so the later check can tell that No
        // did not close it.
        QPointer<QFileDialog> guard(dialog);
        dialog->selectFile(target + u'/' + QString::fromLatin1(c.typed));
        static_cast<QDialog *>(dialog)->accept();
        EXPECT_EQ(calls, 0) << "the existing file was given without a question";
        // The question names the final file, so a typed fax.png is asked about as fax.png.pdf.
        EXPECT_TRUE(ZTAlertCenter::shared().topText().contains(QString::fromLatin1(c.written)))
            << qPrintable(ZTAlertCenter::shared().topText());
        // No keeps the dialog open and the file as it was.
        EXPECT_TRUE(ZTAlertCenter::shared().answerTop(false));
        EXPECT_EQ(calls, 0);
        ASSERT_TRUE(guard);
        EXPECT_TRUE(dialog->isVisible());
        // Yes gives the final name.
        static_cast<QDialog *>(dialog)->accept();
        EXPECT_TRUE(ZTAlertCenter::shared().answerTop(true));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(chosen.toLocalFile(), written);
        // Answers No to anything still queued until no question is left, so the next case starts
        // with none.
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        QFile::remove(written);
    }
    ZTAlertCenter::shared().setAutomaticAnswer(automatic);
}
