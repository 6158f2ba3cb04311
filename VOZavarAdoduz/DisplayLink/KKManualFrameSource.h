#pragma once

#include "DisplayLink/KKFrameSource.h"

// A frame source driven by hand: tests and benchmarks report each frame's
// video time themselves. A refused start or stop can be arranged.
class KKManualFrameSource : public KKFrameSource
{
public:
    bool start() override
    {
        if (m_refuseStart)
            return false;
        m_running = true;
        return true;
    }
    bool stop() override
    {
        if (m_refuseStop)
            return false;
        m_running = false;
        return true;
    }
    bool isRunning() const override { return m_running; }

    // One frame of the display, reported only while running.
    void tick(qint64 videoTime, qint32 videoTimeScale)
    {
        if (m_running)
            reportFrame(videoTime, videoTimeScale);
    }

    void setRefuseStart(bool refuse) { m_refuseStart = refuse; }
    void setRefuseStop(bool refuse) { m_refuseStop = refuse; }

private:
    bool m_running = false;
    bool m_refuseStart = false;
    bool m_refuseStop = false;
};
