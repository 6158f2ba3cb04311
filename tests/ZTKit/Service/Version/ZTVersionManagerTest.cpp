/*
 * Tests when the version manager looks for updates, which versions it offers and how it remembers
 * a skipped version, mostly with a clock and a lookup that the fixture controls. makeManager wires
 * the manager to m_now and to a lookup that counts calls and holds the completion in m_pending.
 * answer() then completes that held lookup, so each test moves the clock, calls checkIfNeeded and
 * answers, in that order. Offered versions are collected in m_offered through the result block.
 * The last test uses the local store double instead, and waits for a real network answer.
 */
#include "Service/Version/ZTVersionManager.h"

#include "Foundation/ZTAppSettings.h"
#include "Foundation/ZTUserDefaults.h"
#include "support/Version/ZTVersionLookupDouble.h"

#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTest>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// Builds a store answer carrying the given version text and a fixed track ID; these tests only
// compare version strings.
ZTVersion storeVersion(const QString &text)
{
    ZTVersion version;
    version.setVersion(text);
    version.setTrackId(42);
    return version;
}

// A manager on a hand-moved clock whose lookups are answered by the test.
class ZTVersionManagerTest : public ::testing::Test
{
protected:
    // The skipped version lives in ZTUserDefaults and outlives a manager, which the restart test
    // relies on, so each test starts without one.
    void SetUp() override { ZTUserDefaults::removeValue(kZTAppIgnoredVersionKey); }

    std::unique_ptr<ZTVersionManager> makeManager()
    {
        // The lookup never answers by itself; it only keeps the completion, so a second lookup
        // made before answer() replaces the first one's completion.
        auto manager = std::make_unique<ZTVersionManager>(
            [this] { return m_now; },
            [this](ZTVersion::Result result) {
                ++m_lookups;
                m_pending = std::move(result);
            });
        manager->setResultBlock([this](const ZTVersion &version) { m_offered << version.version(); });
        return manager;
    }

    // Answers the lookup in flight.
    void answer(ZTVersionCheckStatus status, const QString &version = {})
    {
        // Fails the test when no lookup is waiting, for example when the manager decided a check
        // was not due.
        ASSERT_TRUE(m_pending);
        // Takes the completion out before calling it, so a lookup started from inside the callback
        // is not wiped by the reset afterwards.
        auto result = std::exchange(m_pending, nullptr);
        // An empty version string means the answer carries no ZTVersion, as a Failed or Current
        // answer does.
        result(status, version.isEmpty() ? std::nullopt : std::optional<ZTVersion>(storeVersion(version)));
    }

    // A fixed start time that only the tests move, so each interval they add is exact.
    Clock::time_point m_now = Clock::time_point(100h);
    int m_lookups = 0;
    ZTVersion::Result m_pending;
    QStringList m_offered;
};

TEST_F(ZTVersionManagerTest, ChecksAtMostOnceAnHourAfterAnAnswer)
{
    auto manager = makeManager();
    manager->checkIfNeeded();
    manager->checkIfNeeded(); // no answer yet: this one asks too
    EXPECT_EQ(m_lookups, 2);
    // The hour is counted from this answer, not from the first request.
    answer(ZTVersionCheckStatus::Failed);

    m_now += 59min;
    manager->checkIfNeeded();
    EXPECT_EQ(m_lookups, 2);

    // At exactly 60 minutes after the answer a check is due again, so the limit includes its end.
    m_now += 1min;
    manager->checkIfNeeded();
    EXPECT_EQ(m_lookups, 3);
}

TEST_F(ZTVersionManagerTest, OffersEachNewerVersionOnce)
{
    auto manager = makeManager();
    // The repeated "2.0" is answered but not offered a second time; moving the clock 2h each round
    // makes every checkIfNeeded send a lookup.
    const QString versions[] = {"2.0", "2.0", "2.1"};
    for (const QString &version : versions) {
        manager->checkIfNeeded();
        answer(ZTVersionCheckStatus::NewerVersion, version);
        m_now += 2h;
    }
    EXPECT_EQ(m_offered, (QStringList{"2.0", "2.1"}));
    ASSERT_TRUE(manager->version());
    EXPECT_EQ(manager->version()->version(), "2.1");
}

TEST_F(ZTVersionManagerTest, ASkippedVersionIsNeverOfferedAgainButANewerOneIs)
{
    auto manager = makeManager();
    manager->checkIfNeeded();
    answer(ZTVersionCheckStatus::NewerVersion, "2.0");
    // Skips the version just offered and stores it in the user defaults.
    manager->ignore();
    EXPECT_EQ(ZTUserDefaults::value(kZTAppIgnoredVersionKey).toString(), "2.0");

    // A second manager on the same defaults stands for a restart: it answers "2.0" without
    // offering it, then offers "2.1".
    auto afterRestart = makeManager();
    afterRestart->checkIfNeeded();
    answer(ZTVersionCheckStatus::NewerVersion, "2.0");
    m_now += 2h;
    afterRestart->checkIfNeeded();
    answer(ZTVersionCheckStatus::NewerVersion, "2.1");

    EXPECT_EQ(m_offered, (QStringList{"2.0", "2.1"}));
}

TEST_F(ZTVersionManagerTest, IgnoringWithNothingOfferedForgetsTheSkippedVersion)
{
    ZTUserDefaults::setValue(kZTAppIgnoredVersionKey, "1.5");
    // The manager is a temporary; ignoring with no version offered removes the stored key rather
    // than keeping "1.5".
    makeManager()->ignore();
    EXPECT_FALSE(ZTUserDefaults::contains(kZTAppIgnoredVersionKey));
}

TEST_F(ZTVersionManagerTest, AnAnswerAfterTheManagerWentDoesNothing)
{
    // The temporary manager is destroyed at the end of this statement while its completion waits
    // in m_pending, so the later answer must not reach the result block.
    makeManager()->checkIfNeeded();
    answer(ZTVersionCheckStatus::NewerVersion, "2.0");
    EXPECT_TRUE(m_offered.isEmpty());
}

// Runs the real lookup against the local store double, with only the clock injected.
TEST(ZTVersionManagerStoreTest, TwoAutomaticChecksWithinAnHourSendOneRequest)
{
    ZTVersionLookupDouble store;
    ASSERT_TRUE(store.server().isListening());
    store.setRelease(ZTVersionLookupDouble::Release{"99.0"});
    ZTUserDefaults::removeValue(kZTAppIgnoredVersionKey);

    Clock::time_point now = Clock::now();
    ZTVersionManager manager([&] { return now; });
    QStringList offered;
    manager.setResultBlock([&](const ZTVersion &version) { offered << version.version(); });

    manager.checkIfNeeded();
    // Waits up to 10000 ms for the first answer, which sets the last check time.
    ASSERT_TRUE(ZTWaitUntil([&] { return manager.lastCheckTimestamp().has_value(); }, 10000));
    // Thirty minutes is inside the hour, so the second check must send no request; the 200 ms wait
    // gives a wrong request time to arrive before counting.
    now += 30min;
    manager.checkIfNeeded();
    QTest::qWait(200);

    EXPECT_EQ(store.lookupCount(), 1);
    EXPECT_EQ(offered, QStringList{"99.0"});
}

} // namespace
