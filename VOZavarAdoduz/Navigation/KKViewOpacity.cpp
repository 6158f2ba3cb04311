/*
 * Gives widgets a whole-widget opacity through a QGraphicsOpacityEffect that exists only below 1,
 * and builds animations of that opacity that drop the effect again on reaching 1.
 */
#include "Navigation/KKViewOpacity.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>

namespace KKViewOpacity {

double opacity(const QWidget *widget)
{
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect()))
        return effect->opacity();
    return 1.0;
}

void setOpacity(QWidget *widget, double opacity)
{
    // A null widget is ignored.
    if (!widget)
        return;
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (opacity >= 1.0) {
        // Installing null removes the current effect, which Qt deletes.
        if (effect)
            widget->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

QPropertyAnimation *animation(QWidget *widget, double from, double to, int milliseconds)
{
    // A start at 1 or above is set as 0.999 so that an effect exists for the animation to drive;
    // the animation itself still starts from the value given.
    setOpacity(widget, from < 1.0 ? from : 0.999);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    auto *anim = new QPropertyAnimation(effect, "opacity");
    anim->setDuration(milliseconds);
    anim->setStartValue(from);
    anim->setEndValue(to);
    // With the widget as context, this clean-up is dropped if the widget is gone first.
    QObject::connect(anim, &QPropertyAnimation::finished, widget, [widget, to] { setOpacity(widget, to); });
    return anim;
}

} // namespace KKViewOpacity
