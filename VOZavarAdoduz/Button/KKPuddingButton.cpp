#include "Button/KKPuddingButton.h"

#include "Animation/KKAnimations.h"
#include "Animation/KKViewAnimation.h"
#include "Animation/KKViewLayer.h"

#include <QEnterEvent>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>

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
    // Held at the end: the squeeze stays until the release.
    KKViewAnimation::addScale(this, 0.1, 1.0, 0.95, QString(), false);
    watchLayer();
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
        // The spring bounces back to full size; at its end nothing is left on the layer.
        QPointer<KKPuddingButton> self(this);
        KKViewAnimation::addScale(this, 0.35, 0.85, 1.0, QString(), false, [self](bool) {
            if (self)
                self->removeAllAnimations();
        });
        watchLayer();
        emit clicked(isChecked());
    } else {
        removeAllAnimations();
    }
    KKImageTitleButton::mouseReleaseEvent(event);
}

double KKPuddingButton::currentScale() const
{
    const KKViewLayer *layer = KKViewLayer::layerOf(this);
    return layer ? layer->presentationScale() : 1.0;
}

void KKPuddingButton::watchLayer()
{
    KKViewLayer *layer = KKViewLayer::layerOf(this);
    if (layer && !m_watchingLayer) {
        m_watchingLayer = true;
        connect(layer, &KKViewLayer::presentationChanged, this, qOverload<>(&QWidget::update));
    }
    update();
}

void KKPuddingButton::removeAllAnimations()
{
    KKViewAnimation::removeAllCAAnimations(this);
    update();
}
