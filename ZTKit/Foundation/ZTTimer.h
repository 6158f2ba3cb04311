#pragma once

#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>

class QObject;
class QTimer;

// A timer that can be paused and resumed, running on the event loop of the
// thread it was scheduled on (or the main thread). Intervals run on a monotonic
// clock. Like a scheduled platform timer it keeps itself and its handler (with
// everything the handler holds) alive until it is closed; a one-shot timer
// closes itself after it fired.
class ZTTimer : public std::enable_shared_from_this<ZTTimer>
{
public:
    using Handler = std::function<void(ZTTimer &)>;

    // With inMainThread set, the timer runs on the main thread whatever thread
    // schedules it. A context, when given, closes the timer when it is destroyed.
    static std::shared_ptr<ZTTimer> scheduledTimerWithTimeInterval(double seconds, Handler handler, bool repeats,
                                                                   bool inMainThread = false,
                                                                   QObject *context = nullptr);
    // A member of a shared target; the target is kept alive until the timer closes.
    template<class T>
    static std::shared_ptr<ZTTimer> scheduledTimerWithTimeInterval(double seconds, std::shared_ptr<T> target,
                                                                   void (T::*method)(ZTTimer &), bool repeats,
                                                                   bool inMainThread = false)
    {
        return scheduledTimerWithTimeInterval(
            seconds, [target = std::move(target), method](ZTTimer &timer) { ((*target).*method)(timer); }, repeats,
            inMainThread);
    }

    ~ZTTimer();

    // Fires at the next pass of the event loop, then every interval when repeating.
    void start();
    // Paused; start() resumes it.
    void stop();
    // Stops for good and lets go of the handler.
    void close();

    bool isValid() const;
    bool isPaused() const;
    double timeInterval() const;
    bool repeats() const;

private:
    ZTTimer(double seconds, Handler handler, bool repeats);
    void fire();
    void runOnTimerThread(std::function<void()> work);

    const double m_interval;
    const bool m_repeats;
    Handler m_handler;
    QTimer *m_timer = nullptr;
    QPointer<QObject> m_context;
    bool m_hasContext = false;
    std::shared_ptr<ZTTimer> m_self; // the event loop's hold, dropped on close
    std::atomic<bool> m_valid{true};
    std::atomic<bool> m_paused{false};
};
