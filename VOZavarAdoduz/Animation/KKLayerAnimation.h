#pragma once

#include "Animation/KKCAAnimationDelegate.h"

#include <QPointF>
#include <QString>
#include <QVariant>
#include <limits>
#include <memory>
#include <vector>

// A layer animation as a value, built by the factories below and played by a
// view's layer (KKViewLayer::addAnimation): a basic from-to animation, a
// key-frame animation (values spread evenly over the duration) or a group
// whose children run on the group's time. Key paths: "position", "opacity",
// "transform.scale", "transform.rotation".
struct KKLayerAnimation
{
    enum class Kind { Basic, KeyFrame, Group };

    Kind kind = Kind::Basic;
    QString keyPath;
    QVariant fromValue, toValue;          // Basic
    std::vector<QVariant> values;         // KeyFrame
    std::vector<KKLayerAnimation> animations; // Group
    double duration = 0;                  // seconds; 0 in a child: the group's
    double repeatCount = 1;
    bool fillForwards = false;            // hold the last value after the end
    bool removedOnCompletion = true;
    std::shared_ptr<KKCAAnimationDelegate> delegate;

    static constexpr double kRepeatForever = 3.4028235e38; // the largest finite float

    // The key paths this animation (and its children) change.
    std::vector<QString> keyPaths() const;

    // Factories (durations in seconds; completions optional).
    static KKLayerAnimation moveGroup(double duration, QPointF from, QPointF to,
                                      KKCAAnimationDelegate::Completion completion = nullptr);
    static KKLayerAnimation moveAndFadeGroup(double duration, QPointF from, QPointF to, double fromOpacity,
                                             double toOpacity, KKCAAnimationDelegate::Completion completion = nullptr);
    static KKLayerAnimation scaleGroup(double duration, double fromScale, double toScale,
                                       KKCAAnimationDelegate::Completion completion = nullptr);
    static KKLayerAnimation scaleAndFadeGroup(double duration, double fromScale, double toScale, double fromOpacity,
                                              double toOpacity, KKCAAnimationDelegate::Completion completion = nullptr);
    static KKLayerAnimation opacity(double duration, double fromOpacity, double toOpacity,
                                    KKCAAnimationDelegate::Completion completion = nullptr);
    static KKLayerAnimation rotation(double duration, double startAngle, double endAngle, bool repeat);
};
