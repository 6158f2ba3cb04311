/*
 * Tests the key-frame math, the layer animation factories and their completion delegate, the
 * per-view layer that holds animations under keys, and animateWithDuration. With animations off,
 * as the test main leaves them, each animation here ends at once and its completion runs before
 * the call returns. Tests that need real timing turn animations on with AnimationsOn and wait on
 * the event loop with QTest::qWaitFor, for up to two seconds.
 */
#include "Animation/KKAnimations.h"
#include "Animation/KKKeyFrames.h"
#include "Animation/KKLayerAnimation.h"
#include "Animation/KKViewAnimation.h"
#include "Animation/KKViewLayer.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>
#include <cmath>

namespace {

// Turns animations on for one test (the test main turns them off).
class AnimationsOn
{
public:
    // The destructor restores the off state. A failing ASSERT returns from the test body, so the
    // next test still starts with animations off.
    AnimationsOn() { KKAnimations::setEnabled(true); }
    ~AnimationsOn() { KKAnimations::setEnabled(false); }
};

} // namespace

TEST(KKKeyFramesTest, CountsZeroAndOne)
{
    // A count of zero gives no frames, and a count of one gives only the start value, not the end.
    EXPECT_TRUE(KKKeyFrames::calculateFrameFromPoint({0, 0}, {100, 0}, 0).empty());
    EXPECT_TRUE(KKKeyFrames::calculateScaleFromValue(0, 1, 0).empty());
    EXPECT_EQ(KKKeyFrames::calculateFrameFromPoint({3, 4}, {100, 0}, 1), std::vector<QPointF>{QPointF(3, 4)});
    EXPECT_EQ(KKKeyFrames::calculateScaleFromValue(0.5, 1, 1), std::vector<float>{0.5f});
}

TEST(KKKeyFramesTest, MoveFramesEaseOutCircularly)
{
    const auto frames = KKKeyFrames::calculateFrameFromPoint({0, 0}, {100, 0}, 30);
    ASSERT_EQ(frames.size(), 30u);
    EXPECT_EQ(frames[0], QPointF(0, 0));
    // Frame i sits at t = i/29, and circular ease-out gives sqrt(t(2 - t)). So frame 1 is 100 *
    // sqrt((1/29)(2 - 1/29)), about 26.0, already a quarter of the way.
    EXPECT_NEAR(frames[1].x(), 100 * std::sqrt((2 - 1.0 / 29) / 29), 1e-9);
    EXPECT_NEAR(frames[1].x(), 26.0, 0.1);
    EXPECT_NEAR(frames[29].x(), 100, 1e-6);
    EXPECT_EQ(frames[29].y(), 0);
    const auto diagonal = KKKeyFrames::calculateFrameFromPoint({10, 20}, {-10, 60}, 30);
    EXPECT_NEAR(diagonal[29].x(), -10, 1e-6);
    EXPECT_NEAR(diagonal[29].y(), 60, 1e-6);
}

TEST(KKKeyFramesTest, ScaleFramesBounceWithoutOvershoot)
{
    const auto frames = KKKeyFrames::calculateScaleFromValue(0, 1, 30);
    ASSERT_EQ(frames.size(), 30u);
    EXPECT_EQ(frames[0], 0.0f);
    // Frame 11 is at t = 11/29, about 0.379, just past the first touch of 1 at 4/11. Frame 16 is
    // at about 0.552, near 6/11, where the curve reads 0.7.
    EXPECT_NEAR(frames[11], 0.95, 0.01);
    EXPECT_NEAR(frames[16], 0.70, 0.01);
    EXPECT_NEAR(frames[29], 1.0, 1e-5);
    // Every frame stays at or under the end value, allowing for float rounding, so the bounce
    // never overshoots.
    for (float value : frames)
        EXPECT_LE(value, 1.0f + 1e-5f);
    struct Case { double t; double e; };
    // The pinned points are 0 at the start, 1 at 4/11 and at 8/11, 0.7 at 6/11 between them, and 1
    // at 0.9 and at the end.
    for (const Case c : {Case{0, 0}, {4.0 / 11, 1}, {8.0 / 11, 1}, {0.9, 1}, {1, 1}, {0.5454545454545454, 0.7}})
        EXPECT_NEAR(KKKeyFrames::bounceEaseOut(c.t), c.e, 1e-6) << c.t;
}

TEST(KKLayerAnimationTest, FactoriesBuildWhatTheySay)
{
    const auto move = KKLayerAnimation::moveGroup(0.3, {0, 0}, {100, 0});
    EXPECT_EQ(move.kind, KKLayerAnimation::Kind::Group);
    EXPECT_EQ(move.duration, 0.3);
    EXPECT_TRUE(move.fillForwards);
    EXPECT_FALSE(move.removedOnCompletion);
    EXPECT_EQ(move.delegate, nullptr); // no completion, no delegate
    ASSERT_EQ(move.animations.size(), 1u);
    EXPECT_EQ(move.animations[0].keyPath, QStringLiteral("position"));
    EXPECT_EQ(move.animations[0].values.size(), 30u);
    EXPECT_EQ(move.animations[0].duration, 0); // spread over the group's time

    const auto scaleFade = KKLayerAnimation::scaleAndFadeGroup(0.5, 0.5, 1, 0, 1, [](bool) {});
    ASSERT_EQ(scaleFade.animations.size(), 2u);
    EXPECT_EQ(scaleFade.animations[0].keyPath, QStringLiteral("transform.scale"));
    EXPECT_EQ(scaleFade.animations[0].values[0].typeId(), QMetaType::Float);
    EXPECT_EQ(scaleFade.animations[1].keyPath, QStringLiteral("opacity"));
    EXPECT_EQ(scaleFade.animations[1].toValue, QVariant(1.0f));
    EXPECT_NE(scaleFade.delegate, nullptr);

    const auto fade = KKLayerAnimation::opacity(0.2, 1, 0);
    EXPECT_EQ(fade.kind, KKLayerAnimation::Kind::Basic);
    EXPECT_TRUE(fade.fillForwards);
    EXPECT_FALSE(fade.removedOnCompletion);

    // A repeating rotation gets 3.4028235e38, the largest finite float, as its repeat count. A
    // single rotation repeats once and is not held after it ends.
    EXPECT_EQ(KKLayerAnimation::rotation(1, 6.28, 0, true).repeatCount, 3.4028235e38);
    EXPECT_EQ(KKLayerAnimation::rotation(1, 6.28, 0, false).repeatCount, 1);
    EXPECT_FALSE(KKLayerAnimation::rotation(1, 6.28, 0, false).fillForwards);
}

TEST(KKLayerAnimationTest, DelegateCompletesOnce)
{
    int calls = 0;
    bool flag = false;
    auto delegate = KKCAAnimationDelegate::delegateWithCompletionBlock([&](bool finished) {
        ++calls;
        flag = finished;
    });
    // The second stop is ignored. The block runs once, with the first stop's flag, and afterwards
    // the delegate holds no completion.
    delegate->animationDidStop(true);
    delegate->animationDidStop(false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(flag);
    EXPECT_FALSE(delegate->hasCompletion());
}

TEST(KKViewLayerTest, HeldAnimationsKeepTheLastFrameUntilRemoved)
{
    QWidget parent;
    QWidget *view = new QWidget(&parent);
    view->setGeometry(0, 0, 50, 20);
    std::vector<bool> completions;
    // With the flag after the key set to false, the finished move stays on the layer under "push"
    // and holds its last frame at (100, 0). With true, in the second call below, nothing stays and
    // the view is back at its model position.
    KKViewAnimation::addMove(view, 0.3, {0, 0}, {100, 0}, QStringLiteral("push"), false,
                             [&](bool finished) { completions.push_back(finished); });
    // Animations are off here: the end comes at once.
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(view->pos(), QPoint(100, 0));
    KKViewLayer *layer = KKViewLayer::layerOf(view);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->hasAnimationForKey(QStringLiteral("push")));
    KKViewAnimation::removeCAAnimationForKey(view, QStringLiteral("push"));
    EXPECT_EQ(view->pos(), QPoint(0, 0)); // back to the model value
    // Removing a finished animation does not run its completion a second time.
    EXPECT_EQ(completions.size(), 1u);

    KKViewAnimation::addMove(view, 0.3, {0, 0}, {100, 0}, QStringLiteral("pop"), true);
    EXPECT_FALSE(layer->hasAnimationForKey(QStringLiteral("pop")));
    EXPECT_EQ(view->pos(), QPoint(0, 0));
}

TEST(KKViewLayerTest, ModelSetDuringAnAnimationShowsWhenItEnds)
{
    QWidget parent;
    QWidget *view = new QWidget(&parent);
    view->setGeometry(0, 0, 50, 20);
    KKViewAnimation::addMove(view, 0.3, {0, 0}, {100, 0}, QStringLiteral("push"), false);
    // The model moves to the end while the animation still holds, so after removal the view stays
    // at (100, 0) instead of jumping back.
    KKViewLayer::layerOf(view)->setPosition({100, 0});
    KKViewAnimation::removeAllCAAnimations(view);
    EXPECT_EQ(view->pos(), QPoint(100, 0));
}

TEST(KKViewLayerTest, ScaleAndRotationCentreTheLayer)
{
    QWidget parent;
    QWidget *view = new QWidget(&parent);
    view->setGeometry(10, 10, 40, 20);
    KKViewAnimation::addScale(view, 0.3, 0.5, 1, QStringLiteral("pop"), false);
    KKViewLayer *layer = KKViewLayer::layerOf(view);
    // A scale centres the anchor, and the position becomes the centre of the geometry: (10 + 40/2,
    // 10 + 20/2) = (30, 20). The widget geometry is untouched, and with animations off the scale
    // has already reached 1.
    EXPECT_EQ(layer->anchorPoint(), QPointF(0.5, 0.5));
    EXPECT_EQ(layer->position(), QPointF(30, 20));
    EXPECT_EQ(view->geometry(), QRect(10, 10, 40, 20));
    EXPECT_NEAR(layer->presentationScale(), 1, 1e-5);
    KKViewAnimation::addLoopRotate(view, QStringLiteral("spin"));
    EXPECT_TRUE(layer->hasAnimationForKey(QStringLiteral("spin")));
    KKViewAnimation::removeCAAnimationForKey(view, QStringLiteral("spin"));
    EXPECT_FALSE(layer->hasAnimationForKey(QStringLiteral("spin")));
}

TEST(KKViewLayerTest, RemovalNeedsALayerAndMakesNone)
{
    QWidget view;
    // Removing animations from a view that never had a layer is allowed and creates no layer.
    KKViewAnimation::removeAllCAAnimations(&view);
    KKViewAnimation::removeCAAnimationForKey(&view, QStringLiteral("x"));
    EXPECT_EQ(KKViewLayer::layerOf(&view), nullptr);
}

TEST(KKViewLayerTest, RunningAnimationsEndOnceAndRemovalReportsUnfinished)
{
    AnimationsOn on;
    QWidget parent;
    QWidget *view = new QWidget(&parent);
    view->setGeometry(0, 0, 50, 20);
    std::vector<bool> ends;
    KKViewAnimation::addFade(view, 0.03, 1, 0, QStringLiteral("fade"), [&](bool finished) { ends.push_back(finished); });
    EXPECT_TRUE(ends.empty());
    // The 30 ms fade ends on the event loop, not during addFade, so the test waits up to 2000 ms
    // for its completion.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ends.empty(); }, 2000));
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_NEAR(KKViewLayer::layerOf(view)->presentationOpacity(), 0, 1e-6); // held

    std::vector<bool> moved;
    KKViewAnimation::addMove(view, 5, {0, 0}, {100, 0}, QStringLiteral("push"), false,
                             [&](bool finished) { moved.push_back(finished); });
    // Removing a running 5 s move reports it unfinished, once, and puts the view back at its model
    // position.
    KKViewAnimation::removeCAAnimationForKey(view, QStringLiteral("push"));
    EXPECT_EQ(moved, std::vector<bool>{false});
    EXPECT_EQ(view->pos(), QPoint(0, 0));
}

TEST(KKViewAnimationTest, ZeroDurationRunsBothAtOnce)
{
    QWidget view;
    std::vector<std::string> order;
    KKViewAnimation::animateWithDuration(
        0,
        [&](KKViewAnimation::Context &context) {
            order.push_back("animations");
            context.animate(&view, "windowOpacity", 0.5);
        },
        [&] { order.push_back("completion"); });
    // The block and the completion both ran before the call returned, and the property already
    // holds its new value. The 0.01 tolerance allows the window opacity to be stored inexactly.
    EXPECT_EQ(order, (std::vector<std::string>{"animations", "completion"}));
    EXPECT_NEAR(view.windowOpacity(), 0.5, 0.01);

    bool done = false;
    // A null animations block is allowed, and the completion still runs.
    KKViewAnimation::animateWithDuration(0, nullptr, [&] { done = true; });
    EXPECT_TRUE(done);
    done = false;
    KKViewAnimation::animateWithDuration(0.3, nullptr, [&] { done = true; }); // animations off: at once
    EXPECT_TRUE(done);
}

TEST(KKViewAnimationTest, OtherDurationsGlideAndCompleteAfterwards)
{
    AnimationsOn on;
    QWidget view;
    view.setGeometry(0, 0, 40, 40);
    bool done = false;
    KKViewAnimation::animateWithDuration(
        0.03, [&](KKViewAnimation::Context &context) { context.animate(&view, "pos", QPoint(30, 0)); },
        [&] { done = true; });
    // With a 30 ms duration and animations on, the completion waits until the glide ends, when the
    // view sits at (30, 0).
    EXPECT_FALSE(done);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 2000));
    EXPECT_EQ(view.pos(), QPoint(30, 0));

    done = false;
    KKViewAnimation::animateWithDuration(0.02, nullptr, [&] { done = true; });
    // Even with no block, a nonzero duration with animations on delays the completion to the event
    // loop.
    EXPECT_FALSE(done);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 2000));
}
