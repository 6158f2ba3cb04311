#pragma once

#include "Base/KKTemplateView.h"

#include <QPointer>
#include <functional>

// A cover that swallows every click while a screen is busy and reports a
// click (press and release inside) to a live target.
class MVDisabledUserInteractionView : public KKTemplateView
{
    Q_OBJECT
public:
    using Action = std::function<void(MVDisabledUserInteractionView *sender)>;

    explicit MVDisabledUserInteractionView(QWidget *parent = nullptr);

    QObject *target() const { return m_target; }
    void setTarget(QObject *target) { m_target = target; }
    void setAction(Action action) { m_action = std::move(action); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QPointer<QObject> m_target;
    Action m_action;
};
