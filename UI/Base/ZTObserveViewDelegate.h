#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QEvent;
class QWidget;

// What the observe view and the observing button show their events to. Each
// handler is optional (an empty one is "not implemented") and answers a bool:
// for ZTObserveView true consumes the event; for ZTObserveButton false does.
// The handlers are held only while `owner` lives (a weak delegate).
struct ZTObserveViewDelegate
{
    using Handler = std::function<bool(QWidget *view, QEvent *event)>;

    QPointer<QObject> owner;
    Handler mouseDown;
    Handler mouseUp;
    Handler mouseEntered;
    Handler mouseExited;
    Handler mouseDragged;
    Handler scrollWheel;
    Handler keyDown; // the view only

    bool isAlive() const { return !owner.isNull(); }
};
