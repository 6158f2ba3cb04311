#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class KKFrameSource;

// Calls a callback at most a given number of times per second, paced by the
// display's frames, on the thread of a chosen context object (the main thread
// by default). Frames that come sooner than the interval after the last
// callback are dropped, never queued up. Made stopped; once stopped after
// running it cannot start again.
class KKDisplayLink : public QObject
{
    Q_OBJECT
public:
    using Block = std::function<void()>;

    // None for an empty callback or without a display to pace by. The frame
    // source defaults to the primary screen's.
    static std::unique_ptr<KKDisplayLink> displayLinkWithFramesPerSecond(int framesPerSecond, QObject *callbackQueue,
                                                                         Block block,
                                                                         std::unique_ptr<KKFrameSource> source = {});
    static std::unique_ptr<KKDisplayLink> displayLinkWithFramesPerSecond(int framesPerSecond, Block block);

    ~KKDisplayLink() override;

    int framesPerSecond() const { return m_framesPerSecond; }
    // A negative rate counts as 0, which never calls.
    void setFramesPerSecond(int framesPerSecond);
    double frameSecondInterval() const { return m_frameSecondInterval; }

    bool start();
    // True when it stopped or was not running; false keeps it as it was.
    bool stop();
    bool isRunning() const;

    // One frame of the display (what the frame source reports).
    void rendererOutputCallbackWithVideoTime(qint64 videoTime, qint32 videoTimeScale);

private:
    KKDisplayLink(int framesPerSecond, QObject *callbackQueue, Block block, std::unique_ptr<KKFrameSource> source);

    double m_frameSecondInterval = 0;
    qint64 m_lastVideoTime = 0;
    std::unique_ptr<KKFrameSource> m_displayLink;
    QPointer<QObject> m_callbackQueue;
    bool m_hasCallbackQueue = false;
    int m_framesPerSecond = 0;
    Block m_block;
};
