/*
 * Tests a display link that calls back at most a chosen number of times per second, driven by a
 * hand-ticked frame source rather than a real display. The fixture's make() moves a
 * KKManualFrameSource into the link but keeps a raw pointer to it, so run() can tick it and then
 * flush posted events; callbacks are posted, not called directly. Each callback records lastFrame,
 * the tick time current when it ran. Tests check the spacing between calls, the start/stop
 * results, and that a queued callback is dropped after stop or destruction. The last test covers
 * KKViewController's geometry and its gradient, which is made on demand.
 */
#include "DisplayLink/KKDisplayLink.h"
#include "DisplayLink/KKManualFrameSource.h"
#include "DisplayLink/KKViewController.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <memory>

namespace {

// A display link on a hand-driven display of 600 time units a second.
class KKDisplayLinkTest : public ::testing::Test
{
protected:
    // The link owns the source and display only borrows it, so display is valid while that link
    // lives; each make() call repoints it at the newest source.
    std::unique_ptr<KKDisplayLink> make(int framesPerSecond)
    {
        auto source = std::make_unique<KKManualFrameSource>();
        display = source.get();
        // The callback reads lastFrame when it runs, not when it is queued; run() flushes after
        // every tick, so the recorded value is the tick that caused it.
        return KKDisplayLink::displayLinkWithFramesPerSecond(
            framesPerSecond, nullptr, [this] { calls.push_back(lastFrame); }, std::move(source));
    }

    // Frames every `step` units from `from` to `to`, letting queued callbacks run.
    void run(qint64 from, qint64 to, qint64 step)
    {
        // With kScale 600 a step of 5 units is 1/120 s, and a step of 7 is uneven against the
        // 20-unit thirtieth.
        for (qint64 t = from; t <= to; t += step) {
            lastFrame = t;
            display->tick(t, kScale);
            // Without this flush, posted callbacks would pile up and all record the last tick's
            // time.
            QCoreApplication::sendPostedEvents();
        }
    }

    // 600 units per second, so a thirtieth of a second is 600 / 30 = 20 units.
    static constexpr qint32 kScale = 600;
    KKManualFrameSource *display = nullptr;
    qint64 lastFrame = 0;
    std::vector<qint64> calls;
};

} // namespace

TEST_F(KKDisplayLinkTest, ThirtyPerSecondNeverCallsTwiceWithinAThirtieth)
{
    auto link = make(30);
    ASSERT_TRUE(link);
    ASSERT_TRUE(link->start());
    // From 7 to 1207 in steps of 5 is 241 ticks over two seconds; at 30 per second about 60 calls
    // fit, and the 55 to 61 bound leaves room for phase at the ends.
    run(7, 7 + 2 * kScale, 5); // a 120 Hz display for two seconds
    ASSERT_GE(calls.size(), 55u);
    EXPECT_LE(calls.size(), 61u);
    // Each gap must be at least 600 / 30 = 20 units, so a call on every tick (5 apart) would fail
    // here.
    for (size_t i = 1; i < calls.size(); ++i)
        EXPECT_GE(calls[i] - calls[i - 1], kScale / 30) << i;

    // An uneven display: still never closer than a thirtieth.
    calls.clear();
    // At steps of 7 the nearest allowed gap is three ticks, 21 units; the check divides by kScale
    // to compare in seconds.
    run(1300, 1900, 7);
    for (size_t i = 1; i < calls.size(); ++i)
        EXPECT_GE(double(calls[i] - calls[i - 1]) / kScale, 1.0 / 30) << i;
}

TEST_F(KKDisplayLinkTest, ZeroOrNegativeRateNeverCalls)
{
    // A rate of 0 still starts successfully but yields no calls over three seconds.
    auto link = make(0);
    ASSERT_TRUE(link->start());
    run(0, 3 * kScale, 10);
    EXPECT_TRUE(calls.empty());

    // A negative rate is stored as 0, as framesPerSecond() reports.
    link->setFramesPerSecond(-5);
    EXPECT_EQ(link->framesPerSecond(), 0);
    run(3 * kScale, 4 * kScale, 10);
    EXPECT_TRUE(calls.empty());
}

TEST_F(KKDisplayLinkTest, StartAfterStopAnswersFalse)
{
    // The link can be stopped before it ever started, but once stopped it cannot be started again.
    auto link = make(30);
    EXPECT_FALSE(link->isRunning());
    // Never started: stopping changes nothing.
    EXPECT_TRUE(link->stop());
    EXPECT_TRUE(link->start());
    EXPECT_TRUE(link->isRunning());
    EXPECT_TRUE(link->stop());
    EXPECT_FALSE(link->isRunning());
    EXPECT_FALSE(link->start());
}

TEST_F(KKDisplayLinkTest, AFailedStopKeepsItRunning)
{
    auto link = make(30);
    ASSERT_TRUE(link->start());
    // When the source refuses to stop, stop() answers false and the link still counts as running.
    display->setRefuseStop(true);
    EXPECT_FALSE(link->stop());
    EXPECT_TRUE(link->isRunning());
}

TEST_F(KKDisplayLinkTest, QueuedCallbackAfterStopDoesNotRun)
{
    auto link = make(30);
    ASSERT_TRUE(link->start());
    // A tick at 600 with scale 600 is one second in, so a callback is due and gets posted.
    display->tick(kScale, kScale); // queued, not yet run
    ASSERT_TRUE(link->stop());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(calls.empty());

    // Nor after the link is gone.
    auto other = make(30);
    ASSERT_TRUE(other->start());
    display->tick(kScale, kScale);
    other.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(calls.empty());
}

TEST_F(KKDisplayLinkTest, CallbackRunsOnTheContextGiven)
{
    QObject context;
    auto source = std::make_unique<KKManualFrameSource>();
    KKManualFrameSource *manual = source.get();
    int called = 0;
    auto link = KKDisplayLink::displayLinkWithFramesPerSecond(10, &context, [&] { ++called; }, std::move(source));
    ASSERT_TRUE(link->start());
    manual->tick(600, kScale);
    // Only events posted to context are delivered here, so a count of 1 shows the callback was
    // queued on that object.
    QCoreApplication::sendPostedEvents(&context);
    EXPECT_EQ(called, 1);
}

TEST(KKDisplayLinkCreationTest, NeedsACallbackAndDefaultsToTheScreen)
{
    // A null callback yields no link; with a callback and no source a link is made, with an
    // interval of 1/30 s.
    EXPECT_EQ(KKDisplayLink::displayLinkWithFramesPerSecond(30, nullptr), nullptr);
    auto link = KKDisplayLink::displayLinkWithFramesPerSecond(30, [] {});
    ASSERT_TRUE(link);
    EXPECT_DOUBLE_EQ(link->frameSecondInterval(), 1.0 / 30);
}

TEST(KKViewControllerTest, MakesItsViewOfTheFrameWithALazyGradient)
{
    std::unique_ptr<KKViewController> controller(KKMake<KKViewController>(QRect(10, 20, 300, 200)));
    EXPECT_EQ(controller->geometry(), QRect(10, 20, 300, 200));
    EXPECT_EQ(controller->initialViewFrame(), QRect(10, 20, 300, 200));
    // The controller takes the rect as its geometry and initial frame; the gradient layer does not
    // exist until asked for.
    EXPECT_FALSE(controller->hasGradientLayer());

    // Nothing valid: no layer.
    controller->setGradientLayerColors({});
    // An empty list or only invalid colours do not create the layer.
    controller->setGradientLayerColors({QColor()});
    EXPECT_FALSE(controller->hasGradientLayer());

    // Asking for the layer creates it with two default colours, framed in local coordinates at the
    // view's 300 x 200 size.
    const KKGradientLayer &layer = controller->gradientLayer();
    EXPECT_EQ(layer.colors.size(), 2);
    EXPECT_EQ(layer.frame, QRectF(0, 0, 300, 200));
    const QImage picture = controller->grab().toImage();
    // Lighter at the top.
    EXPECT_GT(picture.pixelColor(150, 2).lightness(), picture.pixelColor(150, 197).lightness());
    EXPECT_NEAR(picture.pixelColor(150, 0).redF(), 0.95, 0.01);

    // Invalid colours are dropped from the list and the valid ones keep their order.
    controller->setGradientLayerColors({QColor(Qt::red), QColor(), QColor(Qt::blue)});
    EXPECT_EQ(controller->gradientLayer().colors, (QList<QColor>{Qt::red, Qt::blue}));

    controller->show();
    // Once shown, a resize carries the layer frame to the new 400 x 100 size.
    controller->resize(400, 100);
    EXPECT_EQ(controller->gradientLayer().frame, QRectF(0, 0, 400, 100));
}
