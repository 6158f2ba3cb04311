/*
 * Checks ZTPDFSecurity's two queries, PDFIsEncrypted and verifyEncryptedPDF, against files that
 * the external qpdf tool encrypts from a one-page white PDF written in SetUp. Each test gets its
 * own temporary directory through the fixture, so file names only need to be unique within one
 * test. The cases cover files with a user password, files locked only by an owner password, a
 * plain PDF, non-PDF bytes and a path that does not exist.
 */
#include "Imaging/PDF/ZTPDFCreator.h"
#include "Imaging/PDF/ZTPDFSecurity.h"
#include "ZTPDFTestTools.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace ZTPDFTestTools;

class ZTPDFSecurityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QImage page(64, 64, QImage::Format_Grayscale8);
        page.fill(255);
        ASSERT_TRUE(ZTPDFCreator::createPDFWithImages({page}, path("plain.pdf")));
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // `method` is the key length, then any options of the encryption.
    QString encrypt(const QString &name, const QString &user, const QString &owner, const QStringList &method)
    {
        // qpdf refuses 128-bit RC4 output without "--allow-weak-crypto". The "--" ends the
        // encryption options, so the input and output paths follow it.
        const QStringList arguments = QStringList {"--allow-weak-crypto", "--encrypt", user, owner} + method
            + QStringList {"--", path("plain.pdf"), path(name)};
        const auto r = ZTTestTools::runTool(QStringLiteral("qpdf"), arguments);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.output);
        return path(name);
    }

    QTemporaryDir m_dir;
};

TEST_F(ZTPDFSecurityTest, APasswordIsNeededOnlyWhenTheUserPasswordIsSet)
{
    ZT_REQUIRE_TOOL("qpdf");
    const QStringList methods[] = {{"256"}, {"128", "--use-aes=y"}, {"128"} /* RC4, common in older files */};
    for (const QStringList &method : methods) {
        // Joining gives names such as "256" or "128---use-aes=y", which keeps each method's files
        // apart and labels its failures.
        const QString bits = method.join('-');
        SCOPED_TRACE(qPrintable(bits));
        const QString locked = encrypt("locked" + bits + ".pdf", "s3cret", "owner-pw", method);
        EXPECT_TRUE(ZTPDFSecurity::PDFIsEncrypted(locked));
        EXPECT_TRUE(ZTPDFSecurity::verifyEncryptedPDF(locked, "s3cret"));
        EXPECT_TRUE(ZTPDFSecurity::verifyEncryptedPDF(locked, "owner-pw"));
        EXPECT_FALSE(ZTPDFSecurity::verifyEncryptedPDF(locked, "wrong"));
        EXPECT_FALSE(ZTPDFSecurity::verifyEncryptedPDF(locked, ""));

        // Encrypted only against changes: opens without a password.
        const QString openToRead = encrypt("open" + bits + ".pdf", "", "owner-pw", method);
        // With an empty user password the file opens for reading, so it is expected to count as
        // not encrypted and to verify with an empty password.
        EXPECT_FALSE(ZTPDFSecurity::PDFIsEncrypted(openToRead));
        EXPECT_TRUE(ZTPDFSecurity::verifyEncryptedPDF(openToRead, ""));
    }
}

TEST_F(ZTPDFSecurityTest, FilesThatAreNoPDFAreNotEncryptedAndDoNotUnlock)
{
    EXPECT_FALSE(ZTPDFSecurity::PDFIsEncrypted(path("plain.pdf")));
    // A plain PDF is expected to verify with any password, whereas text bytes and a missing path
    // fail both queries.
    EXPECT_TRUE(ZTPDFSecurity::verifyEncryptedPDF(path("plain.pdf"), "anything"));

    ASSERT_TRUE(writeFile(path("note.pdf"), "not a PDF at all"));
    for (const QString &file : {path("note.pdf"), path("missing.pdf")}) {
        EXPECT_FALSE(ZTPDFSecurity::PDFIsEncrypted(file));
        EXPECT_FALSE(ZTPDFSecurity::verifyEncryptedPDF(file, "x"));
    }
}

} // namespace
