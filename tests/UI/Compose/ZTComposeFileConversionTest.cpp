/*
 * Tests how ZTComposeFileConversion works through a batch of files. It is observed only through
 * its callbacks, which the fixture turns into lists of file names, page counts and a finished
 * counter. A password request is not answered inside the callback. Its convert and skip
 * continuations are kept, so each test answers later, or after cancel. The tests check that files
 * keep their order, that a skipped encrypted PDF yields no pages, that the right password converts
 * it, and that a cancelled batch ignores late answers.
 */
#include "Compose/ZTComposeFileConversion.h"

#include "ZTComposeTestFiles.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A conversion that records what it tells its screen; the password panel is
// answered by the test through the kept continuations.
class ZTComposeFileConversionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Only stores the continuations; the batch waits until the test calls one of them.
        conversion.askPassword = [this](const QUrl &url, std::function<void(const QString &)> convert,
                                        std::function<void()> skip) {
            asked << url.fileName();
            this->convert = std::move(convert);
            this->skip = std::move(skip);
        };
        conversion.fileStarted = [this](const QUrl &url) { started << url.fileName(); };
        conversion.converted = [this](const QList<ZTFaxPagePtr> &pages) { pageCounts << pages.size(); };
        conversion.finished = [this] { ++finished; };
    }
    QUrl file(const QString &path) const { return QUrl::fromLocalFile(path); }

    QTemporaryDir folder;
    ZTComposeFileConversion conversion;
    QStringList asked, started;
    QList<qsizetype> pageCounts;
    int finished = 0;
    std::function<void(const QString &)> convert;
    std::function<void()> skip;
};

} // namespace

TEST_F(ZTComposeFileConversionTest, FilesConvertInTheirOrderAndASkippedPDFGivesNoPages)
{
    const QString locked = ZTComposeTestFiles::writeEncryptedPDF(folder.path(), QStringLiteral("locked.pdf"), 2,
                                                                 QStringLiteral("s3cret"));
    // An empty path means the encrypted file could not be written, so the test is skipped instead
    // of failing.
    if (locked.isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    const QString first = ZTComposeTestFiles::writePDF(folder.path(), QStringLiteral("first.pdf"), 3);
    const QString last = ZTComposeTestFiles::writePicture(folder.path(), QStringLiteral("last.png"));
    conversion.convertFiles({file(first), file(locked), file(last)});
    ASSERT_TRUE(ZTWaitUntil([&] { return !asked.isEmpty(); }, 20000));
    EXPECT_EQ(asked, QStringList{"locked.pdf"});
    EXPECT_FALSE(conversion.isConverting()) << "nothing runs while the password is asked for";
    skip();
    ASSERT_TRUE(ZTWaitUntil([&] { return finished == 1; }, 20000));
    // The skipped PDF is never reported as started; the picture converts to one page.
    EXPECT_EQ(started, (QStringList{"first.pdf", "last.png"}));
    EXPECT_EQ(pageCounts, (QList<qsizetype>{3, 1}));
}

TEST_F(ZTComposeFileConversionTest, APasswordOpensTheFileAndACancelSilencesTheBatch)
{
    const QString locked = ZTComposeTestFiles::writeEncryptedPDF(folder.path(), QStringLiteral("locked.pdf"), 2,
                                                                 QStringLiteral("s3cret"));
    if (locked.isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    conversion.convertFiles({file(locked)});
    // Waits until the password request has stored its continuations.
    ASSERT_TRUE(ZTWaitUntil([&] { return bool(convert); }, 20000));
    convert(QStringLiteral("s3cret"));
    ASSERT_TRUE(ZTWaitUntil([&] { return finished == 1; }, 20000));
    EXPECT_EQ(pageCounts, QList<qsizetype>{2});

    // Cancelled while the panel is up: its answer does nothing any more.
    asked.clear();
    // Cleared so the next wait sees the continuation from the new request, not the old one.
    convert = nullptr;
    conversion.convertFiles({file(locked)});
    ASSERT_TRUE(ZTWaitUntil([&] { return bool(convert); }, 20000));
    conversion.cancel();
    convert(QStringLiteral("s3cret"));
    skip();
    QTest::qWait(50);
    // Still 1: after cancel, neither continuation finishes the batch or adds pages.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(pageCounts, QList<qsizetype>{2});
    EXPECT_FALSE(conversion.isConverting());
}
