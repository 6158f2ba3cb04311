#pragma once

#include <QPointer>
#include <QWidget>

class MVDraggingView;

// Draws the border of the MVDraggingView it belongs to while files hover over it.
class MVDraggingForegroundView : public QWidget
{
    Q_OBJECT
public:
    explicit MVDraggingForegroundView(QWidget *parent = nullptr);

    MVDraggingView *draggingParentView() const { return m_parent; }
    void setDraggingParentView(MVDraggingView *view) { m_parent = view; }
    // Strokes the parent's border in a rectangle of the given size; nothing
    // without a style or with a zero width.
    void drawBorderIfNeeded(QPainter &painter, const QRectF &rect);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<MVDraggingView> m_parent;
};
