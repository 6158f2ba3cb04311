/*
 * Holds exactly one cell and keeps it filling the row's whole rectangle. The cell is swapped in
 * with setCell() and handed back out with takeCell(), so a recycler can reuse it elsewhere.
 */
#include "Base/Table/ZTTableRowView.h"

#include <QCoreApplication>
#include <QEvent>

ZTTableRowView::ZTTableRowView(QWidget *parent)
    : QWidget(parent)
{
}

void ZTTableRowView::setCell(QWidget *cell)
{
    if (m_cell == cell)
        return;
    // The previous cell is only hidden, not deleted, and only if it is still this row's child; a
    // cell already moved to another parent is left alone.
    if (m_cell && m_cell->parentWidget() == this)
        m_cell->hide();
    m_cell = cell;
    if (!cell)
        return;
    cell->setParent(this);
    cell->setGeometry(rect());
    cell->show();
    // A reused cell of the same size still lays out its new texts.
    QCoreApplication::postEvent(cell, new QEvent(QEvent::LayoutRequest));
}

QWidget *ZTTableRowView::takeCell()
{
    QWidget *cell = m_cell;
    // The cell's parent and visibility are left unchanged; whoever takes the cell decides where it
    // goes next.
    m_cell = nullptr;
    return cell;
}

void ZTTableRowView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_cell)
        m_cell->setGeometry(rect());
}
