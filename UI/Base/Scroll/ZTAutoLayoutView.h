#pragma once

#include "Base/Scroll/ZTScrollView.h"

#include <QSizeF>

// A scroll view that lays the tiles of its document out as a grid of equal
// tiles (ZTAutoLayoutGrid): the older help and settings pages.
class ZTAutoLayoutView : public ZTScrollView
{
    Q_OBJECT
public:
    explicit ZTAutoLayoutView(QWidget *parent = nullptr);

    void addSubviewToDocumentView(QWidget *tile);
    void removeSubviewFromDocumentView(QWidget *tile);

    double interval() const { return m_interval; }
    void setInterval(double interval);
    QSizeF minSize() const { return m_minSize; }
    void setMinSize(const QSizeF &size);
    QSizeF maxSize() const { return m_maxSize; }
    void setMaxSize(const QSizeF &size);

    // Lays the tiles out now (it also runs on every resize and change).
    void layoutTiles();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The visible area settles after the view's own resize (a hidden view
    // hears of its children's sizes only when shown): its resize lays out too.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setNeedsLayout();

    double m_interval = 10;
    QSizeF m_minSize{100, 50};
    QSizeF m_maxSize{150, 50};
    bool m_layoutPending = false;
};
