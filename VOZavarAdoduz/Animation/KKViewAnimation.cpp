/*
 * Connects views to their layers. Each adder builds an animation value, applies the removal choice
 * and hands it to the view's layer under a key. animateWithDuration records property changes
 * through a Context, then either sets them at once or runs them as one parallel property
 * animation. keyFramedMove makes a widget-level slide from the same eased frames.
 */
#include "Animation/KKViewAnimation.h"

#include "Animation/KKAnimations.h"
#include "Animation/KKKeyFrames.h"
#include "Animation/KKViewLayer.h"

#include <QCoreApplication>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace KKViewAnimation {

namespace {

KKLayerAnimation add(QWidget *view, KKLayerAnimation animation, const QString &key, std::optional<bool> removed,
                     bool centre)
{
    // An empty optional keeps the factory's own removal setting. The keyless adders pass false, so
    // their animations stay on the layer until removeAllCAAnimations.
    if (removed)
        animation.removedOnCompletion = *removed;
    KKViewLayer *layer = KKViewLayer::ensureLayer(view);
    // Only a null view has no layer; the built value is still returned.
    if (!layer)
        return animation;
    // The anchor is set before the position: with the anchor at the centre, placing the position
    // at the frame centre leaves the view where it was, and scale or rotation then turn about its
    // middle.
    if (centre) {
        const QRectF frame = view->geometry();
        layer->setAnchorPoint({0.5, 0.5});
        layer->setPosition(frame.center());
    }
    layer->addAnimation(animation, key);
    return animation;
}

} // namespace

QPropertyAnimation *keyFramedMove(QWidget *view, QPoint from, QPoint to, int milliseconds)
{
    auto *animation = new QPropertyAnimation(view, "pos");
    animation->setDuration(milliseconds);
    const std::vector<QPointF> frames = KKKeyFrames::calculateFrameFromPoint(from, to, KKKeyFrames::kFrameCount);
    // 30 frames give 29 gaps, so frame i sits at i/29 of the duration; toPoint rounds each frame
    // to whole pixels.
    const double last = double(frames.size() - 1);
    for (size_t i = 0; i < frames.size(); ++i)
        animation->setKeyValueAt(double(i) / last, frames[i].toPoint());
    // The last frame is the end point itself, whatever the rounding of the curve.
    animation->setKeyValueAt(1.0, to);
    return animation;
}

KKLayerAnimation addMove(QWidget *view, double duration, QPointF from, QPointF to, Completion completion)
{
    // The completion lives in the group's delegate, and the layer calls it when the group ends.
    return add(view, KKLayerAnimation::moveGroup(duration, from, to, std::move(completion)), {}, false, false);
}

KKLayerAnimation addMove(QWidget *view, double duration, QPointF from, QPointF to, const QString &key,
                         bool removedOnCompletion, Completion completion)
{
    return add(view, KKLayerAnimation::moveGroup(duration, from, to, std::move(completion)), key,
               removedOnCompletion, false);
}

KKLayerAnimation addMoveAndFade(QWidget *view, double duration, QPointF from, QPointF to, double fromOpacity,
                                double toOpacity, Completion completion)
{
    return add(view,
               KKLayerAnimation::moveAndFadeGroup(duration, from, to, fromOpacity, toOpacity, std::move(completion)),
               {}, false, false);
}

KKLayerAnimation addMoveAndFade(QWidget *view, double duration, QPointF from, QPointF to, double fromOpacity,
                                double toOpacity, const QString &key, bool removedOnCompletion, Completion completion)
{
    return add(view,
               KKLayerAnimation::moveAndFadeGroup(duration, from, to, fromOpacity, toOpacity, std::move(completion)),
               key, removedOnCompletion, false);
}

KKLayerAnimation addFade(QWidget *view, double duration, double fromOpacity, double toOpacity, const QString &key,
                         Completion completion)
{
    return add(view, KKLayerAnimation::opacity(duration, fromOpacity, toOpacity, std::move(completion)), key,
               std::nullopt, false);
}

KKLayerAnimation addScale(QWidget *view, double duration, double fromScale, double toScale, const QString &key,
                          bool removedOnCompletion, Completion completion)
{
    return add(view, KKLayerAnimation::scaleGroup(duration, fromScale, toScale, std::move(completion)), key,
               removedOnCompletion, true);
}

KKLayerAnimation addScaleAndFade(QWidget *view, double duration, double fromScale, double toScale,
                                 double fromOpacity, double toOpacity, const QString &key, bool removedOnCompletion,
                                 Completion completion)
{
    return add(view,
               KKLayerAnimation::scaleAndFadeGroup(duration, fromScale, toScale, fromOpacity, toOpacity,
                                                   std::move(completion)),
               key, removedOnCompletion, true);
}

KKLayerAnimation addRotate(QWidget *view, double duration, double startAngle, double endAngle, bool repeat,
                           const QString &key)
{
    return add(view, KKLayerAnimation::rotation(duration, startAngle, endAngle, repeat), key, std::nullopt, true);
}

KKLayerAnimation addLoopRotate(QWidget *view, const QString &key)
{
    // Runs 1 s from 2π to 0 and repeats, giving one full turn each second.
    return addRotate(view, 1.0, 6.283185307179586, 0, true, key);
}

void removeAllCAAnimations(QWidget *view)
{
    if (KKViewLayer *layer = KKViewLayer::layerOf(view))
        layer->removeAllAnimations();
}

void removeCAAnimationForKey(QWidget *view, const QString &key)
{
    if (KKViewLayer *layer = KKViewLayer::layerOf(view))
        layer->removeAnimationForKey(key);
}

void Context::animate(QObject *target, const QByteArray &property, const QVariant &value)
{
    // A null target or an empty property name is dropped without notice.
    if (target && !property.isEmpty())
        m_changes.push_back({target, property, value});
}

void animateWithDuration(double seconds, const std::function<void(Context &)> &animations,
                         const std::function<void()> &completion)
{
    // The callback only records changes; nothing is set until the duration decides how.
    Context context;
    if (animations)
        animations(context);
    const bool immediate = seconds == 0 || !KKAnimations::enabled();
    if (immediate) {
        for (const auto &change : context.m_changes) {
            // Targets are weak pointers, so objects destroyed since animate() was called are
            // skipped.
            if (change.target)
                change.target->setProperty(change.property.constData(), change.value);
        }
        if (completion)
            completion();
        return;
    }
    // For example, 0.25 s becomes 250 ms. A negative or non-finite duration still takes this
    // animated path, with 0 ms.
    const int ms = std::isfinite(seconds) && seconds > 0 ? static_cast<int>(std::lround(seconds * 1000)) : 0;
    // The group is parented to the application object so it outlives this call. Each animation
    // starts from the property's value at the moment it starts.
    auto *group = new QParallelAnimationGroup(QCoreApplication::instance());
    for (const auto &change : context.m_changes) {
        if (!change.target)
            continue;
        auto *animation = new QPropertyAnimation(change.target, change.property, group);
        animation->setDuration(ms);
        animation->setEasingCurve(QEasingCurve::Linear);
        animation->setEndValue(change.value);
        group->addAnimation(animation);
    }
    // A single-shot timer of the same length on the application object stands in for the group's
    // finished signal.
    if (group->animationCount() == 0) {
        // The empty group still ends after its time.
        delete group;
        QTimer::singleShot(ms, QCoreApplication::instance(), [completion] {
            if (completion)
                completion();
        });
        return;
    }
    // The group is the context object, so this connection goes away with it.
    QObject::connect(group, &QAbstractAnimation::finished, group, [completion] {
        if (completion)
            completion();
    });
    // Qt deletes the group when it stops, and its child animations go with it.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace KKViewAnimation
