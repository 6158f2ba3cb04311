#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>

class QEvent;
class QWidget;

// The one event filter behind the views and buttons that show their mouse,
// key and scroll events to someone else first (observe, tracking and relay
// views, the observing button). It sits on its target; a handler answering
// true consumes the event (the target never sees it), false lets the target
// handle it as usual.
class ZTEventForwarder : public QObject
{
    Q_OBJECT
public:
    enum Kind { MouseDown, MouseUp, MouseEntered, MouseExited, MouseDragged, ScrollWheel, KeyDown, KindCount };
    using Handler = std::function<bool(QEvent *event)>;

    // Installs itself on `target` and lives as long as it.
    explicit ZTEventForwarder(QWidget *target);

    void setHandler(Kind kind, Handler handler);
    bool hasHandler(Kind kind) const { return bool(m_handlers[kind]); }

    // The kind of a Qt event: presses and double clicks are mouse-downs, moves
    // with a button held are drags; nothing for other events.
    static std::optional<Kind> kindOf(const QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_target;
    std::array<Handler, KindCount> m_handlers;
};
