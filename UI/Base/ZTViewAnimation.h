#pragma once

#include "Base/ZTEasing.h"

#include <QPointF>
#include <functional>

class QObject;
class QWidget;

// The view animations of the older screens. Easing is baked into an evenly
// spaced keyframe list (RuvoEasing) and played back linearly, so every
// animation ends exactly at its target. With animations off (KKAnimations) or
// a zero duration the end state is applied at once and the completion runs
// synchronously. Unlike layer animations these move the widget itself: the
// end state is the widget's real state, not an overlay.
namespace ZTViewAnimation {

using Completion = std::function<void(bool finished)>;

// Groups: the animations block sets the end state; the completion follows
// after `seconds` (at once for exactly 0, or with animations off). `context`
// guards the delayed completion: it is dropped when the context dies.
void animateWithDuration(double seconds, const std::function<void()> &animations,
                         const std::function<void()> &completion = {}, QObject *context = nullptr);
void animateWithDuration(double seconds, unsigned option, const std::function<void()> &animations,
                         const std::function<void()> &completion = {}, QObject *context = nullptr);
// The same, started after `delay` seconds on the event loop.
void animateWithDuration(double seconds, double delay, unsigned option, const std::function<void()> &animations,
                         const std::function<void()> &completion = {}, QObject *context = nullptr);

// Any value through a keyframe list of `frameCount` frames; `apply` receives
// each value, the last one exactly `to`. `context` owns the running animation.
void animateValue(QObject *context, double seconds, double from, double to, ZTEasingFunction function,
                  unsigned frameCount, const std::function<void(double)> &apply, const Completion &completion = {});

// The widget's position (its top-left corner in the parent) with circular-out
// easing, 30 frames.
void animatePosition(QWidget *view, double seconds, QPointF from, QPointF to, const Completion &completion = {});
// The widget's opacity; an opacity of 1 at the end removes the effect again.
void animateOpacity(QWidget *view, double seconds, double from, double to, const Completion &completion = {});
void animatePositionAndOpacity(QWidget *view, double seconds, QPointF from, QPointF to, double fromOpacity,
                               double toOpacity, const Completion &completion = {});
// The scale views that can draw scaled read from their property "ztScale"
// (ZTButton does), with circular in-out easing over seconds x 30 frames.
void animateScale(QWidget *view, double seconds, double from, double to);
// Scale with bounce-out easing, 30 frames, plus opacity when the two differ.
void animateScale(QWidget *view, double seconds, double from, double to, double fromOpacity, double toOpacity,
                  const Completion &completion = {});

// The widget's opacity as the opacity effect holds it (1 without one).
double opacity(const QWidget *view);
void setOpacity(QWidget *view, double opacity);

} // namespace ZTViewAnimation
