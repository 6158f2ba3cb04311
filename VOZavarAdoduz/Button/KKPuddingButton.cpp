#include "Button/KKPuddingButton.h"

#include "Animation/KKAnimations.h"

#include <QEnterEvent>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QVariantAnimation>

KKPuddingButton::KKPuddingButton(QWidget *parent)
    : KKImageTitleButton(parent)
{
}

QGraphicsDropShadowEffect *KKPuddingButton::preferredShadow()
{
    if (!m_preferredShadow) {
        auto *shadow = new QGraphicsDropShadowEffect(this);
        // A soft shadow a little below and right: the button seems lifted.
        shadow->setOffset(1, 2);
        shadow->setBlurRadius(6);
        shadow->setColor(QColor(0, 0, 0, 77));
        m_preferredShadow = shadow;
    }
    return m_preferredShadow;
}

bool KKPuddingButton::hasShadow() const
{
    return qobject_cast<QGraphicsDropShadowEffect *>(graphicsEffect()) != nullptr;
}

void KKPuddingButton::enterEvent(QEnterEvent *event)
{
    m_mouseInside = true;
    if (m_showsShadowWhileMouseInside)
        setGraphicsEffect(preferredShadow());
    KKImageTitleButton::enterEvent(event);
}

void KKPuddingButton::leaveEvent(QEvent *event)
{
    m_mouseInside = false;
    // Whoever set it: a shadow never outlives the pointer.
    if (hasShadow()) {
        setGraphicsEffect(nullptr); // deletes the effect
    }
    KKImageTitleButton::leaveEvent(event);
}

void KKPuddingButton::mousePressEvent(QMouseEvent *event)
{
    // The button tracks the press itself; the platform's press handling (which
    // would send the action on its own terms) does not run.
    event->accept();
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    m_mousePressed = true;
    animateScale(100, 1.0, 0.95, false);
}

void KKPuddingButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    // The pointer is taken where the release happens: enter and leave events
    // are not reliable while the mouse is held.
    m_mouseInside = rect().contains(event->position().toPoint());
    if (m_mouseInside && m_mousePressed) {
        animateScale(350, 0.85, 1.0, true);
        emit clicked(isChecked());
    } else {
        removeAllAnimations();
    }
    KKImageTitleButton::mouseReleaseEvent(event);
}

void KKPuddingButton::setScale(double scale)
{
    if (m_scale == scale)
        return;
    m_scale = scale;
    update();
}

void KKPuddingButton::removeAllAnimations()
{
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
        m_animation = nullptr;
    }
    setScale(1.0);
}

void KKPuddingButton::animateScale(int milliseconds, double from, double to, bool restoreWhenDone)
{
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
    }
    const int duration = KKAnimations::duration(milliseconds);
    if (duration <= 0) {
        // Animations off: the end state at once; a spring back ends at rest.
        m_animation = nullptr;
        setScale(restoreWhenDone ? 1.0 : to);
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(duration);
    animation->setStartValue(from);
    animation->setEndValue(to);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { setScale(value.toDouble()); });
    // Not removed on completion: the squeeze stays until it is released.
    if (restoreWhenDone)
        connect(animation, &QVariantAnimation::finished, this, [this] { removeAllAnimations(); });
    m_animation = animation;
    setScale(from);
    animation->start();
}
