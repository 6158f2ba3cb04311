#pragma once

#include <QtGlobal>
#include <functional>

// What paces a display link: reports every frame of the display with its
// video time (a count of time-scale units on a monotonic clock). The timer
// source serves the program; tests drive a manual one.
class KKFrameSource
{
public:
    using FrameHandler = std::function<void(qint64 videoTime, qint32 videoTimeScale)>;

    virtual ~KKFrameSource() = default;

    virtual bool start() = 0;
    virtual bool stop() = 0;
    virtual bool isRunning() const = 0;

    void setFrameHandler(FrameHandler handler) { m_handler = std::move(handler); }

protected:
    void reportFrame(qint64 videoTime, qint32 videoTimeScale) const
    {
        if (m_handler)
            m_handler(videoTime, videoTimeScale);
    }

private:
    FrameHandler m_handler;
};
