/*
 * Checks the helpers that choose where an exported fax goes. Names from outside are cleaned into
 * one plain file name, and built paths must stay inside the chosen folder, even when a symlink is
 * planted there. A taken name gets the first free numbered variant. Every test works in its own
 * temporary directory, so nothing outside it is touched.
 */
#include "Imaging/PDF/ZTExportDestination.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(ZTExportDestinationTest, NamesFromOutsideBecomeOnePlainFileName)
{
    struct Case
    {
        QString name;
        QString clean;
    };
    // Separators, reserved characters and control characters each become one underscore, and dots
    // and spaces are then trimmed from both ends. For example "../../etc/passwd" becomes
    // ".._.._etc_passwd" and loses its leading dots, giving "_.._etc_passwd". A name of dots
    // alone, or an empty name, ends empty. Non-Latin text passes through unchanged.
    const Case cases[] = {
        {"Fax 0105551234 2024-05-01", "Fax 0105551234 2024-05-01"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"..", ""},
        {"  .hidden. ", "hidden"},
        {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
        {QString("line\nbreak\x01") + QChar(0x202e) + "x", "line_break__x"},
        {"传真 来自 张三", "传真 来自 张三"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.name));
        EXPECT_EQ(ZTExportDestination::cleanFileName(c.name), c.clean);
    }
    // 300 copies of a character that takes three bytes in UTF-8 make 900 bytes. The cleaned name
    // must be cut to at most 200 bytes without becoming empty.
    const QString longName = ZTExportDestination::cleanFileName(QString(300, QChar(0x4f20)));
    EXPECT_LE(longName.toUtf8().size(), 200);
    EXPECT_FALSE(longName.isEmpty());
}

TEST(ZTExportDestinationTest, PathsStayInTheChosenFolder)
{
    QTemporaryDir root;
    const QString folder = root.filePath("exports");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(root.filePath("elsewhere")));

    // The name and the extension are cleaned separately, so "tif/../x" survives as an odd
    // extension instead of climbing a folder. A name that cleans to empty, or a folder that does
    // not exist, gives an empty path.
    EXPECT_EQ(ZTExportDestination::filePath(folder, "../secret", "pdf"), folder + "/_secret.pdf");
    EXPECT_EQ(ZTExportDestination::filePath(folder, "fax", "tif/../x"), folder + "/fax.tif_.._x");
    EXPECT_TRUE(ZTExportDestination::filePath(folder, "...", "pdf").isEmpty());
    EXPECT_TRUE(ZTExportDestination::filePath(root.filePath("missing"), "fax", "pdf").isEmpty());

    // A link planted in the folder must not carry the export out of it.
    ASSERT_TRUE(QFile::link(root.filePath("elsewhere/target.pdf"), folder + "/planted.pdf"));
    // An existing symlink under the wanted name makes the path empty instead of writing through
    // the link.
    EXPECT_TRUE(ZTExportDestination::filePath(folder, "planted", "pdf").isEmpty());
    // The check resolves "..": a path that climbs out is outside, while "sub/../x.pdf" stays
    // inside even though sub does not exist.
    EXPECT_FALSE(ZTExportDestination::isInsideFolder(root.filePath("elsewhere/x.pdf"), folder));
    EXPECT_FALSE(ZTExportDestination::isInsideFolder(folder + "/../elsewhere/x.pdf", folder));
    EXPECT_TRUE(ZTExportDestination::isInsideFolder(folder + "/sub/../x.pdf", folder));
}

TEST(ZTExportDestinationTest, ATakenNameGetsTheFirstFreeNumber)
{
    QTemporaryDir dir;
    // ASSERT_TRUE inside the lambda only returns from the lambda, so a failed open still lets the
    // test go on.
    auto touch = [&](const QString &name) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    // A free path comes back as it is. A taken one gets " (n)" before the extension, with the
    // lowest n not on disk: with "(1)" and "(2)" taken, the answer is "(3)". With no extension,
    // the number is appended at the end.
    EXPECT_EQ(ZTExportDestination::uniqueFilePath(dir.filePath("fax.tif")), dir.filePath("fax.tif"));
    touch("fax.tif");
    EXPECT_EQ(ZTExportDestination::uniqueFilePath(dir.filePath("fax.tif")), dir.filePath("fax (1).tif"));
    touch("fax (1).tif");
    touch("fax (2).tif");
    EXPECT_EQ(ZTExportDestination::uniqueFilePath(dir.filePath("fax.tif")), dir.filePath("fax (3).tif"));
    touch("report");
    EXPECT_EQ(ZTExportDestination::uniqueFilePath(dir.filePath("report")), dir.filePath("report (1)"));
}

} // namespace
