/*
 * Turns a frame source's ticks into throttled callbacks. The constructor hooks
 * rendererOutputCallbackWithVideoTime to the source. That method lets a frame through only when at
 * least frameSecondInterval seconds of video time have passed since the last frame let through,
 * then queues the block on the context's thread. stop drops the source, so a link that stopped
 * after running cannot start again. The destructor stops it and unhooks the handler before the
 * source goes.
 */
#include "DisplayLink/KKDisplayLink.h"

#include "DisplayLink/KKFrameSource.h"
#include "DisplayLink/KKTimerFrameSource.h"
#include "Expand/Log/ZTLogHelper.h"

#include <QCoreApplication>
#include <limits>

// Fails with a log line for an empty block, or when no frame source is given and there is no
// primary screen to make one from.
std::unique_ptr<KKDisplayLink> KKDisplayLink::displayLinkWithFramesPerSecond(int framesPerSecond,
                                                                             QObject *callbackQueue, Block block,
                                                                             std::unique_ptr<KKFrameSource> source)
{
    if (!block) {
        ZTLog(QStringLiteral("KKDisplayLink create failed: block can not be nil"));
        return nullptr;
    }
    if (!source)
        source = KKTimerFrameSource::forPrimaryScreen();
    if (!source) {
        ZTLog(QStringLiteral("KKDisplayLink create failed: no display to pace frames by"));
        return nullptr;
    }
    return std::unique_ptr<KKDisplayLink>(
        new KKDisplayLink(framesPerSecond, callbackQueue, std::move(block), std::move(source)));
}

std::unique_ptr<KKDisplayLink> KKDisplayLink::displayLinkWithFramesPerSecond(int framesPerSecond, Block block)
{
    return displayLinkWithFramesPerSecond(framesPerSecond, nullptr, std::move(block));
}

KKDisplayLink::KKDisplayLink(int framesPerSecond, QObject *callbackQueue, Block block,
                             std::unique_ptr<KKFrameSource> source)
    : m_displayLink(std::move(source))
    , m_callbackQueue(callbackQueue)
    , m_hasCallbackQueue(callbackQueue != nullptr)
    , m_block(std::move(block))
{
    setFramesPerSecond(framesPerSecond);
    m_displayLink->setFrameHandler([this](qint64 videoTime, qint32 videoTimeScale) {
        rendererOutputCallbackWithVideoTime(videoTime, videoTimeScale);
    });
}

KKDisplayLink::~KKDisplayLink()
{
    stop();
    if (m_displayLink)
        m_displayLink->setFrameHandler({});
}

void KKDisplayLink::setFramesPerSecond(int framesPerSecond)
{
    // A rate of 0 gives an infinite interval that no elapsed time reaches, so the block never
    // runs. For example, 30 fps gives 1/30 s, about 0.0333.
    m_framesPerSecond = std::max(0, framesPerSecond);
    m_frameSecondInterval =
        m_framesPerSecond == 0 ? std::numeric_limits<double>::infinity() : 1.0 / double(m_framesPerSecond);
}

bool KKDisplayLink::start()
{
    return m_displayLink && m_displayLink->start();
}

bool KKDisplayLink::stop()
{
    // A link that is not running counts as stopped and keeps its source, so one that never started
    // can still start.
    if (!m_displayLink || !m_displayLink->isRunning())
        return true;
    if (!m_displayLink->stop())
        return false;
    m_callbackQueue = nullptr;
    // Without a source, start and isRunning answer false from now on.
    m_displayLink.reset();
    return true;
}

bool KKDisplayLink::isRunning() const
{
    return m_displayLink && m_displayLink->isRunning();
}

void KKDisplayLink::rendererOutputCallbackWithVideoTime(qint64 videoTime, qint32 videoTimeScale)
{
    if (videoTimeScale == 0)
        return;
    // Elapsed seconds since the last frame let through. At a time scale of 1e9, 20,000,000 units
    // since then give 0.02 s, which passes a 60 fps interval of about 0.0167.
    const double elapsed = double(videoTime - m_lastVideoTime) / double(videoTimeScale);
    // Early frames are dropped and do not move m_lastVideoTime, so the interval counts from the
    // last callback, not from the last frame.
    if (!(elapsed >= m_frameSecondInterval))
        return;
    m_lastVideoTime = videoTime;
    // The callback's context went away: its calls go nowhere.
    if (m_hasCallbackQueue && !m_callbackQueue)
        return;
    // Without a context given, the application object's thread runs the block; without an
    // application, no call is made.
    QObject *context = m_callbackQueue ? m_callbackQueue.data() : QCoreApplication::instance();
    if (!context)
        return;
    // The task finds out at the time it runs whether the link still runs.
    QMetaObject::invokeMethod(
        context,
        [guard = QPointer<KKDisplayLink>(this)] {
            if (guard && guard->isRunning() && guard->m_block)
                guard->m_block();
        },
        Qt::QueuedConnection);
}
