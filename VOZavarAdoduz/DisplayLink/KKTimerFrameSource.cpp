/*
 * Paces frames with a precise QTimer at the primary screen's refresh rate, reporting each timeout
 * as a frame time in nanoseconds from one monotonic clock.
 */
#include "DisplayLink/KKTimerFrameSource.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

std::unique_ptr<KKTimerFrameSource> KKTimerFrameSource::forPrimaryScreen()
{
    QScreen *screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return nullptr;
    const double rate = screen->refreshRate();
    // A screen that reports no positive rate falls back to 60 Hz.
    return std::make_unique<KKTimerFrameSource>(rate > 0 ? rate : 60.0);
}

KKTimerFrameSource::KKTimerFrameSource(double refreshRate)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    // 60 Hz gives 1000/60, about 16.67, rounded to 17 ms; very high rates still get at least 1 ms.
    m_timer.setInterval(std::max(1, int(std::lround(1000.0 / refreshRate))));
    QObject::connect(&m_timer, &QTimer::timeout, [this] { reportFrame(m_clock.nsecsElapsed(), 1000000000); });
}

bool KKTimerFrameSource::start()
{
    // The clock starts only once, so video time keeps rising across restarts.
    if (!m_clock.isValid())
        m_clock.start();
    m_timer.start();
    return true;
}

bool KKTimerFrameSource::stop()
{
    m_timer.stop();
    return true;
}
