#include "Outline/KKPrivateOutlineView.h"

#include <QKeyEvent>
#include <QPointer>

void KKPrivateOutlineView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) {
        KKRowListView::keyPressEvent(event);
        return;
    }
    // Each step moves the engine's cursor by one row; a header or a refused
    // row leaves the selection as it is, so step again. Runs of rows that may
    // not be selected are short (a few empty sections), hence the bound.
    constexpr int kMostSteps = 64;
    const KKIndexSet before = selectedRows();
    // A selection report may close what holds the outline.
    const QPointer<KKPrivateOutlineView> guard(this);
    m_handlingKey = true;
    for (int step = 0; step < kMostSteps; ++step) {
        KKRowListView::keyPressEvent(event);
        if (!guard)
            return;
        if (selectedRows() != before)
            break;
    }
    m_handlingKey = false;
}
