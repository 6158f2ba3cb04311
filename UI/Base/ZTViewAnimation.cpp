/*
 * Turns easing into keyframe lists from RuvoEasing and plays them through a QVariantAnimation
 * owned by a context object, handing each value to an apply callback. play is the shared core:
 * when the duration runs at once, there are no frames or there is no context, it applies the last
 * frame and reports completion synchronously; otherwise it connects the value, finish and
 * destruction signals so completion runs once. The group calls only run the block and delay the
 * completion with a timer. Opacity goes through a QGraphicsOpacityEffect added and removed as
 * needed, and scale is written to the widget property ztScale.
 */
#include "Base/ZTViewAnimation.h"

#include "Animation/KKAnimations.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>
#include <cmath>
#include <memory>

namespace ZTViewAnimation {

namespace {

// True for zero, for a negative duration and for NaN (the negated comparison is true for NaN), and
// for any duration while KKAnimations reports animations off.
bool runsAtOnce(double seconds)
{
    // A NaN counts as a duration, as it does on the platform; animations off wins.
    return seconds == 0.0 || !KKAnimations::enabled() || !(seconds > 0.0);
}

int milliseconds(double seconds)
{
    // Rounds to the nearest millisecond with a floor of 1, so 0.0004 s gives 1 ms and 0.25 s gives
    // 250 ms.
    return std::max(1, int(std::lround(seconds * 1000.0)));
}

// Plays a keyframe list with linear interpolation between evenly spaced frames.
template <class T>
void play(QObject *context, double seconds, const std::vector<T> &frames, const std::function<void(const T &)> &apply,
          const Completion &completion)
{
    // Without a context nothing could own the animation, so the end value is applied and
    // completion reports true at once; with no frames nothing is applied, but completion still
    // runs.
    if (frames.empty() || runsAtOnce(seconds) || !context) {
        if (!frames.empty() && apply)
            apply(frames.back());
        if (completion)
            completion(true);
        return;
    }
    // Parented to the context, so the animation is deleted along with it.
    auto *animation = new QVariantAnimation(context);
    animation->setDuration(milliseconds(seconds));
    // A single frame still takes the full duration, holding that one value throughout.
    if (frames.size() == 1) {
        animation->setStartValue(QVariant::fromValue(frames.front()));
        animation->setEndValue(QVariant::fromValue(frames.front()));
    } else {
        // Each frame sits at the progress RuvoEasing::progressOfFrame gives it; QVariantAnimation
        // interpolates linearly between neighbouring key values by default.
        for (std::size_t i = 0; i < frames.size(); ++i)
            animation->setKeyValueAt(RuvoEasing::progressOfFrame(unsigned(i), unsigned(frames.size())),
                                     QVariant::fromValue(frames[i]));
    }
    // With the context as receiver, values stop arriving once the context is destroyed.
    QObject::connect(animation, &QVariantAnimation::valueChanged, context, [apply](const QVariant &value) {
        if (apply)
            apply(value.value<T>());
    });
    // Shared between the finish and destruction handlers so the latter can tell a finished run
    // from an interrupted one.
    auto done = std::make_shared<bool>(false);
    // The last frame is captured by value and applied again at the finish, so the end state comes
    // from the frame list rather than from the last emitted value.
    QObject::connect(animation, &QVariantAnimation::finished, context, [apply, completion, done, last = frames.back()] {
        *done = true;
        if (apply)
            apply(last);
        if (completion)
            completion(true);
    });
    // A context that goes away first still reports once, unfinished.
    QObject::connect(animation, &QObject::destroyed, [completion, done] {
        // Runs whenever the animation is deleted: after a finish the flag is set and nothing more
        // happens; after an early stop or the context's destruction completion reports false.
        if (!*done && completion)
            completion(false);
    });
    // DeleteWhenStopped deletes the animation when it stops, which triggers the destruction
    // handler above.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void runGroup(double seconds, const std::function<void()> &animations, const std::function<void()> &completion,
              QObject *context)
{
    // The block runs at once and sets the end state; only the completion waits.
    if (animations)
        animations();
    if (!completion)
        return;
    if (runsAtOnce(seconds)) {
        completion();
        return;
    }
    // A single shot with a receiver is dropped if that object dies first; without a context the
    // application object is the receiver.
    QTimer::singleShot(milliseconds(seconds), context ? context : QCoreApplication::instance(), completion);
}

} // namespace

void animateWithDuration(double seconds, const std::function<void()> &animations,
                         const std::function<void()> &completion, QObject *context)
{
    runGroup(seconds, animations, completion, context);
}

// The option is accepted but has no effect.
void animateWithDuration(double seconds, unsigned /*option*/, const std::function<void()> &animations,
                         const std::function<void()> &completion, QObject *context)
{
    runGroup(seconds, animations, completion, context);
}

void animateWithDuration(double seconds, double delay, unsigned option, const std::function<void()> &animations,
                         const std::function<void()> &completion, QObject *context)
{
    QObject *guard = context ? context : QCoreApplication::instance();
    // A non-positive or NaN delay becomes 0 ms, which still defers the whole call to a later
    // event-loop pass; unlike milliseconds there is no 1 ms floor.
    const int wait = delay > 0 ? int(std::lround(delay * 1000.0)) : 0;
    QTimer::singleShot(wait, guard, [=] { animateWithDuration(seconds, option, animations, completion, context); });
}

void animateValue(QObject *context, double seconds, double from, double to, ZTEasingFunction function,
                  unsigned frameCount, const std::function<void(double)> &apply, const Completion &completion)
{
    const std::vector<double> frames = RuvoEasing::calculateFrameFromValue(from, to, function, frameCount);
    // Adapts the double callback to play's const-reference form and tolerates an empty one.
    play<double>(context, seconds, frames, [apply](const double &v) { if (apply) apply(v); }, completion);
}

void animatePosition(QWidget *view, double seconds, QPointF from, QPointF to, const Completion &completion)
{
    // A null view reports an unfinished completion immediately.
    if (!view) {
        if (completion)
            completion(false);
        return;
    }
    // The guard makes apply skip a widget that is already deleted.
    QPointer<QWidget> guard(view);
    const auto frames = RuvoEasing::calculateFrameFromPoint(from, to, ZTEaseCircularOut, 30);
    play<QPointF>(view, seconds, frames, [guard](const QPointF &p) {
        // The point is rounded to whole pixels.
        if (guard)
            guard->move(p.toPoint());
    }, completion);
}

double opacity(const QWidget *view)
{
    if (!view)
        return 1.0;
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect()))
        return effect->opacity();
    return 1.0;
}

void setOpacity(QWidget *view, double value)
{
    if (!view)
        return;
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
    // An opacity of 1 or more removes the opacity effect instead of storing 1, while a different
    // effect such as a shadow stays untouched.
    if (value >= 1.0) {
        if (effect)
            view->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        if (view->graphicsEffect())
            return; // another effect (a shadow) stays; opacity is not worth losing it
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    // Clamped at 0 from below; values of 1 or more never reach this line.
    effect->setOpacity(std::max(0.0, value));
}

void animateOpacity(QWidget *view, double seconds, double from, double to, const Completion &completion)
{
    if (!view) {
        if (completion)
            completion(false);
        return;
    }
    QPointer<QWidget> guard(view);
    // The start value is shown at once, before the animation's first tick.
    setOpacity(view, from);
    // Only two frames, so opacity changes linearly with no easing.
    const std::vector<double> frames = {from, to};
    play<double>(view, seconds, frames, [guard](const double &v) { setOpacity(guard, v); }, completion);
}

void animatePositionAndOpacity(QWidget *view, double seconds, QPointF from, QPointF to, double fromOpacity,
                               double toOpacity, const Completion &completion)
{
    // Equal opacities (NaN is never equal) add no opacity animation.
    if (fromOpacity == toOpacity) {
        animatePosition(view, seconds, from, to, completion);
        return;
    }
    // The opacity animation carries no completion; only the position animation reports, and both
    // run for the same duration.
    animateOpacity(view, seconds, fromOpacity, toOpacity);
    animatePosition(view, seconds, from, to, completion);
}

void animateScale(QWidget *view, double seconds, double from, double to)
{
    if (!view)
        return;
    QPointer<QWidget> guard(view);
    // The frame count follows the duration: 0.5 s gives 15 frames, 0.02 s gives 0, and negative or
    // NaN durations also give 0.
    const auto frames = RuvoEasing::calculateFrameFromValue(from, to, ZTEaseCircularInOut,
                                                            unsigned(std::max(0.0, std::floor(seconds * 30.0))));
    auto apply = [guard](const double &v) {
        if (guard) {
            // Widgets that draw scaled read this property when repainting, so update is needed to
            // show it.
            guard->setProperty("ztScale", v);
            guard->update();
        }
    };
    // Without frames the widget jumps straight to the target scale.
    if (frames.empty()) {
        apply(to);
        return;
    }
    play<double>(view, seconds, frames, apply, {});
}

void animateScale(QWidget *view, double seconds, double from, double to, double fromOpacity, double toOpacity,
                  const Completion &completion)
{
    if (!view) {
        if (completion)
            completion(false);
        return;
    }
    QPointer<QWidget> guard(view);
    // The opacity animation runs only when the two opacities differ, and never reports completion.
    if (fromOpacity != toOpacity)
        animateOpacity(view, seconds, fromOpacity, toOpacity);
    // Always 30 bounce-out frames, whatever the duration.
    const auto frames = RuvoEasing::calculateFrameFromValue(from, to, ZTEaseBounceOut, 30);
    play<double>(view, seconds, frames, [guard](const double &v) {
        if (guard) {
            guard->setProperty("ztScale", v);
            guard->update();
        }
    }, completion);
}

} // namespace ZTViewAnimation
