/*
 * Makes a table cell that turns on automatic light/dark colouring and hover tracking once its
 * subviews are built. On a left-button press it runs its stored action, while the target is alive.
 */
#include "Base/Cell/ZTStaticCellView.h"

#include <QMouseEvent>

ZTStaticCellView::ZTStaticCellView(QWidget *parent)
    : ZTTableViewCell(parent)
{
}

void ZTStaticCellView::initSubviews()
{
    ZTTableViewCell::initSubviews();
    setIsAutoAppearanceMode(true);
    setTrackingFocus(true);
}

void ZTStaticCellView::addTarget(QObject *target, Action action)
{
    m_target = target;
    m_action = std::move(action);
}

void ZTStaticCellView::addTarget(QObject *target, Action action, qint64 flag)
{
    addTarget(target, std::move(action));
    m_flag = flag;
}

void ZTStaticCellView::mousePressEvent(QMouseEvent *event)
{
    // The list around still hears the press.
    ZTTableViewCell::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && m_target && m_action) {
        // Copied first, so the callable stays alive even if running it calls addTarget and
        // replaces m_action.
        const Action action = m_action; // the action may replace itself
        action(this);
    }
}
