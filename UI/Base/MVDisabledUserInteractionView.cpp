/*
 * Swallows every mouse and wheel event and runs the action on a release inside the view, but only
 * while a target is still alive.
 */
#include "Base/MVDisabledUserInteractionView.h"

#include <QMouseEvent>
#include <QWheelEvent>

MVDisabledUserInteractionView::MVDisabledUserInteractionView(QWidget *parent)
    : KKTemplateView(parent)
{
}

void MVDisabledUserInteractionView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void MVDisabledUserInteractionView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void MVDisabledUserInteractionView::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

void MVDisabledUserInteractionView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A release outside the view, for example after a drag away, is swallowed but triggers
    // nothing.
    if (!rect().contains(event->position().toPoint()))
        return;
    if (m_action && m_target) {
        // The action is copied first so a callback that replaces or clears m_action does not
        // destroy the function being run.
        const Action action = m_action;
        action(this);
    }
}
