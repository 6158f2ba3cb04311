#pragma once

#include "Base/Drop/ZTDraggingViewDelegate.h"
#include "Base/ZTDrawView.h"

#include <QLineF>

class QMimeData;

// A small drop and click area (the add-page tiles, the cover-page area): a
// thin, optionally dashed border around a plus sign; every decision is its
// delegate's.
class ZTDraggingView : public ZTDrawView
{
    Q_OBJECT
public:
    explicit ZTDraggingView(QWidget *parent = nullptr);

    bool enabledDragEvent() const { return m_enabledDragEvent; }
    void setEnabledDragEvent(bool enabled);
    bool enabledMouseEvent() const { return m_enabledMouseEvent; }
    void setEnabledMouseEvent(bool enabled);
    Qt::DropAction lastOperation() const { return m_lastOperation; }

    ZTDraggingViewDelegate &delegate() { return m_delegate; }
    void setDelegate(ZTDraggingViewDelegate delegate) { m_delegate = std::move(delegate); }

    // Draws the plus and the border in `color` from now on (call again to recolour).
    void drawAdditionWithColor(const QColor &color, bool dashLine, double cornerRadius);
    void removeDrawHandler() { drawHandle(nullptr); }

    // The plus for a w x h view: its horizontal and vertical strokes.
    static std::pair<QLineF, QLineF> crosshairLines(double w, double h);
    // The border path's rectangle for a w x h view.
    static QRectF borderRect(double w, double h) { return QRectF(0.5, 0.5, w - 1, h - 1); }
    // The local files a drag carries, in order.
    static QList<QUrl> fileURLs(const QMimeData *mime);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_enabledDragEvent = false;
    bool m_enabledMouseEvent = false;
    Qt::DropAction m_lastOperation = Qt::IgnoreAction;
    ZTDraggingViewDelegate m_delegate;
};
