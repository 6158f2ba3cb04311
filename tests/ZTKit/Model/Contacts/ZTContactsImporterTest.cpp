/*
 * Tests the file-level importer: picking a format from the file extension, parsing a file
 * synchronously with parseFile, and importFile, which parses on the global thread pool and reports
 * back through the event loop to a success or a failure callback tied to a context object. The
 * fixture writes inputs into a temporary directory removed along with it, and waitFor runs the
 * event loop until a callback sets a flag or five seconds pass.
 */
#include "Model/Contacts/ZTContactsImporter.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <memory>

namespace {

constexpr quint64 kContactsImporterEnglish = 1;

class ZTContactsImporterTest : public ::testing::Test
{
protected:
    // Returns the path even if the open failed; the EXPECT records the failure without stopping
    // the test.
    QString write(const QString &name, const QByteArray &data)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }

    // Runs the event loop until done is set or five seconds pass.
    static void waitFor(const bool &done)
    {
        const QDeadlineTimer deadline(5000);
        // A 20 ms cap on each processEvents pass keeps the deadline checked often. If done never
        // flips, the caller's own assertions then fail.
        while (!done && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QTemporaryDir m_dir;
};

TEST_F(ZTContactsImporterTest, FormatComesFromTheExtension)
{
    using Format = ZTContactsImporter::Format;
    // Only the suffix after the last dot counts, ignoring case. Another suffix, or a name with no
    // dot, gives a value that tests false.
    EXPECT_EQ(ZTContactsImporter::formatForPath("/a/b.vcf"), Format::VCard);
    EXPECT_EQ(ZTContactsImporter::formatForPath("/a/b.VCF"), Format::VCard);
    EXPECT_EQ(ZTContactsImporter::formatForPath("/a/b.Csv"), Format::CSV);
    EXPECT_FALSE(ZTContactsImporter::formatForPath("/a/b.txt"));
    EXPECT_FALSE(ZTContactsImporter::formatForPath("/a/vcf"));
}

TEST_F(ZTContactsImporterTest, ParseFileReadsByFormat)
{
    const ZTContactsImportResult card = ZTContactsImporter::parseFile(
        write("a.vcf", "BEGIN:VCARD\nN:Smith;John\nEND:VCARD\n"), kContactsImporterEnglish);
    ASSERT_EQ(card.contacts.size(), 1);
    EXPECT_EQ(card.contacts[0].firstName, "John Smith");

    const ZTContactsImportResult rows =
        ZTContactsImporter::parseFile(write("a.csv", "Name\r\nA\r\nB\r\n"), kContactsImporterEnglish);
    EXPECT_EQ(rows.contacts.size(), 2);
}

TEST_F(ZTContactsImporterTest, ParseFileFailures)
{
    // Errors by cause: an unknown extension gives UnknownFormat, a missing file and a directory
    // both give Unreadable, and a .vcf not opening with BEGIN:VCARD gives the parser's NotVCard.
    EXPECT_EQ(ZTContactsImporter::parseFile(write("a.txt", "Name\r\nA\r\n"), kContactsImporterEnglish).error,
              ZTContactsImportError::UnknownFormat);
    EXPECT_EQ(ZTContactsImporter::parseFile(m_dir.filePath("missing.vcf"), kContactsImporterEnglish).error,
              ZTContactsImportError::Unreadable);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.csv"));
    EXPECT_EQ(ZTContactsImporter::parseFile(m_dir.filePath("folder.csv"), kContactsImporterEnglish).error,
              ZTContactsImportError::Unreadable);
    EXPECT_EQ(ZTContactsImporter::parseFile(write("b.vcf", "N:Smith\r\n"), kContactsImporterEnglish).error,
              ZTContactsImportError::NotVCard);
}

TEST_F(ZTContactsImporterTest, FileOverTheSizeCapIsRefusedAndOneAtTheCapIsRead)
{
    const QString path = write("big.csv", "Name\r\nA\r\n");
    QFile file(path);
    // Resizing pads the CSV text with zero bytes. At exactly kMaxFileSize the file is still read
    // and parsed successfully, so the cap is inclusive.
    ASSERT_TRUE(file.resize(ZTContactsImporter::kMaxFileSize)); // sparse: cheap to make
    EXPECT_TRUE(ZTContactsImporter::parseFile(path, kContactsImporterEnglish).isSuccess());

    // One byte over gives TooLarge, with a message stating the cap as 20 MB.
    ASSERT_TRUE(file.resize(ZTContactsImporter::kMaxFileSize + 1));
    const ZTContactsImportResult result = ZTContactsImporter::parseFile(path, kContactsImporterEnglish);
    EXPECT_EQ(result.error, ZTContactsImportError::TooLarge);
    EXPECT_TRUE(result.errorMessage().contains("20 MB"));
}

TEST_F(ZTContactsImporterTest, ImportDeliversContactsOnTheMainThread)
{
    const QString path = write("a.csv", "Name,Fax\r\nA,1\r\nB,2\r\n");
    bool done = false;
    QList<ZTImportedContact> stored;
    QThread *deliveredOn = nullptr;
    QObject context;
    // Parsing happens off the main thread, yet the success callback must run on the application's
    // main thread, which deliveredOn records.
    ZTContactsImporter::importFile(
        path, kContactsImporterEnglish, &context,
        [&](const QList<ZTImportedContact> &contacts) {
            stored = contacts;
            deliveredOn = QThread::currentThread();
            done = true;
        },
        [&](ZTContactsImportError, const QString &) { done = true; });
    waitFor(done);

    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[1].phones.value(0).number, "2");
    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
}

TEST_F(ZTContactsImporterTest, ImportReportsFailureWithAMessage)
{
    bool done = false;
    ZTContactsImportError error = ZTContactsImportError::None;
    QString message;
    QObject context;
    ZTContactsImporter::importFile(
        m_dir.filePath("missing.vcf"), kContactsImporterEnglish, &context,
        [&](const QList<ZTImportedContact> &) { done = true; },
        [&](ZTContactsImportError e, const QString &m) {
            error = e;
            message = m;
            done = true;
        });
    waitFor(done);

    EXPECT_EQ(error, ZTContactsImportError::Unreadable);
    EXPECT_FALSE(message.isEmpty());
}

TEST_F(ZTContactsImporterTest, NothingIsCalledOnceTheContextIsGone)
{
    const QString path = write("a.csv", "Name\r\nA\r\n");
    bool called = false;
    auto context = std::make_unique<QObject>();
    ZTContactsImporter::importFile(
        path, kContactsImporterEnglish, context.get(), [&](const QList<ZTImportedContact> &) { called = true; },
        [&](ZTContactsImportError, const QString &) { called = true; });
    // Destroying the context before delivery must suppress both callbacks. The pool wait and the
    // event passes below give a late call time to show up.
    context.reset();

    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

TEST_F(ZTContactsImporterTest, TheResultArrivesOnlyAfterTheCallHasReturned)
{
    // A parse that ends before the call returns (a warm pool, a file that
    // cannot be read) must still report through the event loop: callers set
    // up their state after asking. The race is narrow, so it is run often.
    const QString path = m_dir.filePath("missing.csv"); // fails at once
    QObject context;
    // In each of 2000 rounds the flag must still be false once the pool is idle, and turn true
    // only when the event loop runs.
    for (int attempt = 0; attempt < 2000; ++attempt) {
        bool called = false;
        ZTContactsImporter::importFile(
            path, kContactsImporterEnglish, &context, [&](const QList<ZTImportedContact> &) { called = true; },
            [&](ZTContactsImportError, const QString &) { called = true; });
        ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
        ASSERT_FALSE(called) << "attempt " << attempt;
        waitFor(called);
        ASSERT_TRUE(called);
    }
}

} // namespace
