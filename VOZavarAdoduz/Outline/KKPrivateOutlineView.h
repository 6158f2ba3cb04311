#pragma once

#include "List/KKRowListView.h"

// The inner list of a simple outline: the row-list engine itself. Its owner
// (KKSimpleOutlineView) is its adapter and answers every press first (the
// toggle selection and the disclosure triangles). The arrow keys step over
// rows that may not be selected (section headers, the footer) instead of
// stopping at them.
class KKPrivateOutlineView : public KKRowListView
{
    Q_OBJECT
public:
    using KKRowListView::KKRowListView;

    // True while a key, not a click, proposes the selection.
    bool isHandlingKey() const { return m_handlingKey; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_handlingKey = false;
};
