#pragma once

#include <QEasingCurve>
#include <QPointF>
#include <QSizeF>
#include <vector>

// The easing library: each function maps progress p (0 at the start, 1 at the
// end) to the eased fraction of the distance. Elastic, back and bounce curves
// overshoot 0..1 on the way.
using ZTEasingFunction = double (*)(double);

double ZTEaseLinear(double p);
double ZTEaseQuadraticIn(double p);
double ZTEaseQuadraticOut(double p);
double ZTEaseQuadraticInOut(double p);
double ZTEaseCubicIn(double p);
double ZTEaseCubicOut(double p);
double ZTEaseCubicInOut(double p);
double ZTEaseQuarticIn(double p);
double ZTEaseQuarticOut(double p);
double ZTEaseQuarticInOut(double p);
double ZTEaseQuinticIn(double p);
double ZTEaseQuinticOut(double p);
double ZTEaseQuinticInOut(double p);
double ZTEaseSineIn(double p);
double ZTEaseSineOut(double p);
double ZTEaseSineInOut(double p);
double ZTEaseCircularIn(double p);
double ZTEaseCircularOut(double p);
double ZTEaseCircularInOut(double p);
double ZTEaseExponentialIn(double p);
double ZTEaseExponentialOut(double p);
double ZTEaseExponentialInOut(double p);
double ZTEaseElasticIn(double p);
double ZTEaseElasticOut(double p);
double ZTEaseElasticInOut(double p);
double ZTEaseBackIn(double p);
double ZTEaseBackOut(double p);
double ZTEaseBackInOut(double p);
double ZTEaseBounceIn(double p);
double ZTEaseBounceOut(double p);
double ZTEaseBounceInOut(double p);

// A QEasingCurve of the custom type that runs `function`.
QEasingCurve ZTEasingCurve(ZTEasingFunction function);

// The curve numbers of the older screens: 0 circular out, 1 circular in,
// 2 circular in-out, 3 bounce in, 4 elastic in, 5 sine in; any other number
// circular in.
ZTEasingFunction ZTEasingFunctionFromCurve(unsigned curve);

// The timing of implicit-animation groups: 1 linear, 2 ease in, 3 ease out,
// 4 ease in-out, 0 and anything above 4 the default curve.
QEasingCurve ZTEasingCurveWithAnimationOption(unsigned option);

// Keyframe lists: `frameCount` values spaced evenly in progress from `from`
// to `to`, eased by `function`. The list ends exactly at `to` (one frame is
// the target itself; none is an empty list), so an animation built on it
// settles where it was asked to.
class RuvoEasing
{
public:
    static std::vector<double> calculateFrameFromValue(double from, double to, ZTEasingFunction function,
                                                       unsigned frameCount);
    static std::vector<QPointF> calculateFrameFromPoint(QPointF from, QPointF to, ZTEasingFunction function,
                                                        unsigned frameCount);
    static std::vector<QSizeF> calculateFrameFromSize(QSizeF from, QSizeF to, ZTEasingFunction function,
                                                      unsigned frameCount);

    // The progress of frame `index` of `frameCount`: index / (frameCount - 1),
    // exactly 1 for the last frame.
    static double progressOfFrame(unsigned index, unsigned frameCount);
};
