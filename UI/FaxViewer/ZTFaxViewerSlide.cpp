/*
 * Moves one pane sideways from one x to another with an eased animation, or at once when
 * animations are off; y is always 0. Starting a new slide stops the running one, and the stopped
 * one's done callback never runs.
 */
#include "FaxViewer/ZTFaxViewerSlide.h"

#include "Animation/KKAnimations.h"

#include <QEasingCurve>
#include <QVariantAnimation>
#include <QWidget>

ZTFaxViewerSlide::ZTFaxViewerSlide(QWidget *pane, QObject *parent) : QObject(parent), m_pane(pane) {}

void ZTFaxViewerSlide::slide(int fromX, int toX, std::function<void()> done)
{
    // stop() does not emit finished, so the superseded slide's done never runs. DeleteWhenStopped
    // then deletes it, and the QPointer would also clear.
    if (m_animation) {
        m_animation->stop();
        m_animation = nullptr;
    }
    if (!KKAnimations::enabled()) {
        m_pane->move(toX, 0);
        done();
        return;
    }
    m_pane->move(fromX, 0);
    auto *animation = new QVariantAnimation(this);
    m_animation = animation;
    animation->setStartValue(fromX);
    animation->setEndValue(toX);
    animation->setDuration(KKAnimations::duration(500));
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &x) { m_pane->move(x.toInt(), 0); });
    connect(animation, &QVariantAnimation::finished, this, [this, animation, done] {
        // This clears m_animation before done runs, so isRunning() is false inside done. It is
        // cleared only if this is still the current animation.
        if (m_animation == animation)
            m_animation = nullptr;
        done();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
