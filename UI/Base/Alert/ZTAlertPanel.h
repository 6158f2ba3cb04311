#pragma once

#include "Base/Alert/ZTDimOverlay.h"

// The window-level overlay of the older screens: it covers the whole window,
// dims it and shows the rounded box; dragging the dimmed area drags the
// window along. The base of the ask alert's panel form, the selector alert
// and the edit-text panel.
class ZTAlertPanel : public ZTDimOverlay
{
    Q_OBJECT
public:
    explicit ZTAlertPanel(QWidget *parent = nullptr);

    // A new panel of class T over `window`'s top-level window, built, not shown.
    template <class T>
    static T *createAtWindow(QWidget *window, bool movable = true)
    {
        if (!window)
            return nullptr;
        T *panel = KKMake<T>();
        panel->setMovableByWindowBackground(movable);
        panel->attachTo(window->window());
        return panel;
    }
    template <class T>
    static T *showAtWindow(QWidget *window)
    {
        T *panel = createAtWindow<T>(window);
        if (panel)
            panel->showWithAnimation(true);
        return panel;
    }

    void showWithAnimation(bool animated) { showOverlay(animated); }
    void dismissWithAnimation(bool animated) { dismissOverlay(animated); }

    bool windowMovable() const { return m_windowMovable; }
    void setMovableByWindowBackground(bool movable) { m_windowMovable = movable; }

protected:
    double fadeInSeconds() const override { return 0.5; }
    QColor dimColor(bool dark) const override;
    QColor boxColor(bool dark) const override;
    QColor boxBorderColor(bool dark) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool m_windowMovable = true;
    QPoint m_beginPoint;
    bool m_dragging = false;
};
