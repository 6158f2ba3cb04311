/*
 * Styles the window-wide overlay: fixed dim and box colours for light and dark mode, plus window
 * dragging from the dimmed area. A press decides whether a drag may start, and each later move
 * shifts the top-level window by how far the pointer travelled.
 */
#include "Base/Alert/ZTAlertPanel.h"

#include "Base/ZTColorFunctions.h"

#include <QMouseEvent>

ZTAlertPanel::ZTAlertPanel(QWidget *parent)
    : ZTDimOverlay(parent)
{
}

QColor ZTAlertPanel::dimColor(bool dark) const
{
    return QColor(0, 0, 0, dark ? 128 : 26);
}

QColor ZTAlertPanel::boxColor(bool dark) const
{
    return dark ? ZTColorWithHex(0x292929) : QColor(Qt::white);
}

QColor ZTAlertPanel::boxBorderColor(bool dark) const
{
    return dark ? ZTColorWithHex(0x434343) : QColor(Qt::white);
}

void ZTAlertPanel::mousePressEvent(QMouseEvent *event)
{
    m_beginPoint = event->globalPosition().toPoint();
    // Only a press outside the box starts a drag, so a press on the box's buttons never moves the
    // window.
    m_dragging = !box()->geometry().contains(event->position().toPoint());
    ZTDimOverlay::mousePressEvent(event);
}

void ZTAlertPanel::mouseMoveEvent(QMouseEvent *event)
{
    // The move is always accepted, even when no drag happens, so it never reaches widgets below.
    event->accept();
    if (!m_windowMovable || !m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    QWidget *top = window();
    const QPoint now = event->globalPosition().toPoint();
    // The window moves by the step since the last event; the anchor is then reset, so steps never
    // add up twice.
    top->move(top->pos() + (now - m_beginPoint));
    m_beginPoint = now;
}
