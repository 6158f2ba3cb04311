/*
 * Shows an older page as a popup under an anchor view, sized by contentSize.
 */
#include "Base/Controller/ZTPopupViewController.h"

ZTPopupViewController::ZTPopupViewController(QWidget *parent)
    : ZTViewController(parent)
{
}

QPoint ZTPopupViewController::popupOrigin(const QRect &anchor, QSize size)
{
    // Example: an anchor at x 100, 50 wide, has centre x 124; an 80-wide popup starts at 124 + 1 −
    // 40 = 85, just below the anchor's bottom row.
    return QPoint(anchor.center().x() + 1 - size.width() / 2, anchor.bottom() + 1);
}

void ZTPopupViewController::popupAtView(QWidget *view)
{
    if (!view)
        return;
    const QSize size = contentSize();
    setParent(view->window(), Qt::Popup);
    resize(size);
    const QRect anchor(view->mapToGlobal(QPoint(0, 0)), view->size());
    move(popupOrigin(anchor, size));
    show();
}

void ZTPopupViewController::closePopup()
{
    hide();
}
