/*
 * Checks every easing function against tabulated values at six progress points, both called
 * directly and wrapped as a custom QEasingCurve. It then checks the mappings from curve numbers
 * and animation options, the keyframe lists built from a function, and how ZTViewAnimation runs
 * its blocks. The animation tests share the global KKAnimations switch. The ones that turn it on
 * save the old value and put it back, and the last test asserts the switch is off, so it depends
 * on that restore.
 */
#include "Animation/KKAnimations.h"
#include "Base/ZTEasing.h"
#include "Base/ZTViewAnimation.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <cmath>

namespace {

// One table row: a label for failure traces, the function under test, and its outputs in the same
// order as kSamples.
struct EasingCase
{
    const char *name;
    ZTEasingFunction function;
    double expected[6]; // at the sample points below, worked out from the formulas
};

const double kSamples[6] = {0.0, 0.2, 0.5, 0.7, 0.95, 1.0};

// Values are compared within 1e-9, so the QuadraticIn row, for example, requires 0.7 to map to
// 0.49. The Elastic and Back rows go below 0 or above 1 between the ends, so the functions must
// not clamp their output.
const EasingCase kEasingCases[] = {
    {"Linear", ZTEaseLinear, {0.0, 0.2, 0.5, 0.7, 0.95, 1.0}},
    {"QuadraticIn", ZTEaseQuadraticIn, {0.0, 0.04, 0.25, 0.49, 0.9025, 1.0}},
    {"QuadraticOut", ZTEaseQuadraticOut, {0.0, 0.36, 0.75, 0.91, 0.9975, 1.0}},
    {"QuadraticInOut", ZTEaseQuadraticInOut, {0.0, 0.08, 0.5, 0.82, 0.995, 1.0}},
    {"CubicIn", ZTEaseCubicIn, {0.0, 0.008, 0.125, 0.343, 0.857375, 1.0}},
    {"CubicOut", ZTEaseCubicOut, {0.0, 0.488, 0.875, 0.973, 0.999875, 1.0}},
    {"CubicInOut", ZTEaseCubicInOut, {0.0, 0.032, 0.5, 0.892, 0.9995, 1.0}},
    {"QuarticIn", ZTEaseQuarticIn, {0.0, 0.0016, 0.0625, 0.2401, 0.81450625, 1.0}},
    {"QuarticOut", ZTEaseQuarticOut, {0.0, 0.5904, 0.9375, 0.9919, 0.99999375, 1.0}},
    {"QuarticInOut", ZTEaseQuarticInOut, {0.0, 0.0128, 0.5, 0.9352, 0.99995, 1.0}},
    {"QuinticIn", ZTEaseQuinticIn, {0.0, 0.00032, 0.03125, 0.16807, 0.7737809375, 1.0}},
    {"QuinticOut", ZTEaseQuinticOut, {0.0, 0.67232, 0.96875, 0.99757, 0.9999996875, 1.0}},
    {"QuinticInOut", ZTEaseQuinticInOut, {0.0, 0.00512, 0.5, 0.96112, 0.999995, 1.0}},
    {"SineIn", ZTEaseSineIn, {0.0, 0.04894348370484647, 0.29289321881345254, 0.5460095002604533, 0.921540904272155, 1.0}},
    {"SineOut", ZTEaseSineOut, {0.0, 0.3090169943749474, 0.7071067811865475, 0.8910065241883678, 0.996917333733128, 1.0}},
    {"SineInOut", ZTEaseSineInOut, {0.0, 0.09549150281252627, 0.5, 0.7938926261462365, 0.9938441702975689, 1.0}},
    {"CircularIn", ZTEaseCircularIn, {0.0, 0.020204102886728803, 0.1339745962155614, 0.285857157145715, 0.6877501000800801, 1.0}},
    {"CircularOut", ZTEaseCircularOut, {0.0, 0.6, 0.8660254037844386, 0.9539392014169457, 0.998749217771909, 1.0}},
    {"CircularInOut", ZTEaseCircularInOut, {0.0, 0.041742430504416006, 0.5, 0.9, 0.9974937185533099, 1.0}},
    {"ExponentialIn", ZTEaseExponentialIn, {0.0, 0.00390625, 0.03125, 0.125, 0.7071067811865474, 1.0}},
    {"ExponentialOut", ZTEaseExponentialOut, {0.0, 0.75, 0.96875, 0.9921875, 0.998618932067995, 1.0}},
    {"ExponentialInOut", ZTEaseExponentialInOut, {0.0, 0.0078125, 0.5, 0.96875, 0.9990234375, 1.0}},
    {"ElasticIn", ZTEaseElasticIn, {0.0, -0.00316022263427714, -0.022097086912079622, 0.12346104257439217, 0.36946227827088474, 1.0}},
    {"ElasticOut", ZTEaseElasticOut, {0.0, 1.1469463130731186, 1.0220970869120796, 1.0012221442581268, 0.9988224460114711, 1.0}},
    {"ElasticInOut", ZTEaseElasticInOut, {0.0, 0.0074301290335558835, 0.5, 1.0096567810742172, 0.9991298764412223, 1.0}},
    {"BackIn", ZTEaseBackIn, {0.0, -0.10955705045849462, -0.375, -0.2233118960624632, 0.7087622582117805, 1.0}},
    {"BackOut", ZTEaseBackOut, {0.0, 0.9582282018339785, 1.375, 1.2157050983124842, 1.0076967232520115, 1.0}},
    {"BackInOut", ZTEaseBackInOut, {0.0, -0.1582113032590307, 0.5, 1.177316954888546, 1.0149508497187474, 1.0}},
    {"BounceIn", ZTEaseBounceIn, {0.0, 0.08775623268697963, 0.28125, 0.319375, 0.98109375, 1.0}},
    {"BounceOut", ZTEaseBounceOut, {0.0, 0.3025, 0.71875, 0.91675, 0.973, 1.0}},
    {"BounceInOut", ZTEaseBounceInOut, {0.0, 0.1365, 0.5, 0.946, 1.0, 1.0}},
};

} // namespace

TEST(ZTEasingTest, EveryFunctionMatchesItsFormulaAndRunsAsACustomCurve)
{
    // The count pins the table at 31 rows, so a row dropped or added by mistake fails here.
    EXPECT_EQ(std::size(kEasingCases), 31u);
    for (const EasingCase &c : kEasingCases) {
        SCOPED_TRACE(c.name);
        // The wrapped curve must be of type Custom and give the same numbers as the plain
        // function, which the inner loop checks for both.
        const QEasingCurve curve = ZTEasingCurve(c.function);
        EXPECT_EQ(curve.type(), QEasingCurve::Custom);
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(c.function(kSamples[i]), c.expected[i], 1e-9) << "p = " << kSamples[i];
            EXPECT_NEAR(curve.valueForProgress(kSamples[i]), c.expected[i], 1e-9) << "p = " << kSamples[i];
        }
    }
}

TEST(ZTEasingTest, CurveNumbersAndAnimationOptions)
{
    // Each curve number maps to a fixed function, and a number far out of range (1000) lands on
    // CircularIn, as 6 does.
    EXPECT_EQ(ZTEasingFunctionFromCurve(0), &ZTEaseCircularOut);
    EXPECT_EQ(ZTEasingFunctionFromCurve(2), &ZTEaseCircularInOut);
    EXPECT_EQ(ZTEasingFunctionFromCurve(3), &ZTEaseBounceIn);
    EXPECT_EQ(ZTEasingFunctionFromCurve(5), &ZTEaseSineIn);
    EXPECT_EQ(ZTEasingFunctionFromCurve(6), &ZTEaseCircularIn);
    EXPECT_EQ(ZTEasingFunctionFromCurve(1000), &ZTEaseCircularIn);
    // 0 and anything above 4 are the default curve; 1 is linear.
    EXPECT_EQ(ZTEasingCurveWithAnimationOption(0), ZTEasingCurveWithAnimationOption(5));
    EXPECT_NEAR(ZTEasingCurveWithAnimationOption(1).valueForProgress(0.3), 0.3, 1e-9);
    EXPECT_LT(ZTEasingCurveWithAnimationOption(2).valueForProgress(0.3), 0.3); // ease in starts slow
    EXPECT_GT(ZTEasingCurveWithAnimationOption(3).valueForProgress(0.3), 0.3); // ease out starts fast
}

// A count of 0 gives no frames and a count of 1 gives only the target. Otherwise frame i samples
// progress i / (count - 1), so the first frame is the source plus the span times function(0) and
// the last frame is the target itself.
TEST(ZTEasingTest, KeyframeListsStartAtTheSourceAndEndExactlyAtTheTarget)
{
    EXPECT_TRUE(RuvoEasing::calculateFrameFromValue(0, 10, ZTEaseLinear, 0).empty());
    EXPECT_EQ(RuvoEasing::calculateFrameFromValue(3, 7, ZTEaseLinear, 1), std::vector<double>({7}));

    // Exponential-out meets its exact-1 guard only at progress exactly 1.
    for (ZTEasingFunction function : {ZTEaseExponentialOut, ZTEaseCircularOut, ZTEaseBounceOut, ZTEaseElasticIn}) {
        // From 100 to 400 the span is 300, and frame 15 of 30 samples progress 15/29, so it must
        // equal 100 + 300 * function(15/29).
        const auto values = RuvoEasing::calculateFrameFromValue(100, 400, function, 30);
        ASSERT_EQ(values.size(), 30u);
        EXPECT_DOUBLE_EQ(values.front(), 100 + 300 * function(0));
        // Compared exactly, not within a tolerance, so the last frame has to be the target value
        // itself.
        EXPECT_EQ(values.back(), 400.0);
        EXPECT_NEAR(values[15], 100 + 300 * function(15.0 / 29.0), 1e-9);
    }
    const auto points = RuvoEasing::calculateFrameFromPoint({0, 10}, {200, -50}, ZTEaseExponentialOut, 30);
    EXPECT_EQ(points.front(), QPointF(0, 10));
    EXPECT_EQ(points.back(), QPointF(200, -50));
    // With 3 frames the progress steps are 0, 0.5 and 1, and QuadraticIn(0.5) is 0.25. The middle
    // size is therefore 10 + 10 * 0.25 = 12.5 wide and 10 + 30 * 0.25 = 17.5 high.
    const auto sizes = RuvoEasing::calculateFrameFromSize({10, 10}, {20, 40}, ZTEaseQuadraticIn, 3);
    EXPECT_EQ(sizes, std::vector<QSizeF>({{10, 10}, {12.5, 17.5}, {20, 40}}));
}

// A zero duration must run the animations block and then the completion block before the call
// returns. Animations are switched on so that the zero duration, not the global switch, causes the
// immediate run.
TEST(ZTViewAnimationTest, ZeroDurationRunsAnimationsThenCompletionAtOnce)
{
    const bool was = KKAnimations::enabled();
    KKAnimations::setEnabled(true);
    QStringList order;
    ZTViewAnimation::animateWithDuration(0, 2, [&] { order << "animations"; }, [&] { order << "completion"; });
    EXPECT_EQ(order, QStringList({"animations", "completion"}));
    // No blocks at all is fine.
    ZTViewAnimation::animateWithDuration(0, {}, {});
    KKAnimations::setEnabled(was);
}

TEST(ZTViewAnimationTest, PositionAnimationEndsExactlyAtItsTarget)
{
    const bool was = KKAnimations::enabled();
    KKAnimations::setEnabled(true);
    QWidget parent;
    parent.resize(300, 200);
    auto *view = new QWidget(&parent);
    view->setGeometry(0, 0, 50, 50);
    bool finished = false;
    int calls = 0;
    // A 0.03 second move from (0, 0) to an odd target, so any rounding along the eased path would
    // show in the final position.
    ZTViewAnimation::animatePosition(view, 0.03, QPointF(0, 0), QPointF(173, 41), [&](bool done) {
        finished = done;
        ++calls;
    });
    // The completion must not run synchronously. It fires only from the event loop, which qWaitFor
    // spins for up to 2000 ms.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 2000));
    EXPECT_TRUE(finished);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(view->pos(), QPoint(173, 41));
    KKAnimations::setEnabled(was);
}

TEST(ZTViewAnimationTest, WithAnimationsOffEndStatesApplyAtOnce)
{
    // With animations off, every call below applies its end state before returning.
    ASSERT_FALSE(KKAnimations::enabled());
    QWidget view;
    std::vector<double> applied;
    bool done = false;
    // Even with a 5 second duration and 30 frames, only the final value 1.0 is applied, and the
    // completion reports true at once.
    ZTViewAnimation::animateValue(&view, 5.0, 0, 1, ZTEaseBounceOut, 30, [&](double v) { applied.push_back(v); },
                                  [&](bool finished) { done = finished; });
    EXPECT_EQ(applied, std::vector<double>({1.0}));
    EXPECT_TRUE(done);
    ZTViewAnimation::animateOpacity(&view, 1.0, 1.0, 0.4);
    EXPECT_NEAR(ZTViewAnimation::opacity(&view), 0.4, 1e-9);
    ZTViewAnimation::animateOpacity(&view, 1.0, 0.4, 1.0);
    EXPECT_EQ(view.graphicsEffect(), nullptr); // fully opaque again: no effect left behind
}
