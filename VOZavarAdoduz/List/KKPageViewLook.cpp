#include "List/KKPageViewLook.h"

#include "List/KKScrollBar.h"

#include <QAbstractScrollArea>

void KKPageViewLook::apply(QAbstractScrollArea *area)
{
    if (!area)
        return;
    // Only the viewport's fill is made clear; the other roles keep following
    // the application's palette as the appearance changes. A style sheet
    // would do the same but cascade to the scroll bars and draw them itself.
    QWidget *viewport = area->viewport();
    QPalette palette = viewport->palette();
    palette.setBrush(viewport->backgroundRole(), Qt::transparent);
    viewport->setPalette(palette);
    area->setVerticalScrollBar(new KKScrollBar(Qt::Vertical, area));
    area->setHorizontalScrollBar(new KKScrollBar(Qt::Horizontal, area));
}
