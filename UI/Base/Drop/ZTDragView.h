#pragma once

#include "Base/Drop/ZTDragViewDelegate.h"
#include "Base/ZTView.h"

class ZTDragDecorateView;
class ZTFileDragFilter;

// A drop zone over a whole area (the older main window): while files are
// dragged over it, a frosted layer and the decoration cover its content, and
// the dropped files reach the delegate as paths, in order.
class ZTDragView : public ZTView
{
    Q_OBJECT
public:
    explicit ZTDragView(QWidget *parent = nullptr);

    // Whether drags are accepted and reported (the widget itself stays enabled).
    bool dropEnabled() const;
    void setDropEnabled(bool enabled);
    bool hasBorder() const { return m_hasBorder; }
    void setHasBorder(bool has) { m_hasBorder = has; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    ZTDragViewDelegate &delegate() { return m_delegate; }
    void setDelegate(ZTDragViewDelegate delegate) { m_delegate = std::move(delegate); }

    QWidget *frontView() const { return m_frontView; }
    ZTDragDecorateView *decorateView() const { return m_decorateView; }
    bool isShowingDrag() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showDrag(const QStringList &paths);
    void hideDrag();

    ZTFileDragFilter *m_drag;
    bool m_hasBorder = true;
    QString m_title;
    ZTDragViewDelegate m_delegate;
    QWidget *m_frontView = nullptr;
    ZTDragDecorateView *m_decorateView = nullptr;
};
