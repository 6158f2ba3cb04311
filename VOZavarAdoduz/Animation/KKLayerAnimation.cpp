/*
 * Builds the kit's layer animations as plain values: move and scale key-frame groups made from the
 * sampled curves, optionally with a fade child, plus standalone opacity and rotation animations.
 * Groups carry the duration, the completion delegate and the hold settings. Their children keep
 * duration 0, so they run on the group's time when a layer plays them.
 */
#include "Animation/KKLayerAnimation.h"

#include "Animation/KKKeyFrames.h"

#include <algorithm>

std::vector<QString> KKLayerAnimation::keyPaths() const
{
    // A leaf reports its own path. A group merges its children's paths in first-seen order without
    // duplicates, so a move-and-fade group gives position, then opacity.
    std::vector<QString> paths;
    if (kind != Kind::Group) {
        paths.push_back(keyPath);
        return paths;
    }
    for (const KKLayerAnimation &child : animations) {
        for (const QString &path : child.keyPaths()) {
            if (std::find(paths.begin(), paths.end(), path) == paths.end())
                paths.push_back(path);
        }
    }
    return paths;
}

namespace {

KKLayerAnimation keyFrameGroup(double duration, KKLayerAnimation keyFrames, KKCAAnimationDelegate::Completion completion)
{
    KKLayerAnimation group;
    group.kind = KKLayerAnimation::Kind::Group;
    group.animations.push_back(std::move(keyFrames));
    group.duration = duration;
    // The group holds its last frame and stays on the layer, so the view keeps the end state until
    // the animation is removed.
    group.fillForwards = true;
    group.removedOnCompletion = false;
    // Without a completion no delegate is made, and the end runs no callback.
    if (completion)
        group.delegate = KKCAAnimationDelegate::delegateWithCompletionBlock(std::move(completion));
    return group;
}

KKLayerAnimation fade(double fromOpacity, double toOpacity)
{
    KKLayerAnimation animation;
    animation.keyPath = QStringLiteral("opacity");
    // Values are stored as float, and the layer converts them to double. Duration stays 0, so
    // inside a group the fade takes the group's duration.
    animation.fromValue = static_cast<float>(fromOpacity);
    animation.toValue = static_cast<float>(toOpacity);
    return animation;
}

} // namespace

KKLayerAnimation KKLayerAnimation::moveGroup(double duration, QPointF from, QPointF to,
                                             KKCAAnimationDelegate::Completion completion)
{
    KKLayerAnimation keyFrames;
    keyFrames.kind = Kind::KeyFrame;
    keyFrames.keyPath = QStringLiteral("position");
    // 30 points from the circular ease-out, each wrapped in a QVariant holding a QPointF.
    for (const QPointF &point : KKKeyFrames::calculateFrameFromPoint(from, to, KKKeyFrames::kFrameCount))
        keyFrames.values.emplace_back(point);
    return keyFrameGroup(duration, std::move(keyFrames), std::move(completion));
}

KKLayerAnimation KKLayerAnimation::moveAndFadeGroup(double duration, QPointF from, QPointF to, double fromOpacity,
                                                    double toOpacity, KKCAAnimationDelegate::Completion completion)
{
    KKLayerAnimation group = moveGroup(duration, from, to, std::move(completion));
    // The fade is a second child of the same group, so it shares the move's duration and its
    // single completion.
    group.animations.push_back(fade(fromOpacity, toOpacity));
    return group;
}

KKLayerAnimation KKLayerAnimation::scaleGroup(double duration, double fromScale, double toScale,
                                              KKCAAnimationDelegate::Completion completion)
{
    KKLayerAnimation keyFrames;
    keyFrames.kind = Kind::KeyFrame;
    keyFrames.keyPath = QStringLiteral("transform.scale");
    for (float value : KKKeyFrames::calculateScaleFromValue(fromScale, toScale, KKKeyFrames::kFrameCount))
        keyFrames.values.emplace_back(value);
    return keyFrameGroup(duration, std::move(keyFrames), std::move(completion));
}

KKLayerAnimation KKLayerAnimation::scaleAndFadeGroup(double duration, double fromScale, double toScale,
                                                     double fromOpacity, double toOpacity,
                                                     KKCAAnimationDelegate::Completion completion)
{
    KKLayerAnimation group = scaleGroup(duration, fromScale, toScale, std::move(completion));
    group.animations.push_back(fade(fromOpacity, toOpacity));
    return group;
}

KKLayerAnimation KKLayerAnimation::opacity(double duration, double fromOpacity, double toOpacity,
                                           KKCAAnimationDelegate::Completion completion)
{
    KKLayerAnimation animation = fade(fromOpacity, toOpacity);
    // This animation is not in a group, so it needs its own duration and hold settings.
    animation.fillForwards = true;
    animation.duration = duration;
    animation.removedOnCompletion = false;
    if (completion)
        animation.delegate = KKCAAnimationDelegate::delegateWithCompletionBlock(std::move(completion));
    return animation;
}

KKLayerAnimation KKLayerAnimation::rotation(double duration, double startAngle, double endAngle, bool repeat)
{
    KKLayerAnimation animation;
    animation.keyPath = QStringLiteral("transform.rotation");
    animation.fromValue = startAngle;
    animation.toValue = endAngle;
    animation.duration = duration;
    // kRepeatForever makes the layer loop without end, since the layer treats any count of 1e9 and
    // above that way; the animation does not fill forwards but is not removed either.
    animation.repeatCount = repeat ? kRepeatForever : 1;
    animation.removedOnCompletion = false;
    return animation;
}
