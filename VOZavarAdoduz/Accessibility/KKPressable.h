#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Makes a view that takes mouse presses a button for the keyboard and for
// screen readers too: it joins the Tab chain, Space, Enter and Return press
// it, a reader sees a button (named by the view's accessible name or tool
// tip) and can press it, and a ring shows where the keyboard focus is. The
// helper is a child of the view and goes with it.
class KKPressable : public QObject
{
    Q_OBJECT
public:
    static KKPressable *install(QWidget *view, std::function<void()> press);
    // The helper installed on the view, or null.
    static KKPressable *of(const QObject *view);

    void press();
    // Whether the focus ring is on show (the view has the keyboard focus).
    bool isRingShown() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KKPressable(QWidget *view, std::function<void()> press);
    void showRing(bool shown);

    QWidget *m_view = nullptr;
    std::function<void()> m_press;
    QPointer<QWidget> m_ring;
};
