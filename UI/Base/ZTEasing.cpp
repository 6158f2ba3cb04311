/*
 * Defines the easing functions, each mapping progress p to an eased fraction, plus the adapters
 * built on them. ZTEasingCurve wraps one function in a custom QEasingCurve, while
 * ZTEasingFunctionFromCurve and ZTEasingCurveWithAnimationOption turn numeric codes into functions
 * or curves. RuvoEasing builds keyframe lists through the shared frames template. In that
 * template, progressOfFrame spaces progress evenly, the easing function bends it, and a per-type
 * mix lambda interpolates from the start value toward the target, with the last frame forced to be
 * the target itself.
 */
#include "Base/ZTEasing.h"

#include <cmath>

namespace {

// Shared by the sine, back and elastic curves below; kThirteenHalfPi is the sine frequency factor
// of the three elastic curves.
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;
constexpr double kThirteenHalfPi = 20.420352248333657;

} // namespace

double ZTEaseLinear(double p)
{
    return p;
}

double ZTEaseQuadraticIn(double p)
{
    return p * p;
}

double ZTEaseQuadraticOut(double p)
{
    // Equals 1 - (1 - p)², so it starts steep and flattens toward the end; p = 0.5 gives 0.75.
    return -(p * (p - 2));
}

double ZTEaseQuadraticInOut(double p)
{
    // The two halves meet at p = 0.5, where both give 0.5, so the curve has no jump.
    if (p < 0.5)
        return 2 * p * p;
    return (-2 * p * p) + (4 * p) - 1;
}

double ZTEaseCubicIn(double p)
{
    return p * p * p;
}

double ZTEaseCubicOut(double p)
{
    // Shifting the cubic down by one step makes p = 0 give (-1)³ + 1 = 0 and p = 1 give 1.
    const double f = p - 1;
    return f * f * f + 1;
}

double ZTEaseCubicInOut(double p)
{
    if (p < 0.5)
        return 4 * p * p * p;
    const double f = 2 * p - 2;
    return 0.5 * f * f * f + 1;
}

double ZTEaseQuarticIn(double p)
{
    return p * p * p * p;
}

double ZTEaseQuarticOut(double p)
{
    const double f = p - 1;
    // f³·(1 - p) equals -f⁴, so this is 1 - (p - 1)⁴.
    return f * f * f * (1 - p) + 1;
}

double ZTEaseQuarticInOut(double p)
{
    if (p < 0.5)
        return 8 * p * p * p * p;
    const double f = p - 1;
    return -8 * f * f * f * f + 1;
}

double ZTEaseQuinticIn(double p)
{
    return p * p * p * p * p;
}

double ZTEaseQuinticOut(double p)
{
    const double f = p - 1;
    return f * f * f * f * f + 1;
}

double ZTEaseQuinticInOut(double p)
{
    if (p < 0.5)
        return 16 * p * p * p * p * p;
    const double f = 2 * p - 2;
    return 0.5 * f * f * f * f * f + 1;
}

double ZTEaseSineIn(double p)
{
    // At p = 0 this is sin(-π/2) + 1 = 0; at p = 1 it is sin(0) + 1 = 1.
    return std::sin((p - 1) * kHalfPi) + 1;
}

double ZTEaseSineOut(double p)
{
    return std::sin(p * kHalfPi);
}

double ZTEaseSineInOut(double p)
{
    return 0.5 * (1 - std::cos(p * kPi));
}

double ZTEaseCircularIn(double p)
{
    // A quarter-circle arc; for p beyond ±1 the square-root argument goes negative and the result
    // is NaN.
    return 1 - std::sqrt(1 - p * p);
}

double ZTEaseCircularOut(double p)
{
    return std::sqrt((2 - p) * p);
}

double ZTEaseCircularInOut(double p)
{
    if (p < 0.5)
        return 0.5 * (1 - std::sqrt(1 - 4 * (p * p)));
    return 0.5 * (std::sqrt(-((2 * p) - 3) * ((2 * p) - 1)) + 1);
}

double ZTEaseExponentialIn(double p)
{
    // p = 0 returns exactly 0, because the formula alone would give 2^-10 (about 0.001) and the
    // animation would not start at its origin.
    return p == 0.0 ? p : std::pow(2, 10 * (p - 1));
}

double ZTEaseExponentialOut(double p)
{
    // p = 1 returns exactly 1 rather than 1 - 2^-10, so the animation lands on its target.
    return p == 1.0 ? p : 1 - std::pow(2, -10 * p);
}

double ZTEaseExponentialInOut(double p)
{
    // Both ends are returned exactly, for the same reason as the in and out variants.
    if (p == 0.0 || p == 1.0)
        return p;
    if (p < 0.5)
        return 0.5 * std::pow(2, (20 * p) - 10);
    return -0.5 * std::pow(2, (-20 * p) + 10) + 1;
}

double ZTEaseElasticIn(double p)
{
    // A sine oscillation scaled by a growing power of two, so the swings stay tiny near p = 0 and
    // widen toward p = 1; p = 0 gives 0.
    return std::sin(kThirteenHalfPi * p) * std::pow(2, 10 * (p - 1));
}

double ZTEaseElasticOut(double p)
{
    return std::sin(-kThirteenHalfPi * (p + 1)) * std::pow(2, -10 * p) + 1;
}

double ZTEaseElasticInOut(double p)
{
    if (p < 0.5)
        return 0.5 * std::sin(kThirteenHalfPi * (2 * p)) * std::pow(2, 10 * ((2 * p) - 1));
    return 0.5 * (std::sin(-kThirteenHalfPi * ((2 * p - 1) + 1)) * std::pow(2, -10 * (2 * p - 1)) + 2);
}

double ZTEaseBackIn(double p)
{
    // Subtracting p·sin(pπ) first pulls the value below 0: p = 0.5 gives 0.125 - 0.5 = -0.375, and
    // p = 1 comes back to 1.
    return p * p * p - p * std::sin(p * kPi);
}

double ZTEaseBackOut(double p)
{
    const double f = 1 - p;
    // This mirrors BackIn: f runs from 1 down to 0, so the value overshoots above 1 before
    // settling at 1.
    return 1 - (f * f * f - f * std::sin(f * kPi));
}

double ZTEaseBackInOut(double p)
{
    if (p < 0.5) {
        const double f = 2 * p;
        return 0.5 * (f * f * f - f * std::sin(f * kPi));
    }
    const double f = 1 - (2 * p - 1);
    return 0.5 * (1 - (f * f * f - f * std::sin(f * kPi))) + 0.5;
}

double ZTEaseBounceIn(double p)
{
    // Bounce in is bounce out reflected in both axes, so the bounces come at the start.
    return 1 - ZTEaseBounceOut(1 - p);
}

double ZTEaseBounceOut(double p)
{
    // Four parabolic arcs, split at 4/11, 8/11 and 9/10, each starting where the previous one
    // ends; at p = 1 the last arc gives 10.8 - 20.52 + 10.72 = 1.
    if (p < 4 / 11.0)
        return (121 * p * p) / 16.0;
    if (p < 8 / 11.0)
        return (363 / 40.0 * p * p) - (99 / 10.0 * p) + 17 / 5.0;
    if (p < 9 / 10.0)
        return (4356 / 361.0 * p * p) - (35442 / 1805.0 * p) + 16061 / 1805.0;
    return (54 / 5.0 * p * p) - (513 / 25.0 * p) + 268 / 25.0;
}

double ZTEaseBounceInOut(double p)
{
    // Each half runs a whole bounce curve at double speed and is scaled into half the range, with
    // the second half raised by 0.5.
    if (p < 0.5)
        return 0.5 * ZTEaseBounceIn(p * 2);
    return 0.5 * ZTEaseBounceOut(p * 2 - 1) + 0.5;
}

QEasingCurve ZTEasingCurve(ZTEasingFunction function)
{
    QEasingCurve curve(QEasingCurve::Custom);
    // A null function falls back to linear, so the curve is never left without a function to call.
    curve.setCustomType(function ? function : ZTEaseLinear);
    return curve;
}

ZTEasingFunction ZTEasingFunctionFromCurve(unsigned curve)
{
    switch (curve) {
    case 0:
        return ZTEaseCircularOut;
    case 1:
        return ZTEaseCircularIn;
    case 2:
        return ZTEaseCircularInOut;
    case 3:
        return ZTEaseBounceIn;
    case 4:
        return ZTEaseElasticIn;
    case 5:
        return ZTEaseSineIn;
    default:
        return ZTEaseCircularIn;
    }
}

QEasingCurve ZTEasingCurveWithAnimationOption(unsigned option)
{
    // The control points of the platform's named timing functions.
    auto bezier = [](QPointF c1, QPointF c2) {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        // Each curve is one cubic segment from (0, 0) to (1, 1), shaped only by its two control
        // points.
        curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
        return curve;
    };
    switch (option) {
    case 1:
        return QEasingCurve(QEasingCurve::Linear);
    case 2:
        return bezier({0.42, 0.0}, {1.0, 1.0});
    case 3:
        return bezier({0.0, 0.0}, {0.58, 1.0});
    case 4:
        return bezier({0.42, 0.0}, {0.58, 1.0});
    default:
        return bezier({0.25, 0.1}, {0.25, 1.0});
    }
}

double RuvoEasing::progressOfFrame(unsigned index, unsigned frameCount)
{
    // One frame or fewer, and the last index or any index past it, report 1; this also avoids
    // dividing by zero. For frameCount 5, indices 0 to 4 give 0, 0.25, 0.5, 0.75 and 1.
    if (frameCount <= 1 || index + 1 >= frameCount)
        return 1.0;
    return double(index) / double(frameCount - 1);
}

namespace {

// Shared by the three keyframe builders: mix turns an eased fraction into a value of type T, and a
// frameCount of 0 returns an empty list.
template <class T, class Mix>
std::vector<T> frames(ZTEasingFunction function, unsigned frameCount, const T &to, Mix mix)
{
    std::vector<T> list;
    list.reserve(frameCount);
    if (!function)
        function = ZTEaseLinear;
    for (unsigned i = 0; i < frameCount; ++i) {
        // The last frame is the target itself, whatever the curve's rounding.
        if (i + 1 == frameCount)
            list.push_back(to);
        else
            list.push_back(mix(function(RuvoEasing::progressOfFrame(i, frameCount))));
    }
    return list;
}

} // namespace

std::vector<double> RuvoEasing::calculateFrameFromValue(double from, double to, ZTEasingFunction function,
                                                        unsigned frameCount)
{
    // Linear interpolation: an eased fraction of 0 gives from and 1 gives to, so going from 0 to
    // 100 with a fraction of 0.25 gives 25. Overshooting curves give values past either end.
    return frames<double>(function, frameCount, to, [&](double f) { return f * (to - from) + from; });
}

std::vector<QPointF> RuvoEasing::calculateFrameFromPoint(QPointF from, QPointF to, ZTEasingFunction function,
                                                         unsigned frameCount)
{
    return frames<QPointF>(function, frameCount, to, [&](double f) {
        // Each axis is interpolated independently with the same eased fraction.
        return QPointF(f * (to.x() - from.x()) + from.x(), f * (to.y() - from.y()) + from.y());
    });
}

std::vector<QSizeF> RuvoEasing::calculateFrameFromSize(QSizeF from, QSizeF to, ZTEasingFunction function,
                                                       unsigned frameCount)
{
    return frames<QSizeF>(function, frameCount, to, [&](double f) {
        // Width and height follow the same eased fraction, as the point builder does with x and y.
        return QSizeF(f * (to.width() - from.width()) + from.width(),
                      f * (to.height() - from.height()) + from.height());
    });
}
