#pragma once

#include "Base/ZTView.h"

#include <QPointer>
#include <functional>

// A view that acts as a button: a press sends its action at once to a live
// target (the press goes no further); scrolling passes on to the parent, so a
// view button inside a scroll view does not stop scrolling. `flag` tells
// several view buttons of one owner apart.
class ZTViewButton : public ZTView
{
    Q_OBJECT
public:
    using Action = std::function<void(ZTViewButton *sender)>;

    explicit ZTViewButton(QWidget *parent = nullptr);

    void addTarget(QObject *target, Action action, qint64 flag);
    QObject *target() const { return m_target; }
    void setTarget(QObject *target) { m_target = target; }
    void setAction(Action action) { m_action = std::move(action); }
    bool hasAction() const { return bool(m_action); }
    qint64 flag() const { return m_flag; }
    void setFlag(qint64 flag) { m_flag = flag; }
    // Kept for the owner and subclasses; the class itself neither draws nor tests it.
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QPointer<QObject> m_target;
    Action m_action;
    qint64 m_flag = 0;
    bool m_selected = false;
};
