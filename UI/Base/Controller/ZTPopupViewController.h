#pragma once

#include "Base/Controller/ZTViewController.h"

// A page of the older screens shown in a transient popup next to a view: it
// closes when the user clicks elsewhere.
class ZTPopupViewController : public ZTViewController
{
    Q_OBJECT
public:
    explicit ZTPopupViewController(QWidget *parent = nullptr);

    // Shows the page under `view`, at its own size, horizontally centred on it.
    void popupAtView(QWidget *view);
    void closePopup();
    bool isPoppedUp() const { return isVisible() && (windowFlags() & Qt::Popup) == Qt::Popup; }
    virtual QSize contentSize() const { return size(); }

    // Where the popup of `size` stands for an anchor rectangle in global coordinates.
    static QPoint popupOrigin(const QRect &anchor, QSize size);
};
