/*
 * Tests the numeric version comparison and the store lookup that decides whether a newer release
 * exists. The comparison cases form a table run through ZTVersion::version(first, second), which
 * is true only when first is the greater. The lookup fixture sets the running application version,
 * calls checkDomainNameCode for country DE against a local store double, and waits for the
 * completion; each case sets the double's release or raw reply first. The lookup tests check the
 * status, the parsed release fields, the request the double recorded, and failure on unusable
 * answers and on an untrusted certificate authority.
 */
#include "Service/Version/ZTVersion.h"

#include "Foundation/ZTAppSettings.h"
#include "support/Version/ZTVersionLookupDouble.h"

#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

namespace {

TEST(ZTVersionCompareTest, ComparesPartsAsNumbers)
{
    // Parts compare as numbers: "1.2.10" beats "1.2.3" because 10 > 3, and "1.10" beats "1.9".
    // "2.0" and "2" are equal, so neither order is greater, while "2.0.1" beats "2". "1.3beta"
    // beats "1.2.9", but "1.2rc" does not beat "1.2". An empty string is not greater than "0", yet
    // "1" is greater than empty.
    const struct
    {
        const char *first;
        const char *second;
        bool greater;
    } cases[] = {
        {"1.2.10", "1.2.3", true}, {"1.2.3", "1.2.10", false}, {"1.10", "1.9", true}, {"1.9", "1.10", false},
        {"2.0", "2", false},       {"2", "2.0", false},        {"2.0.1", "2", true}, {"10", "9", true},
        {"1.2", "1.2", false},     {"", "0", false},           {"1", "", true},      {"1.3beta", "1.2.9", true},
        {"1.2rc", "1.2", false},   {"1.x.5", "1.0.4", true},   {" 3", "2", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " vs " + c.second);
        // Both texts go through fromLatin1, so the table can hold plain char literals.
        EXPECT_EQ(ZTVersion::version(QString::fromLatin1(c.first), QString::fromLatin1(c.second)), c.greater);
    }
}

class ZTVersionLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every lookup goes to the double's server, so the fixture stops at once if it is not
        // listening.
        ASSERT_TRUE(m_store.server().isListening());
        // lookUp overwrites the application version, so it is saved here and restored in TearDown.
        m_savedVersion = QCoreApplication::applicationVersion();
        // The {country} and {trackId} placeholders are filled from the lookup; the store-page test
        // expects DE and the release's track ID in their places.
        ZTAppSettings::setStorePageURLTemplate(QStringLiteral("https://store.test/{country}/app/id{trackId}"));
    }
    void TearDown() override { QCoreApplication::setApplicationVersion(m_savedVersion); }

    // status stays empty until the completion runs, and lookUp polls for it.
    struct Answer
    {
        std::optional<ZTVersionCheckStatus> status;
        std::optional<ZTVersion> version;
    };

    Answer lookUp(const QString &runningVersion)
    {
        QCoreApplication::setApplicationVersion(runningVersion);
        Answer answer;
        // The completion writes into the local answer, which lookUp returns once status is set.
        ZTVersion::checkDomainNameCode(QStringLiteral("DE"), [&](ZTVersionCheckStatus status, const auto &version) {
            answer.status = status;
            answer.version = version;
        });
        // An EXPECT rather than an ASSERT, so after a 10000 ms timeout the caller still gets an
        // answer with no status and its own checks fail.
        EXPECT_TRUE(ZTWaitUntil([&] { return answer.status.has_value(); }, 10000));
        return answer;
    }

    ZTVersionLookupDouble m_store;
    QString m_savedVersion;
};

// Only a store version numerically greater than the running one is offered: 1.2.10 over 1.2.3 is,
// while 1.9 under 1.10, equal 1.2, and 2 against 2.0 are all Current.
TEST_F(ZTVersionLookupTest, OffersOnlyANumericallyNewerStoreVersion)
{
    const struct
    {
        const char *running;
        const char *store;
        ZTVersionCheckStatus status;
    } cases[] = {
        {"1.2.3", "1.2.10", ZTVersionCheckStatus::NewerVersion},
        {"1.10", "1.9", ZTVersionCheckStatus::Current},
        {"1.2", "1.2", ZTVersionCheckStatus::Current},
        {"2.0", "2", ZTVersionCheckStatus::Current},
        {"2", "2.0.1", ZTVersionCheckStatus::NewerVersion},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.running) + " running, store has " + c.store);
        m_store.setRelease(ZTVersionLookupDouble::Release{QString::fromLatin1(c.store)});
        const Answer answer = lookUp(QString::fromLatin1(c.running));
        EXPECT_EQ(answer.status, c.status);
        // A version comes with the answer exactly when the status is NewerVersion.
        EXPECT_EQ(answer.version.has_value(), c.status == ZTVersionCheckStatus::NewerVersion);
    }
}

TEST_F(ZTVersionLookupTest, ANewerVersionCarriesItsStorePage)
{
    m_store.setRelease(ZTVersionLookupDouble::Release{"3.1", 987654, "Faster sync"});

    const Answer answer = lookUp(QStringLiteral("3.0"));

    ASSERT_EQ(answer.status, ZTVersionCheckStatus::NewerVersion);
    ASSERT_TRUE(answer.version);
    EXPECT_EQ(answer.version->version(), "3.1");
    EXPECT_EQ(answer.version->releaseNotes(), "Faster sync");
    EXPECT_EQ(answer.version->trackId(), 987654);
    // The template from SetUp with DE for {country} and 987654 for {trackId}.
    EXPECT_EQ(answer.version->appStoreURL(), QUrl("https://store.test/DE/app/id987654"));

    // The double recorded one request: a POST to /DE/lookup with the bundle identifier in the
    // query and an empty body.
    ASSERT_EQ(m_store.lookupCount(), 1);
    const ZTHttpsTestRequest &request = m_store.server().requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/DE/lookup");
    EXPECT_EQ(request.query.queryItemValue("bundleId"), kZTApplicationIdentifier);
    EXPECT_TRUE(request.body.isEmpty());
}

TEST_F(ZTVersionLookupTest, FailsWhenTheAnswerIsNotAUsableReleaseOfThisApplication)
{
    using Release = ZTVersionLookupDouble::Release;
    // Each case is some kind of unusable answer: a release for another bundle or with none, no
    // release, an HTTP error, zero results, a track ID that is not a whole number, or a store page
    // that is not https. All must end as Failed with no version.
    const struct
    {
        const char *name;
        std::optional<Release> release;
        std::optional<ZTHttpsTestResponse> reply;
        QString pageTemplate;
    } cases[] = {
        {"another application", Release{"9.0", 1, "", "com.example.other"}, {}, {}},
        {"no bundle identifier", Release{"9.0", 1, "", ""}, {}, {}},
        {"nothing published", std::nullopt, {}, {}},
        {"HTTP error", Release{"9.0"}, ZTHttpsTestResponse::serverError(), {}},
        {"reply without results", {}, ZTHttpsTestResponse::json({{"resultCount", 0}}), {}},
        {"track ID with letters", Release{"9.0", "12/../x"}, {}, {}},
        {"track ID not whole", Release{"9.0", 12.5}, {}, {}},
        {"store page not https", Release{"9.0"}, {}, QStringLiteral("javascript:alert({trackId})")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_store.setRelease(c.release);
        m_store.setReply(c.reply);
        // Only the last case changes the page template, and the change stays for the rest of this
        // test, so any case placed after it would see it too.
        if (!c.pageTemplate.isEmpty())
            ZTAppSettings::setStorePageURLTemplate(c.pageTemplate);
        const Answer answer = lookUp(QStringLiteral("1.0"));
        EXPECT_EQ(answer.status, ZTVersionCheckStatus::Failed);
        EXPECT_FALSE(answer.version);
    }
}

TEST_F(ZTVersionLookupTest, AStoreWithoutTheTrustedCAIsAFailedLookup)
{
    m_store.setRelease(ZTVersionLookupDouble::Release{"9.0"});
    const auto strangerCA = ZTTestCertificateAuthority::create();
    // Points the trusted bundle at a newly created authority rather than the one the double uses,
    // and the lookup is expected to report Failed.
    ZTAppSettings::setCABundlePath(strangerCA->caBundlePath());

    EXPECT_EQ(lookUp(QStringLiteral("1.0")).status, ZTVersionCheckStatus::Failed);
}

} // namespace
