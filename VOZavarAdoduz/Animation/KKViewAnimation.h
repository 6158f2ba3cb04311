#pragma once

#include "Animation/KKLayerAnimation.h"

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <vector>

class QPropertyAnimation;
class QWidget;

// Layer animations added to views, and the callback-style property animation
// every screen uses for short changes.
namespace KKViewAnimation {

using Completion = KKCAAnimationDelegate::Completion;

// Adders: build the animation, make the view layer-backed and add it under
// the key (none: removable only with removeAllCAAnimations). Each answers
// what it added. Points are layer positions (frame origins while the anchor
// is the view's corner). The scale and rotation adders first centre the
// layer (position at the frame's centre, anchor 0.5, 0.5).
KKLayerAnimation addMove(QWidget *view, double duration, QPointF from, QPointF to, Completion completion = nullptr);
KKLayerAnimation addMove(QWidget *view, double duration, QPointF from, QPointF to, const QString &key,
                         bool removedOnCompletion, Completion completion = nullptr);
KKLayerAnimation addMoveAndFade(QWidget *view, double duration, QPointF from, QPointF to, double fromOpacity,
                                double toOpacity, Completion completion = nullptr);
KKLayerAnimation addMoveAndFade(QWidget *view, double duration, QPointF from, QPointF to, double fromOpacity,
                                double toOpacity, const QString &key, bool removedOnCompletion,
                                Completion completion = nullptr);
KKLayerAnimation addFade(QWidget *view, double duration, double fromOpacity, double toOpacity, const QString &key,
                         Completion completion = nullptr);
KKLayerAnimation addScale(QWidget *view, double duration, double fromScale, double toScale, const QString &key,
                          bool removedOnCompletion, Completion completion = nullptr);
KKLayerAnimation addScaleAndFade(QWidget *view, double duration, double fromScale, double toScale,
                                 double fromOpacity, double toOpacity, const QString &key, bool removedOnCompletion,
                                 Completion completion = nullptr);
KKLayerAnimation addRotate(QWidget *view, double duration, double startAngle, double endAngle, bool repeat,
                           const QString &key);
// One turn a second, 2π down to 0, until removed by its key.
KKLayerAnimation addLoopRotate(QWidget *view, const QString &key);
// A slide of the view's position (a widget property animation, not started,
// not parented) through the 30 circular ease-out frames of a move group,
// spread evenly over the duration: for slides that run in a group with
// other property animations.
QPropertyAnimation *keyFramedMove(QWidget *view, QPoint from, QPoint to, int milliseconds);
// Nothing on a view that never had a layer (none is made).
void removeAllCAAnimations(QWidget *view);
void removeCAAnimationForKey(QWidget *view, const QString &key);

// What the animations callback of animateWithDuration changes: each call
// animates a property from its current value to `value`, linearly.
class Context
{
public:
    void animate(QObject *target, const QByteArray &property, const QVariant &value);

private:
    friend void animateWithDuration(double, const std::function<void(Context &)> &, const std::function<void()> &);
    struct Change
    {
        QPointer<QObject> target;
        QByteArray property;
        QVariant value;
    };
    std::vector<Change> m_changes;
};

// Duration exactly 0 (or animations switched off): the changes are made and
// the completion runs at once, before this returns. Otherwise the changes
// glide over `seconds` and the completion runs when they are done (also for
// no changes at all: at the end of the empty animation).
void animateWithDuration(double seconds, const std::function<void(Context &)> &animations,
                         const std::function<void()> &completion);

} // namespace KKViewAnimation
