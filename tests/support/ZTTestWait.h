#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <functional>

// Runs the event loop until the condition holds or the time is up; answers the
// condition's last value. Every wait in the tests is bounded this way.
inline bool ZTWaitUntil(const std::function<bool()> &condition, int timeoutMilliseconds = 5000)
{
    QDeadlineTimer deadline(timeoutMilliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}
