/*
 * On a left-button press, runs the stored action only when a live target is also set; every press
 * and release is accepted here, and wheel events are ignored so they reach the parent.
 */
#include "Base/ZTViewButton.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

ZTViewButton::ZTViewButton(QWidget *parent)
    : ZTView(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ZTViewButton::addTarget(QObject *target, Action action, qint64 flag)
{
    m_target = target;
    m_action = std::move(action);
    m_flag = flag;
}

void ZTViewButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    if (m_action && m_target) {
        // Calls a copy, so the action can replace or clear m_action while it runs.
        const Action action = m_action;
        action(this);
    }
}

void ZTViewButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void ZTViewButton::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
