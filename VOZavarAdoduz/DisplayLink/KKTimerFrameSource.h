#pragma once

#include "DisplayLink/KKFrameSource.h"

#include <QElapsedTimer>
#include <QTimer>
#include <memory>

// Frames at the refresh rate of the primary screen from a precise timer on
// the main thread; video time in nanoseconds of the monotonic clock.
class KKTimerFrameSource : public KKFrameSource
{
public:
    // None when there is no screen to pace by.
    static std::unique_ptr<KKTimerFrameSource> forPrimaryScreen();

    explicit KKTimerFrameSource(double refreshRate);

    bool start() override;
    bool stop() override;
    bool isRunning() const override { return m_timer.isActive(); }
    int interval() const { return m_timer.interval(); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
};
