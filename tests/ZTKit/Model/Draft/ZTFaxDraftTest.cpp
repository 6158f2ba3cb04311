/*
 * Checks that ZTFaxDraft saves fax pages, an optional cover and recipients as encrypted PNG files
 * plus an encrypted Draft.json description in one folder, and loads them back. The fixture's save
 * and load helpers start the asynchronous calls, record each progress callback as a ProgressCall
 * and spin with ZTWaitUntil until the completion callback has run. Pages come from picturePage,
 * covers from coverPage and recipients from recipient. Other tests alter the stored files to check
 * that bad page names and undecryptable files are skipped, hold the global thread pool with
 * ZTPoolBlocker so a save can be cancelled before it runs, and use ZTFileSizeLimit to make a save
 * fail.
 */
#include "Model/Draft/ZTFaxDraft.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Foundation/ZTAppSettings.h"
#include "Imaging/Cover/ZTFaxCoverTag.h"
#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"
#include "Model/User/ZTUserModel.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTFileSizeLimit.h"
#include "support/ZTTestTools.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRunnable>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>

namespace {

// One progress callback as (index, count, percent); the defaulted operator== lets whole
// QList<ProgressCall> sequences be compared in EXPECT_EQ.
struct ProgressCall
{
    qint64 index;
    qint64 count;
    qint64 percent;
    bool operator==(const ProgressCall &) const = default;
};

// Keeps every thread of the global pool busy until released, so that work
// started meanwhile waits in the queue (and can be cancelled before it runs).
// Nothing that itself needs the pool may run on the main thread meanwhile.
class ZTPoolBlocker
{
public:
    // Starts one blocking task per pool thread, and the constructor returns only when all of them
    // are running, so no thread is left free for queued work.
    ZTPoolBlocker()
    {
        QThreadPool *pool = QThreadPool::globalInstance();
        m_threads = pool->maxThreadCount();
        for (int i = 0; i < m_threads; ++i)
            pool->start([this] {
                m_started.release();
                m_release.acquire();
            });
        // Each task releases m_started once, so acquiring m_threads waits until every task has
        // started and is parked on m_release.
        m_started.acquire(m_threads);
    }
    ~ZTPoolBlocker() { release(); }
    // Setting m_threads to 0 makes the destructor's later call release nothing, so calling
    // release() early and then leaving scope frees the tasks only once.
    void release()
    {
        m_release.release(m_threads);
        m_threads = 0;
    }

private:
    int m_threads = 0;
    QSemaphore m_started;
    QSemaphore m_release;
};

// Builds a white 864×1100 page with a black bar at barTop, so different barTop values give pages
// with different contents.
ZTFaxPagePtr picturePage(int barTop)
{
    QImage image(864, 1100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(QRect(100, barTop, 600, 80), Qt::black);
    return ZTFaxPageConverter::faxPageWithResource(ZTImage(image));
}

// Makes a cover with no preset units and writes subject into the SenderCompany unit when the cover
// has one, which the load test reads back.
ZTFaxPagePtr coverPage(const QString &subject)
{
    const ZTFaxPagePtr cover = ZTFaxPage::faxCoverWithUnitMaps({});
    if (const ZTFaxCoverUnitPtr unit = cover->faxCoverUnitMap().value(ZTFaxCoverTag::SenderCompany))
        unit->setContentValue(subject);
    return cover;
}

// An empty locale leaves the country code unset, which the load test expects to come back as the
// first country-code entry with the code disabled.
ZTRecipientModelPtr recipient(const QString &fax, const QString &name, const QString &locale)
{
    auto model = std::make_shared<ZTRecipientModel>();
    model->setFax(fax);
    model->setName(name);
    if (!locale.isEmpty()) {
        model->setCountryCode(ZTCountryCodeModel::countryCodeWithLocale(locale));
        model->setDisabledCountryCode(false);
    }
    return model;
}

class ZTFaxDraftTest : public ::testing::Test
{
protected:
    // The draft lives in a Draft subfolder of the temporary root, so listing the root shows
    // whether a staging folder was left next to it.
    QString draftFolder() const { return root.filePath(QStringLiteral("Draft")); }

    // Saves and waits for the completion; the progress calls are kept.
    bool save(const QList<ZTFaxPagePtr> &pages, const QList<ZTRecipientModelPtr> &recipients = {})
    {
        progress.clear();
        std::optional<bool> saved;
        ZTFaxDraft::saveFaxPages(
            draftFolder(), pages, recipients,
            [this](qint64 index, qint64 count, qint64 percent) { progress.append({index, count, percent}); },
            [&saved](bool ok) { saved = ok; });
        EXPECT_TRUE(ZTWaitUntil([&] { return saved.has_value(); }, 60000));
        // A timeout leaves saved empty, so it is reported as a failed save.
        return saved.value_or(false);
    }

    ZTFaxDraftPtr load()
    {
        progress.clear();
        bool done = false;
        ZTFaxDraftPtr draft;
        ZTFaxDraft::loadFaxDraft(
            draftFolder(),
            [this](qint64 index, qint64 count, qint64 percent) { progress.append({index, count, percent}); },
            [&](const ZTFaxDraftPtr &loaded) {
                draft = loaded;
                done = true;
            });
        EXPECT_TRUE(ZTWaitUntil([&] { return done; }, 60000));
        return draft;
    }

    QStringList folderEntries() const
    {
        // Hidden entries are listed too, so a hidden staging folder would also make the folder
        // checks fail.
        return QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Reads Draft.json back through the same AES helper the draft uses, so tests can inspect or
    // rewrite the stored JSON.
    QJsonObject storedDescription() const
    {
        const QByteArray plain = ZTData::aes128Decrypt(ZTTestTools::readFile(draftFolder() + "/Draft.json"));
        return QJsonDocument::fromJson(plain).object();
    }

    void writeDescription(const QJsonObject &root)
    {
        ASSERT_TRUE(ZTTestTools::writeFile(draftFolder() + "/Draft.json",
                                           ZTData::aes128Encrypt(QJsonDocument(root).toJson())));
    }

    // Removed with its contents when the test ends, so every test starts with an empty draft
    // folder.
    QTemporaryDir root;
    QList<ProgressCall> progress;
};

} // namespace

TEST_F(ZTFaxDraftTest, ACoverAndTwoPagesAreStoredEncryptedAndDecryptWithOpenssl)
{
    // Skips the test unless an openssl tool is available, since the pages are decrypted
    // independently of ZTData.
    ZT_REQUIRE_TOOL("openssl");
    ASSERT_TRUE(save({coverPage(QStringLiteral("Quarterly figures")), picturePage(100), picturePage(600)},
                     {recipient(QStringLiteral("5551234"), QStringLiteral("Ann"), QString())}));
    // The cover counts as a page while saving: three pages give percent 1×100/3 = 33, then 66 and
    // 100.
    EXPECT_EQ(progress, (QList<ProgressCall>{{0, 3, 33}, {1, 3, 66}, {2, 3, 100}}));
    // With a cover the picture pages are stored as 1.png and 2.png; the cover itself goes into the
    // description rather than into a file.
    EXPECT_EQ(QDir(draftFolder()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("1.png"), QStringLiteral("2.png"), QStringLiteral("Draft.json")}));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Draft")}) << "no staging folder is left behind";

    // The key and IV are padded or cut to exactly 16 bytes and hex-encoded, the form openssl enc
    // -aes-128-cbc expects for -K and -iv.
    const QByteArray key = ZTAppSettings::aesKey().leftJustified(16, '\0', true).toHex();
    const QByteArray iv = ZTAppSettings::aesIV().leftJustified(16, '\0', true).toHex();
    const auto decrypt = [&](const QString &name) {
        const QString file = draftFolder() + QLatin1Char('/') + name;
        // Neither the JSON opening brace nor the PNG signature may show in the raw file, so the
        // content must be encrypted on disk.
        EXPECT_FALSE(ZTTestTools::readFile(file).startsWith("{")) << name.toStdString();
        EXPECT_FALSE(ZTTestTools::readFile(file).startsWith("\x89PNG")) << name.toStdString();
        const auto run = ZTTestTools::runTool(
            ZTTestTools::toolPath(QStringLiteral("openssl")),
            {"enc", "-d", "-aes-128-cbc", "-K", QString::fromLatin1(key), "-iv", QString::fromLatin1(iv), "-in", file});
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        return run.output;
    };
    const QJsonObject description = QJsonDocument::fromJson(decrypt(QStringLiteral("Draft.json"))).object();
    EXPECT_EQ(description.value("Version").toInt(), 1);
    EXPECT_EQ(description.value("FaxPages").toArray(), (QJsonArray{"1.png", "2.png"}));
    EXPECT_FALSE(description.value("FaxCover").toArray().isEmpty());
    EXPECT_EQ(description.value("Recipients").toArray(), (QJsonArray{QJsonObject{{"Fax", "5551234"}, {"Name", "Ann"}}}));
    for (const char *page : {"1.png", "2.png"})
        EXPECT_EQ(QImage::fromData(decrypt(QString::fromLatin1(page))).size(), QSize(1728, 2200)) << page;
}

TEST_F(ZTFaxDraftTest, ALoadedDraftGivesBackItsPagesCoverAndRecipients)
{
    // A recipient saved without a locale should load back with this first country-code entry.
    const ZTCountryCodeModelPtr firstEntry = ZTCountryCodeModel::countryCodes().value(0);
    ASSERT_TRUE(firstEntry);
    ASSERT_TRUE(save({coverPage(QStringLiteral("Quarterly figures")), picturePage(100), picturePage(600)},
                     {recipient(QStringLiteral("5551234"), QStringLiteral("Ann"), QStringLiteral("JP")),
                      recipient(QStringLiteral("777"), QString(), QString())}));
    // The locale given to a recipient is stored under its Locale key.
    EXPECT_EQ(storedDescription().value("Recipients").toArray().first().toObject().value("Locale").toString(),
              QStringLiteral("JP"));

    const ZTFaxDraftPtr draft = load();
    ASSERT_TRUE(draft);
    ASSERT_EQ(draft->faxPages().size(), 3);
    EXPECT_TRUE(draft->faxPages()[0]->isFaxCover());
    const ZTFaxCoverUnitPtr company = draft->faxPages()[0]->faxCoverUnitMap().value(ZTFaxCoverTag::SenderCompany);
    ASSERT_TRUE(company);
    EXPECT_EQ(company->contentValue().toString(), QStringLiteral("Quarterly figures"));
    EXPECT_FALSE(draft->faxPages()[1]->isFaxCover());
    // Loading counts only the two listed page files, not the cover: 1×100/2 = 50, then 100.
    EXPECT_EQ(progress, (QList<ProgressCall>{{0, 2, 50}, {1, 2, 100}}));

    ASSERT_EQ(draft->recipients().size(), 2);
    const ZTRecipientModelPtr ann = draft->recipients()[0];
    EXPECT_EQ(ann->fax(), QStringLiteral("5551234"));
    EXPECT_EQ(ann->name(), QStringLiteral("Ann"));
    EXPECT_FALSE(ann->disabledCountryCode());
    EXPECT_EQ(ann->countryCode(), ZTCountryCodeModel::countryCodeWithLocale(QStringLiteral("JP")));
    EXPECT_TRUE(ann->fullFaxNumber().startsWith(QStringLiteral("+81")));
    const ZTRecipientModelPtr other = draft->recipients()[1];
    EXPECT_TRUE(other->disabledCountryCode());
    EXPECT_EQ(other->countryCode(), firstEntry);
    // A recipient saved without a name loads back with a null name, not an empty one.
    EXPECT_TRUE(other->name().isNull());
}

TEST_F(ZTFaxDraftTest, PagesWithoutACoverAreNumberedFromZero)
{
    ASSERT_TRUE(save({picturePage(100), picturePage(600)}));
    const QJsonObject description = storedDescription();
    EXPECT_EQ(description.value("FaxPages").toArray(), (QJsonArray{"0.png", "1.png"}));
    EXPECT_FALSE(description.contains("FaxCover"));
    EXPECT_EQ(progress, (QList<ProgressCall>{{0, 2, 50}, {1, 2, 100}}));
}

TEST_F(ZTFaxDraftTest, MissingForgedOrUndecryptablePageFilesAreSkipped)
{
    // Prepares a folder where 0.png is valid, 1.png is missing, 2.png is an unencrypted PNG and
    // two listed names point outside the folder.
    ASSERT_TRUE(save({picturePage(100), picturePage(600), picturePage(900)}));
    // A page name that leads out of the folder, to a real picture file.
    ASSERT_TRUE(ZTTestTools::writeFile(root.filePath("secret.png"),
                                       ZTData::aes128Encrypt(picturePage(100)->imageData())));
    ASSERT_TRUE(QFile::remove(draftFolder() + "/1.png"));
    ASSERT_TRUE(ZTTestTools::writeFile(draftFolder() + "/2.png", picturePage(100)->imageData()));
    QJsonObject description = storedDescription();
    description.insert("FaxPages", QJsonArray{"0.png", "1.png", "2.png", "../secret.png", "/etc/passwd"});
    writeDescription(description);

    const ZTFaxDraftPtr draft = load();
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->faxPages().size(), 1);
    // Only 0.png loads, so one progress call is made, with the five listed names as the count:
    // 1×100/5 = 20.
    EXPECT_EQ(progress, (QList<ProgressCall>{{0, 5, 20}}));

    // Accepted page names are digits followed by lowercase .png and nothing else; path parts,
    // letters, upper case, a trailing newline and the empty name are refused.
    const struct
    {
        const char *name;
        bool accepted;
    } names[] = {{"0.png", true}, {"12.png", true}, {"../1.png", false}, {"1.png/..", false},
                 {"a.png", false}, {"1.PNG", false}, {"1.png\n", false}, {"", false}};
    for (const auto &n : names)
        EXPECT_EQ(ZTFaxDraft::isPageFileName(QString::fromLatin1(n.name)), n.accepted) << n.name;
}

TEST_F(ZTFaxDraftTest, ADescriptionThatDoesNotDecryptOrParseGivesNoDraft)
{
    // A valid draft is saved first so only Draft.json differs between the cases.
    ASSERT_TRUE(save({picturePage(100)}));
    const struct
    {
        const char *what;
        QByteArray content;
    } cases[] = {
        {"plain JSON", QByteArray("{\"Version\":1,\"FaxPages\":[\"0.png\"]}")},
        {"encrypted non-JSON", ZTData::aes128Encrypt("not json")},
        {"encrypted array", ZTData::aes128Encrypt("[1,2]")},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(ZTTestTools::writeFile(draftFolder() + "/Draft.json", c.content));
        EXPECT_FALSE(load()) << c.what;
    }
    ASSERT_TRUE(QFile::remove(draftFolder() + "/Draft.json"));
    // Without Draft.json the load also completes, with a null draft.
    EXPECT_FALSE(load()) << "missing";
}

TEST_F(ZTFaxDraftTest, ACancelledSaveCallsNothingAndLeavesNoFolder)
{
    ASSERT_TRUE(save({picturePage(100)}));
    bool completed = false;
    // Made first: picture scaling itself uses the pool.
    const QList<ZTFaxPagePtr> pages{picturePage(100), picturePage(600)};
    {
        ZTPoolBlocker blocker;
        const ZTImagingOperationPtr operation =
            ZTFaxDraft::saveFaxPages(draftFolder(), pages, {}, {}, [&](bool) { completed = true; });
        // Cancelling while every pool thread is held means the save is cancelled before any of its
        // work has started.
        operation->cancel();
        blocker.release();
        operation->waitForFinished();
    }
    // Gives a queued completion callback up to 100 ms to run before checking that none was called.
    ZTWaitUntil([] { return false; }, 100);
    EXPECT_FALSE(completed);
    // The cancelled save removed even the earlier draft and left nothing in the root.
    EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(", ").toStdString();
}

TEST_F(ZTFaxDraftTest, AFailedSaveIsReportedAndKeepsThePreviousDraft)
{
    ASSERT_TRUE(save({picturePage(100), picturePage(600)}));
    const QByteArray before = ZTTestTools::readFile(draftFolder() + "/Draft.json");

    const QList<ZTFaxPagePtr> pages{picturePage(100), picturePage(900)};
    std::optional<bool> saved;
    {
        // While full is in scope the writes of this save fail; its destructor lifts the limit
        // before the checks read files.
        ZTFileSizeLimit full(1);
        ZTFaxDraft::saveFaxPages(draftFolder(), pages, {}, {}, [&saved](bool ok) { saved = ok; });
        ZTWaitUntil([&] { return saved.has_value(); }, 60000);
    }
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(*saved);
    EXPECT_EQ(ZTTestTools::readFile(draftFolder() + "/Draft.json"), before);
    // The earlier draft's 0.png, 1.png and Draft.json are still the only files, and no staging
    // folder remains beside the draft folder.
    EXPECT_EQ(QDir(draftFolder()).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Draft")});
}

TEST_F(ZTFaxDraftTest, TheDraftFollowsTheCurrentAccount)
{
    ZTTestDAO db;
    ASSERT_TRUE(db.isReady());
    // With no user there is no draft folder, so the overload without a folder completes with
    // false.
    db.dao().setUser(nullptr);
    EXPECT_TRUE(ZTFaxDraft::folderPath().isNull());
    EXPECT_FALSE(ZTFaxDraft::hasDraft());
    std::optional<bool> saved;
    ZTFaxDraft::saveFaxPages({picturePage(100)}, {}, {}, [&](bool ok) { saved = ok; });
    ASSERT_TRUE(ZTWaitUntil([&] { return saved.has_value(); }));
    EXPECT_FALSE(*saved);

    // Logging in user 41 makes the draft folder the user's own draft directory, so the same call
    // now succeeds.
    const ZTLoggedInAccount account(db, 41, ZTLoggedInAccount::NoManagers);
    const ZTUserModelPtr &user = account.user;
    EXPECT_EQ(ZTFaxDraft::folderPath(), user->getFaxDraftDirectoryPath());
    EXPECT_EQ(ZTFaxDraft::jsonFilePath(), user->getFaxDraftDirectoryPath() + "/Draft.json");
    saved.reset();
    ZTFaxDraft::saveFaxPages({picturePage(100)}, {}, {}, [&](bool ok) { saved = ok; });
    ASSERT_TRUE(ZTWaitUntil([&] { return saved.has_value(); }, 60000));
    EXPECT_TRUE(*saved);
    EXPECT_TRUE(ZTFaxDraft::hasDraft());
    // Removing the draft makes hasDraft false again.
    EXPECT_TRUE(ZTFaxDraft::removeFaxDraft());
    EXPECT_FALSE(ZTFaxDraft::hasDraft());
}
